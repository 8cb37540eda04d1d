#include "game/puzzle/ReactingCharacter.hpp"

#include "game/shell/GameManager.hpp"

#include "engine/draw/CharacterView.hpp"
#include "engine/ui/UiRect.hpp"

void ReactingCharacter::OnEnable() { InitialCharacterView(); }

void ReactingCharacter::InitialCharacterView()
{
    const int character = GameManager::CharacterWithLastDialogue();
    if (character >= 1 && character <= static_cast<int>(_characterDataAssets.size())) {
        const CharacterPlace& place = _characterDataAssets[static_cast<std::size_t>(character - 1)];
        if (characterView) characterView->look = place.look;
        if (_characterRectTransform) _characterRectTransform->anchoredPosition.y = place.y;
    }
    SetAnimation(kIdle);
}

engine::Routine ReactingCharacter::ShowCharacterAnimation(std::string animationName)
{
    SetAnimation(animationName);
    co_await engine::WaitSeconds(kReactionSeconds);
    SetAnimation(kIdle);
}

void ReactingCharacter::SetAnimation(const std::string& name)
{
    if (characterView) characterView->SetAnimation(name, true);
}

std::array<ReactingCharacter::CharacterPlace, 3> ReactingCharacter::DefaultCharacters()
{
    std::array<CharacterPlace, 3> places;
    // Tarneh: a girl with long dark hair in a coral dress-shirt.
    places[0].look.hair = {58, 36, 26, 255};
    places[0].look.shirt = {240, 112, 110, 255};
    places[0].look.trousers = {86, 70, 140, 255};
    places[0].look.longHair = true;
    places[0].y = -268;
    // Kavush: a boy in green with short brown hair.
    places[1].look.hair = {110, 70, 40, 255};
    places[1].look.shirt = {92, 176, 96, 255};
    places[1].look.trousers = {60, 84, 132, 255};
    places[1].y = -307;
    // Zarineh: a grown woman with auburn hair in gold.
    places[2].look.skin = {236, 190, 152, 255};
    places[2].look.hair = {150, 64, 40, 255};
    places[2].look.shirt = {236, 178, 64, 255};
    places[2].look.trousers = {120, 72, 52, 255};
    places[2].look.longHair = true;
    places[2].y = -221;
    return places;
}
