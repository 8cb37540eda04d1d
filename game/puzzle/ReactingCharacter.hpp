#pragma once

#include "game/characters/CharactersData.hpp"

#include "engine/scene/Component.hpp"

#include <string>
#include <vector>

namespace engine {
class CharacterView;
class UiRect;
} // namespace engine

// The story character standing beside the board: the one of the last dialogue, who
// smiles, is surprised or is sad at each judged word for a moment.
class ReactingCharacter : public engine::Component {
public:
    static constexpr const char* kIdle = "normal-idle";
    static constexpr float kReactionSeconds = 2;

    engine::UiRect* _characterRectTransform = nullptr;
    engine::CharacterView* characterView = nullptr;
    // Looks and places beside the board, found by the character's name.
    std::vector<CharactersData::CharacterData> _characterDataAssets;

    // Each level start: the character of the last dialogue (none: unchanged), idle again.
    void InitialCharacterView();
    // "happy-idle", "surprise-idle" or "sad-idle" for 2 s, then idle. A second reaction
    // within the 2 s is cut short when the first one's time is up.
    engine::Routine ShowCharacterAnimation(std::string animationName);

    void OnEnable() override;

private:
    void SetAnimation(const std::string& name);
};
