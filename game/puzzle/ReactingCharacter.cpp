#include "game/puzzle/ReactingCharacter.hpp"

#include "game/shell/GameManager.hpp"

#include "engine/draw/CharacterView.hpp"
#include "engine/ui/UiRect.hpp"

void ReactingCharacter::OnEnable() { InitialCharacterView(); }

void ReactingCharacter::InitialCharacterView()
{
    const int character = GameManager::CharacterWithLastDialogue();
    if (character >= 1 && character <= static_cast<int>(_characterDataAssets.size())) {
        const CharactersData::CharacterData& place = _characterDataAssets[static_cast<std::size_t>(character - 1)];
        if (characterView) characterView->look = place.look;
        if (_characterRectTransform) _characterRectTransform->anchoredPosition.y = place.boardY;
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
