#pragma once

#include "game/common/Singleton.hpp"
#include "game/story/StoryEvents.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/scene/Routine.hpp"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Animator;
class CharacterView;
class SceneObject;
class TextBox;
class UiRect;
} // namespace engine

// Plays a conversation over the house: each speaker stands in a slot on the left or right
// edge in the mood of the line, the name shows in the name box on its side, and the line
// is typed letter by letter. A tap while typing shows the whole line, a tap after it goes
// on; the skip button ends the conversation. The story goes on when the last line is
// dismissed.
class DialoguesManager : public ZelvoTool::Helper::Singleton<DialoguesManager>, public IEventManager {
public:
    // One name box.
    struct DisplayName {
        engine::SceneObject* _background = nullptr;
        engine::TextBox* _text = nullptr;
        void ShowDisplayName(const std::string& name) const;
        void HideDisplayName() const;
    };
    // One speaker of the conversation.
    struct CharacterId {
        SpecialData::CharacterName characterName = SpecialData::CharacterName::None;
        int Id = 0;               // the speaker's slot
        int firstIndexInList = 0; // the speaker's first line
        EntryDirection entryDirection = EntryDirection::Left;
    };

    static constexpr float kMusicVolumeInDialogue = 0.06f;
    static constexpr float kMusicVolume = 0.12f;

    // One entry per character slot; slot i serves the speaker whose Id is i.
    std::vector<engine::SceneObject*> _charactersRoot;
    std::vector<engine::Animator*> _charactersAnimator; // boolean "IsHaveDialog"
    std::vector<engine::UiRect*> _charactersTransform;
    std::vector<engine::CharacterView*> _charactersView;
    engine::SceneObject* _skipButton = nullptr;
    // Covers the screen under the conversation: taps on it advance the lines.
    engine::SceneObject* _tapArea = nullptr;
    engine::SceneObject* _dialogueTextRoot = nullptr;
    engine::TextBox* _dialogueText = nullptr;
    DisplayName _leftDisplayName, _rightDisplayName;
    // Slot offsets from the slot's bottom corner, canvas units.
    float _yPositionCharacter = 30;
    float _xPositionOfFirstCharacter = 130;
    float _xPositionOfSecondCharacter = 250;
    float _writingDialogueTime = 2; // seconds one whole line takes to type

    void ApplyEvent(const BaseEvent& baseEvent, std::function<void()> startNextEvent) override;
    // The skip button: ends the conversation at whatever line; nothing without one.
    void SkipAllDialogues();

    bool IsRunning() const { return _isRunning; }
    int DialogueIndex() const { return _dialogueIndex; }
    bool CanShowNextDialogue() const { return _canShowNextDialogue; }
    const std::vector<CharacterId>& CharacterIds() const { return _characterIds; }

    void Update() override;

private:
    const Dialogue& CurrentLine() const { return _dialogueEvent.Dialogues[static_cast<std::size_t>(_dialogueIndex)]; }
    int SlotOf(SpecialData::CharacterName characterName) const;
    bool HasSlot(int slot) const { return slot >= 0 && slot < static_cast<int>(_charactersRoot.size()); }
    void SetModeAnimation(SpecialData::CharacterName characterName, CharacterMode characterMode, int slot);
    void SetDirection(EntryDirection entryDirection, int slot);
    // x is the distance from the side's corner; none keeps the slot's place.
    void PlaceSlot(int slot, EntryDirection side, std::optional<float> x);
    void ShowDialogueContent();
    void ChangePosition(EntryDirection side, int speakerSlot);
    engine::Routine WriteDialogue(std::u32string text);
    void NextDialogue();
    void EndConversation();
    void HideDialogueObjects();
    void PlayVoice(const Dialogue& line);
    // A tap that advances a line lands on the conversation's tap area (or on nothing), not
    // on a panel or a button.
    bool IsTapForDialogue() const;

    DialogueEvent _dialogueEvent;
    std::function<void()> _startNextEvent;
    std::vector<CharacterId> _characterIds;
    bool _isRunning = false;
    std::int64_t _startFrame = -1;
    int _dialogueIndex = 0;
    int _countOfRightCharacters = 0;
    int _countOfLeftCharacters = 0;
    int _countOfScreenTouches = 0;
    float _writingDelay = 0;
    bool _canShowNextDialogue = false;
    engine::RoutineHandle _writing;
    std::map<std::string, engine::AudioClip> _voices;
};
