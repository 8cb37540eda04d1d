/*
 * Shows the last dialogue's character whenever the component is enabled, and lets a timed reaction
 * replace its idle animation.
 */
#include "game/puzzle/ReactingCharacter.hpp"

#include "game/persistence/SaveLoadHandler.hpp"

#include "game/shell/GameManager.hpp"

#include "engine/draw/CharacterView.hpp"
#include "engine/ui/UiRect.hpp"

void ReactingCharacter::OnEnable()
{
    InitialCharacterView();
}

void ReactingCharacter::InitialCharacterView()
{
    // None gives an empty name, which skips the lookup; the look and height then stay as they are,
    // but idle still starts.
    const auto character = static_cast<SpecialData::CharacterName>(SaveLoadHandler::GetCharacterWithLastDialogue());
    const std::string_view name = character == SpecialData::CharacterName::None ? "" : SpecialData::Name(character);
    if (const auto* place = name.empty() ? nullptr : CharactersData::Find(_characterDataAssets, name)) {
        if (characterView) characterView->look = place->look;
        if (_characterRectTransform) _characterRectTransform->anchoredPosition.y = place->boardY;
    }
    SetAnimation(kIdle);
}

// The name is taken by value because the routine can outlive the caller's string.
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
