#pragma once

#include "engine/scene/Component.hpp"
#include "engine/scene/Routine.hpp"

#include <string>
#include <vector>

namespace engine {
class Animator;
class Camera;
class SceneObject;
class TextBox;
class UiRect;
} // namespace engine
class BoardBuilder;
class WheelController;

// The extra-word jar: counts the valid non-answer words the player finds, over every
// level, until it is full and claimed. Every extra word counts once in the player's whole
// game, so the words ever counted are kept too ("EnterdExtraWords", each after a "|").
class ExtraWordsJar : public engine::Component {
public:
    int _capecityFoundExtra = 10;
    int _extrawordReward = 25;                      // coins for a full jar
    engine::Animator* animator = nullptr;           // states "Show" and "Shake2", trigger "NoCapacity"
    engine::SceneObject* _extraWordAlert = nullptr; // shown while the jar is full
    engine::SceneObject* jarButton = nullptr;       // a child, shown once "CanShowExtraWords" reads 1
    engine::UiRect* jarRect = nullptr;              // where letters fly to
    engine::TextBox* countText = nullptr;           // the count so far, e.g. "3 از 10"; may be null
    std::string countFormat = "{0}/{1}";            // "{0}" the count, "{1}" the capacity
    engine::Camera* camera = nullptr;               // the puzzle camera
    WheelController* wheel = nullptr;
    BoardBuilder* board = nullptr; // the flying-item pool and the tiles' scale

    static int CountFoundExtraWord();
    bool IsFull() const { return CountFoundExtraWord() >= _capecityFoundExtra; }

    // A new extra word: the jar shakes, the count grows and the word's letters fly in.
    engine::Routine FoundExtraWord();
    // A word already found in this level: the jar shows itself.
    void FoundExtraWordAgain();
    // A new word refused because the jar is full.
    void NoCapacity();
    // Shows the count, and the alert exactly while the jar is full.
    void RefreshAlert();
    // Empties the jar after a claim.
    void Empty();

    bool IsEnteredExtraWords(const std::string& word);
    void SaveEnteredExtraWords(const std::string& word);
    void LoadEnteredExtraWords();
    const std::vector<std::string>& EnterdExtraWordsList() const { return _enterdExtraWordsList; }

    // The puzzle half shows: the stored words and the alert.
    void OnEnable() override;
    // A new level stores "CanShowExtraWords"; the jar appears when it reads 1.
    void Update() override;

private:
    std::vector<std::string> _enterdExtraWordsList;
};
