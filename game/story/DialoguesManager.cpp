/*
 * Plays a conversation line by line and then lets the story go on. ApplyEvent gives each speaker a
 * slot, shows the dialogue objects and starts the first line; ShowDialogueContent sets up figures,
 * name box, voice and the writing routine for the current line. Taps arrive in Update: while a
 * line is being written a tap completes it, and once it is complete a tap moves on. The routine
 * and Update share the touch counter and the flag that says the line is finished. The last tap and
 * the skip button both end in EndConversation, which calls the stored callback.
 */
#include "game/story/DialoguesManager.hpp"

#include "game/persistence/SaveLoadHandler.hpp"

#include "game/characters/CharactersData.hpp"
#include "game/services/AudioManager.hpp"
#include "game/shell/GameManager.hpp"
#include "game/story/EventsManager.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/draw/CharacterView.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/App.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/text/Utf8.hpp"
#include "engine/ui/TextBox.hpp"
#include "engine/ui/UiRaycast.hpp"
#include "engine/ui/UiRect.hpp"

#include <algorithm>

using ZelvoTool::Client::Sound::AudioManager;

namespace {

// Each corner serves as both anchor and pivot, so a slot's position is measured from its own
// screen corner.
constexpr engine::Vec2 kLeftCorner{0, 0};
constexpr engine::Vec2 kRightCorner{1, 0};
constexpr float kTarnehVoiceVolume = 0.5f;

void SetMusicVolume(float volume)
{
    if (auto* audio = AudioManager::Instance()) audio->SetMusicsVolume(volume);
}

// Uses the scene's character data if there is any, otherwise the shipped list. The pointer leads
// into that list, so callers should copy the look at once, as SetModeAnimation does.
const engine::CharacterLook* LookOf(SpecialData::CharacterName characterName)
{
    const auto* character = CharactersData::Instance()
                                ? CharactersData::Instance()->Find(characterName)
                                : CharactersData::Find(CharactersData::Shipped(), SpecialData::Name(characterName));
    return character ? &character->look : nullptr;
}

} // namespace

void DialoguesManager::DisplayName::ShowDisplayName(const std::string& name) const
{
    if (_text) _text->text = name;
    if (_background) _background->SetActive(true);
}

void DialoguesManager::DisplayName::HideDisplayName() const
{
    if (_background) _background->SetActive(false);
}

// ---- the conversation

void DialoguesManager::ApplyEvent(const BaseEvent& baseEvent, std::function<void()> startNextEvent)
{
    const auto* event = dynamic_cast<const DialogueEvent*>(&baseEvent);
    if (!event || event->Dialogues.empty()) {
        // Nothing to say: the story goes on.
        engine::Log::Warning("[DialoguesManager] a dialogue event without lines is passed over");
        if (startNextEvent) startNextEvent();
        return;
    }
    // The event is copied because its lines are read on later frames, after this call has
    // returned.
    _dialogueEvent = *event;
    _startNextEvent = std::move(startNextEvent);

    _characterIds.clear();
    for (int i = 0; i < static_cast<int>(_dialogueEvent.Dialogues.size()); ++i) {
        const Dialogue& line = _dialogueEvent.Dialogues[static_cast<std::size_t>(i)];
        if (SlotOf(line.characterName) >= 0) continue;
        _characterIds.push_back({line.characterName, static_cast<int>(_characterIds.size()), i, line.entryDirection});
    }
    _countOfRightCharacters = 0;
    _countOfLeftCharacters = 0;
    // Both sides are counted in full before any slot is placed, because SetDirection picks a place
    // from these counts and uses them up.
    for (const CharacterId& speaker : _characterIds)
        ++(speaker.entryDirection == EntryDirection::Right ? _countOfRightCharacters : _countOfLeftCharacters);

    for (const CharacterId& speaker : _characterIds) {
        // A speaker without a slot has no figure, but the lines are still shown and voiced.
        if (!HasSlot(speaker.Id)) {
            engine::Log::Error("[DialoguesManager] no slot for speaker " + std::to_string(speaker.Id + 1));
            continue;
        }
        const Dialogue& first = _dialogueEvent.Dialogues[static_cast<std::size_t>(speaker.firstIndexInList)];
        SetModeAnimation(speaker.characterName, first.characterMode, speaker.Id);
        SetDirection(first.entryDirection, speaker.Id);
        _charactersRoot[static_cast<std::size_t>(speaker.Id)]->SetActive(true);
    }

    if (_tapArea) _tapArea->SetActive(true);
    if (_skipButton) _skipButton->SetActive(true);
    if (_dialogueTextRoot) _dialogueTextRoot->SetActive(true);
    _isRunning = true;
    _startFrame = GetWorld().GetClock().FrameCount();
    // Reset before the first line is shown: a touch left over from an earlier conversation would
    // make the writing routine complete that line at once.
    _dialogueIndex = 0;
    _countOfScreenTouches = 0;
    ShowDialogueContent();
    SetMusicVolume(kMusicVolumeInDialogue);
}

void DialoguesManager::SetModeAnimation(SpecialData::CharacterName characterName, CharacterMode characterMode, int slot)
{
    engine::CharacterView* view = _charactersView[static_cast<std::size_t>(slot)];
    if (!view) return;
    if (const engine::CharacterLook* look = LookOf(characterName)) view->look = *look;
    view->SetAnimation(CharactersData::GetAnimationNameByCharacterMode(characterMode));
}

// Picks a place from the number of speakers still to be placed on that side, then takes one off.
// With positions 130 and 250, two speakers on the left get 250 and then 130. With three, the first
// keeps its present position and the other two follow as above.
void DialoguesManager::SetDirection(EntryDirection entryDirection, int slot)
{
    int& count = entryDirection == EntryDirection::Right ? _countOfRightCharacters : _countOfLeftCharacters;
    // With two on one side, the first to appear starts at the back.
    if (count == 2)
        PlaceSlot(slot, entryDirection, _xPositionOfSecondCharacter);
    else if (count == 1)
        PlaceSlot(slot, entryDirection, _xPositionOfFirstCharacter);
    else
        PlaceSlot(slot, entryDirection, std::nullopt);
    --count;
}

void DialoguesManager::PlaceSlot(int slot, EntryDirection side, std::optional<float> x)
{
    engine::UiRect* rect = _charactersTransform[static_cast<std::size_t>(slot)];
    if (!rect) return;
    const bool right = side == EntryDirection::Right;
    rect->SetAnchors(right ? kRightCorner : kLeftCorner, right ? kRightCorner : kLeftCorner);
    rect->pivot = right ? kRightCorner : kLeftCorner;
    // Turned about the vertical axis on the right, so the speaker faces into the screen.
    rect->GetTransform().localEulerAngles = {0, right ? 180.0f : 0.0f, 0};
    // Distances are given as positive numbers and negated on the right: 130 becomes -130, which
    // leads inwards from the right corner.
    if (x) rect->anchoredPosition = {right ? -*x : *x, _yPositionCharacter};
}

void DialoguesManager::ShowDialogueContent()
{
    const Dialogue& line = CurrentLine();
    SaveLoadHandler::SetCharacterWithLastDialogue(static_cast<int>(line.characterName));
    const int slot = SlotOf(line.characterName);

    // The flag is cleared on all slots first, so that only the current speaker has it set.
    for (engine::Animator* animator : _charactersAnimator)
        if (animator) animator->SetBool("IsHaveDialog", false);
    if (HasSlot(slot)) {
        if (engine::Animator* animator = _charactersAnimator[static_cast<std::size_t>(slot)])
            animator->SetBool("IsHaveDialog", true);
        SetModeAnimation(line.characterName, line.characterMode, slot);
        ChangePosition(line.entryDirection, slot);
    }

    const bool right = line.entryDirection == EntryDirection::Right;
    if (right) {
        _leftDisplayName.HideDisplayName();
        _rightDisplayName.ShowDisplayName(line.displayName);
    } else {
        _leftDisplayName.ShowDisplayName(line.displayName);
        _rightDisplayName.HideDisplayName();
    }

    // The previous writing routine is stopped first; otherwise two routines could write into the
    // same text box.
    StopRoutine(_writing);
    // Decoded to whole code points, so cutting the text after any number of them cannot split a
    // multi-byte character.
    _writing = StartRoutine(WriteDialogue(engine::DecodeUtf8(line.dialog)));
    PlayVoice(line);
    if (HasSlot(slot)) _charactersRoot[static_cast<std::size_t>(slot)]->SetAsLastSibling();
}

void DialoguesManager::ChangePosition(EntryDirection side, int speakerSlot)
{
    const float sign = side == EntryDirection::Right ? -1.0f : 1.0f;
    // The loop moves everyone who entered on this side to the back position, the speaker included,
    // so the speaker's front position must be set after it. With 130 and 250 on the right, the
    // speaker ends at -130 and the others share -250.
    for (const CharacterId& speaker : _characterIds) {
        if (speaker.entryDirection != side || !HasSlot(speaker.Id)) continue;
        if (engine::UiRect* rect = _charactersTransform[static_cast<std::size_t>(speaker.Id)])
            rect->anchoredPosition = {sign * _xPositionOfSecondCharacter, _yPositionCharacter};
    }
    if (engine::UiRect* rect = _charactersTransform[static_cast<std::size_t>(speakerSlot)])
        rect->anchoredPosition = {sign * _xPositionOfFirstCharacter, _yPositionCharacter};
}

engine::Routine DialoguesManager::WriteDialogue(std::u32string text)
{
    // Every line takes the same time, whatever its length: letter i shows i delays after
    // the start and the line is complete after all of them. Times count from the start,
    // so the rounding of each delay to frames never adds up; an empty line is complete
    // at once.
    const auto count = static_cast<engine::Clock::Ticks>(text.size());
    _writingDelay = text.empty() ? 0 : _writingDialogueTime / static_cast<float>(text.size());
    _canShowNextDialogue = false;
    if (_dialogueText) _dialogueText->text.clear();
    const engine::Clock& clock = GetWorld().GetClock();
    const engine::Clock::Ticks start = clock.Time();
    const engine::Clock::Ticks total = engine::Clock::FromSeconds(_writingDialogueTime);
    std::size_t shown = 0;
    for (;;) {
        const engine::Clock::Ticks elapsed = clock.Time() - start;
        // This check also guards the divisions below: an empty text would divide by a count of
        // zero, and a writing time of zero by a total of zero.
        if (text.empty() || elapsed >= total) break;
        // The added 1 shows the first letter at once. With 10 letters in 2 seconds, one letter
        // shows at 0 s, two from 0.2 s and all ten from 1.8 s; the line counts as complete at 2 s.
        const auto due = static_cast<std::size_t>(std::min(count, elapsed * count / total + 1));
        if (due != shown && _dialogueText) _dialogueText->text = engine::EncodeUtf8(text.substr(0, due));
        shown = due;
        // The next letter, or a tap: a tap shows the rest in the frame it lands.
        const engine::Clock::Ticks next = start + std::min(total, static_cast<engine::Clock::Ticks>(shown) * total / count);
        co_await engine::WaitUntil([this, &clock, next] { return clock.Time() >= next || _countOfScreenTouches >= 1; });
        if (_countOfScreenTouches >= 1) break;
    }
    // Reached by time or by a tap, and in both cases the whole text is put in place before the
    // flag lets the next tap move on.
    if (_dialogueText) _dialogueText->text = engine::EncodeUtf8(text);
    _canShowNextDialogue = true;
}

void DialoguesManager::PlayVoice(const Dialogue& line)
{
    if (line.sound.empty()) return;
    auto* audio = AudioManager::Instance();
    if (!audio) return;
    auto found = _voices.find(line.sound);
    if (found == _voices.end()) {
        // Voices are content files: a name never leaves the content folder.
        const engine::Path name(line.sound);
        std::optional<engine::AudioClip> clip;
        // The path is normalised before the test, so "a/../../b" becomes "../b" and is refused,
        // while "a/../b" becomes "b" and is accepted.
        if (name.is_relative() && name.lexically_normal().native().rfind("..", 0) != 0)
            clip = engine::AudioClip::Load(engine::App::StreamingAssetsPath() / name);
        if (!clip) engine::Log::Warning("[DialoguesManager] voice not found: " + line.sound);
        // A voice that was not found is stored as an empty clip, so it is looked for and warned
        // about only once.
        found = _voices.emplace(line.sound, clip.value_or(engine::AudioClip())).first;
    }
    if (found->second.IsEmpty()) return;
    audio->Play(found->second, line.characterName == SpecialData::CharacterName::Tarneh ? kTarnehVoiceVolume : 1.0f);
}

// ---- taps and the end

void DialoguesManager::Update()
{
    if (!_isRunning || !engine::Input::GetMouseButtonDown()) return;
    const auto* game = GameManager::Instance();
    const auto* events = EventsManager::Instance();
    if (!game || game->gameStatus != GameStatus::Story || !events || events->eventType != EventsType::Dialogue) return;
    // The tap that started the conversation is not one of its taps.
    if (GetWorld().GetClock().FrameCount() == _startFrame || !IsTapForDialogue()) return;
    // The touch counter is what the writing routine's wait condition watches, so raising it
    // completes the line.
    if (_canShowNextDialogue)
        NextDialogue();
    else
        ++_countOfScreenTouches;
}

// A tap counts when it hits no UI element or the tap area itself. Other elements, such as the skip
// button, keep their taps to themselves.
bool DialoguesManager::IsTapForDialogue() const
{
    const engine::SceneObject* top = engine::UiRaycast::TopElementAt(engine::Input::MousePosition());
    return !top || top == _tapArea;
}

void DialoguesManager::NextDialogue()
{
    // With three lines, index 2 is the last: 2 + 1 reaches 3 and the conversation ends.
    if (_dialogueIndex + 1 >= static_cast<int>(_dialogueEvent.Dialogues.size())) {
        EndConversation();
        return;
    }
    // Cleared before the next line starts, or the tap that completed this line would complete the
    // next one too.
    _countOfScreenTouches = 0;
    ++_dialogueIndex;
    ShowDialogueContent();
}

void DialoguesManager::SkipAllDialogues()
{
    // Outside a conversation a skip does nothing, so it cannot change the music volume or hide
    // anything.
    if (!_isRunning) return;
    EndConversation();
}

void DialoguesManager::EndConversation()
{
    HideDialogueObjects();
    SetMusicVolume(kMusicVolume);
    _isRunning = false;
    // The callback runs last, with the member already cleared: the next event may be another
    // dialogue, whose ApplyEvent sets the same fields and shows the same objects again.
    auto next = std::move(_startNextEvent);
    _startNextEvent = nullptr;
    if (next) next();
}

void DialoguesManager::HideDialogueObjects()
{
    // Stopped first, so a half-written line does not go on writing after the text is hidden.
    StopRoutine(_writing);
    for (engine::SceneObject* root : _charactersRoot)
        if (root) root->SetActive(false);
    _leftDisplayName.HideDisplayName();
    _rightDisplayName.HideDisplayName();
    if (_tapArea) _tapArea->SetActive(false);
    if (_skipButton) _skipButton->SetActive(false);
    if (_dialogueTextRoot) _dialogueTextRoot->SetActive(false);
    if (auto* audio = AudioManager::Instance()) audio->StopDialogueAudioSource();
}

// Returns the speaker's Id, or -1 if the character is not listed yet; ApplyEvent relies on the -1
// to add each speaker once.
int DialoguesManager::SlotOf(SpecialData::CharacterName characterName) const
{
    for (const CharacterId& speaker : _characterIds)
        if (speaker.characterName == characterName) return speaker.Id;
    return -1;
}
