#pragma once

#include "engine/draw/CharacterFigure.hpp"
#include "engine/scene/Component.hpp"

#include <array>
#include <string>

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

    // Looks and vertical places of Tarneh, Kavush and Zarineh, in that order.
    struct CharacterPlace {
        engine::CharacterLook look;
        float y = 0;
    };

    engine::UiRect* _characterRectTransform = nullptr;
    engine::CharacterView* characterView = nullptr;
    std::array<CharacterPlace, 3> _characterDataAssets;

    // Each level start: the character of the last dialogue (none: unchanged), idle again.
    void InitialCharacterView();
    // "happy-idle", "surprise-idle" or "sad-idle" for 2 s, then idle. A second reaction
    // within the 2 s is cut short when the first one's time is up.
    engine::Routine ShowCharacterAnimation(std::string animationName);

    // Stand-in looks for the three characters, with their places beside the board.
    static std::array<CharacterPlace, 3> DefaultCharacters();

    void OnEnable() override;

private:
    void SetAnimation(const std::string& name);
};
