#pragma once

#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"
#include "game/puzzle/ColorType.hpp"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Camera;
class SceneObject;
} // namespace engine
class DrawLineManager;
class LetterManager;
class ShowSelectedTextManager;

// The letter wheel: lays the level's letters on a circle, shuffles them, and turns the
// player's drag over them into the selected word.
class WheelController : public engine::Component {
public:
    float _radiosOfCircle = 0.9f; // in the letters' parent's units
    engine::SceneObject* _characterControllerParent = nullptr;
    // Makes one wheel letter from the template under the given parent.
    std::function<LetterManager&(engine::SceneObject& parent)> makeLetter;
    DrawLineManager* line = nullptr;
    ShowSelectedTextManager* selectedTextView = nullptr;
    engine::Camera* camera = nullptr; // the main camera when none is set

    // True while a level is being played and has not ended; empty: no level.
    std::function<bool()> isPlaying;

    // Links to the rest of the game; any may be empty.
    std::function<bool()> canClickButtons;   // empty: clicks allowed
    std::function<bool()> cancelWaitingHint; // true when a pick-a-tile hint was waiting
    std::function<void()> checkTrueWord;     // judges the selected word on release
    std::function<void(int variant)> playLetterSelect;
    std::function<void()> playShuffle;
    std::function<void()> onLetterAdded; // the tutorial's first traced letter

    // One anchor per selected letter, then the live point that follows the pointer.
    std::vector<engine::Vec3> linePositions;

    void ManageInputCharacters(const std::string& word);
    void ManageInputButtons(bool isInputButtonsActive);
    void RefreshSortCharacter(bool isCalledFromButton);
    // Adds the letter, steps back to it, or cuts the word back to it; false leaves it as it was.
    bool Select(LetterManager& letter, bool select);
    void Clear();

    engine::Vec3 PosCharacter(const std::string& character) const;
    engine::Vec2 GetPositionOfInputButton(const std::string& character) const;
    engine::Vec2 MousePosition() const;
    const std::string& SelectedText() const { return _selectedText; }
    void SetSelectedText(std::string text);
    bool CanClick() const { return !canClickButtons || canClickButtons(); }

    const std::vector<LetterManager*>& Letters() const { return _characterController; }
    const std::vector<LetterManager*>& SelectedLetters() const { return _selectedCharacterController; }
    // Letters of the current level (the first ones of Letters()).
    int LetterCount() const { return _letterCount; }
    // Every letter of the level has reached its slot.
    bool AtRest() const;

    void Update() override;

private:
    void PlayLetterSelect() const;

    std::vector<LetterManager*> _characterController;
    std::vector<LetterManager*> _selectedCharacterController;
    LetterManager* _hovered = nullptr; // the letter under the held pointer, clicked once on entry
    std::string _selectedText;
    int _counter = 0;
    int _letterCount = 0;
};
