/*
 * Plays conversations through the DialoguesManager and checks typing, taps, speaker places,
 * skipping and the return to the story. The fixture builds the scene, puts the game into a
 * Dialogue event, and Play hands over the lines with a callback that counts how often the story is
 * told to go on. Tests then move the clock or queue taps, and read the result from the manager's
 * text, buttons and slots. A tap has two meanings: it completes a line still being typed, and
 * moves on from a complete one.
 */
#include "tests/support/MessageSceneFixture.hpp"

#include "game/persistence/SaveLoadHandler.hpp"

#include "game/services/AudioManager.hpp"
#include "game/shell/GameManager.hpp"
#include "game/story/DialogueScene.hpp"
#include "game/story/DialoguesManager.hpp"
#include "game/story/EventsManager.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/draw/CharacterView.hpp"
#include "engine/input/Input.hpp"
#include "engine/text/Utf8.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextBox.hpp"
#include "engine/ui/UiRect.hpp"

using namespace engine;
using ZelvoTool::Client::Sound::AudioManager;
using Name = SpecialData::CharacterName;

namespace {

// Builds a line with the display name that goes with the speaker; a name other than Tarneh or
// Kavush gets the third one.
Dialogue Line(Name who, EntryDirection side, std::string text, CharacterMode mode = CharacterMode::Normal)
{
    Dialogue line;
    line.characterName = who;
    line.displayName = who == Name::Tarneh ? "ترنه" : who == Name::Kavush ? "کاوش" : "زرینه";
    line.entryDirection = side;
    line.characterMode = mode;
    line.dialog = std::move(text);
    return line;
}

// The conversation over a story event, in the story state, with the music playing.
class Dialogues : public MessageSceneFixture {
protected:
    Dialogues()
    {
        Input::Reset();
        AudioManager::Settings sound;
        sound.musics = {AudioClip("Story", std::vector<std::int16_t>(4000)),
                        AudioClip("Puzzle", std::vector<std::int16_t>(4000))};
        audio = &world->CreateObject("Audio").AddComponent<AudioManager>(sound);
        game = &world->CreateObject("GameManager").AddComponent<GameManager>();
        events = &world->CreateObject("EventsManager").AddComponent<EventsManager>();
        manager = &DialogueScene::Install(*world, &animations);
        // This frame lets the new components start. The story state is set after it, so values
        // written during the start do not replace it.
        Frame();
        game->gameStatus = GameStatus::Story;
        events->eventType = EventsType::Dialogue;
    }
    ~Dialogues() override
    {
        // The world belongs to the base class and would otherwise outlive device, which is a
        // member of this class and is destroyed first.
        world.reset(); // the audio sources go before the device
        // The instance pointer is static and would still point at the component destroyed with the
        // world.
        AudioManager::SetInstance(nullptr);
    }

    void Play(std::vector<Dialogue> lines)
    {
        // The event is kept in a member, so it stays alive while the conversation runs after this
        // call.
        event.Dialogues = std::move(lines);
        manager->ApplyEvent(event, [this] { ++continued; });
        Frame();
    }
    // A tap on the house, above the text.
    void TapHouse(Vec2 at = {270, 300})
    {
        // Press and release get a frame each, so that the press is handled before the release
        // arrives.
        Input::QueuePointerDown(at);
        Frame();
        Input::QueuePointerUp(at);
        Frame();
    }
    // Decoded so that lengths count characters: a Persian letter takes two bytes in UTF-8, and
    // byte counts would spoil the typing checks.
    std::u32string Shown() const { return DecodeUtf8(manager->_dialogueText->text); }
    // Slots follow the order in which speakers first appear in the lines, not their names: Zarineh
    // alone is in slot 0.
    Vec2 SlotPosition(int slot) const { return manager->_charactersTransform[static_cast<std::size_t>(slot)]->anchoredPosition; }

    std::unique_ptr<AudioDevice> device = std::make_unique<AudioDevice>(AudioSettings::Headless());
    AudioManager* audio = nullptr;
    GameManager* game = nullptr;
    EventsManager* events = nullptr;
    DialoguesManager* manager = nullptr;
    DialogueEvent event;
    int continued = 0;
};

TEST_F(Dialogues, ALineTypesInTwoSecondsWhateverItsLengthThenTapsGoOnAndTheLastEnds)
{
    const std::string shortLine = "سلام!";
    const std::string longLine = "چقدر کهنه شده! در ورودی که اصلاً باز نمی‌شود.";
    Play({Line(Name::Tarneh, EntryDirection::Right, shortLine, CharacterMode::Happy),
          Line(Name::Kavush, EntryDirection::Left, longLine, CharacterMode::Surprised)});
    EXPECT_EQ(SaveLoadHandler::GetCharacterWithLastDialogue(), 1);
    // The music drops to half while people talk, from 0.12 to 0.06, and is back at 0.12 after the
    // last line.
    EXPECT_FLOAT_EQ(audio->musicAudioSource->Volume(), 0.06f);
    EXPECT_TRUE(manager->_skipButton->ActiveSelf());
    EXPECT_TRUE(manager->_rightDisplayName._background->ActiveSelf());
    EXPECT_FALSE(manager->_leftDisplayName._background->ActiveSelf());
    EXPECT_EQ(manager->_rightDisplayName._text->text, "ترنه");
    EXPECT_EQ(manager->_charactersView[0]->AnimationName(), "happy-idle");

    Advance(1.0);
    EXPECT_FALSE(manager->CanShowNextDialogue());
    // Even this very short line is still incomplete after one second, since the typing speed
    // adapts to the length.
    EXPECT_LT(Shown().size(), DecodeUtf8(shortLine).size());
    // 2.05 seconds in all, just past the two a line takes.
    Advance(1.05);
    EXPECT_TRUE(manager->CanShowNextDialogue());
    EXPECT_EQ(manager->_dialogueText->text, shortLine);

    TapHouse(); // the next line, by Kavush on the left
    EXPECT_EQ(manager->DialogueIndex(), 1);
    EXPECT_EQ(SaveLoadHandler::GetCharacterWithLastDialogue(), 2);
    EXPECT_TRUE(manager->_leftDisplayName._background->ActiveSelf());
    EXPECT_FALSE(manager->_rightDisplayName._background->ActiveSelf());
    EXPECT_TRUE(manager->_charactersAnimator[1]->GetBool("IsHaveDialog"));
    EXPECT_FALSE(manager->_charactersAnimator[0]->GetBool("IsHaveDialog"));
    Advance(1.0);
    // One of two seconds has passed, so about half the characters should show; the tolerance of 2
    // covers rounding to frames.
    const std::size_t half = DecodeUtf8(longLine).size() / 2;
    EXPECT_NEAR(static_cast<double>(Shown().size()), static_cast<double>(half), 2.0);

    TapHouse(); // completes the line
    EXPECT_TRUE(manager->CanShowNextDialogue());
    EXPECT_EQ(manager->_dialogueText->text, longLine);
    EXPECT_EQ(continued, 0);
    TapHouse(); // the last line is dismissed
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(manager->IsRunning());
    EXPECT_FALSE(manager->_dialogueTextRoot->ActiveSelf());
    EXPECT_FALSE(manager->_skipButton->ActiveSelf());
    EXPECT_FALSE(manager->_charactersRoot[0]->ActiveSelf());
    EXPECT_FLOAT_EQ(audio->musicAudioSource->Volume(), 0.12f);
    // With the conversation over, another tap must not call the callback again.
    TapHouse();
    EXPECT_EQ(continued, 1);
}

TEST_F(Dialogues, OneSpeakerOnTheRightStandsMirroredFromTheRightCorner)
{
    Play({Line(Name::Zarineh, EntryDirection::Right, "بیایید شروع کنیم.")});
    const UiRect& slot = *manager->_charactersTransform[0];
    // The right side uses the same distances as the left with x negated, measured from the bottom
    // right corner, and the half turn about y makes the figure face inwards.
    EXPECT_EQ(slot.anchoredPosition, (Vec2{-130, 30}));
    EXPECT_EQ(slot.pivot, (Vec2{1, 0}));
    EXPECT_FLOAT_EQ(slot.GetTransform().localEulerAngles.y, 180);
    EXPECT_LT(slot.ScreenRect().x, 540.0f);
    Screenshot("dialogue-one-speaker");
}

TEST_F(Dialogues, TwoSpeakersOnOneSideTakeTurnsAtTheFrontTheOtherSideStays)
{
    Play({Line(Name::Tarneh, EntryDirection::Left, "یک"), Line(Name::Kavush, EntryDirection::Left, "دو"),
          Line(Name::Zarineh, EntryDirection::Right, "سه"), Line(Name::Tarneh, EntryDirection::Left, "چهار")});
    // Tarneh speaks first: at the front; Kavush waits at the back.
    EXPECT_EQ(SlotPosition(0), (Vec2{130, 30}));
    // The back place is 120 further in from the edge than the front one. Zarineh is alone on her
    // side and stays in front there.
    EXPECT_EQ(SlotPosition(1), (Vec2{250, 30}));
    EXPECT_EQ(SlotPosition(2), (Vec2{-130, 30}));
    for (int line = 1; line <= 3; ++line) {
        TapHouse();
        TapHouse();
    }
    ASSERT_EQ(manager->DialogueIndex(), 3);
    EXPECT_EQ(SlotPosition(0), (Vec2{130, 30}));
    EXPECT_EQ(SlotPosition(1), (Vec2{250, 30}));
    EXPECT_EQ(SlotPosition(2), (Vec2{-130, 30}));
    EXPECT_EQ(manager->_charactersRoot[0]->SiblingIndex(), 3) << "the speaker is drawn over the others";
}

TEST_F(Dialogues, TheSecondSpeakerOnASideMovesToTheFrontWhenItSpeaks)
{
    Play({Line(Name::Tarneh, EntryDirection::Left, "یک"), Line(Name::Kavush, EntryDirection::Left, "دو")});
    TapHouse();
    TapHouse();
    // Slots stay with their speakers and only the positions are exchanged, so slot 1 now has the
    // front place.
    EXPECT_EQ(SlotPosition(1), (Vec2{130, 30}));
    EXPECT_EQ(SlotPosition(0), (Vec2{250, 30}));
}

TEST_F(Dialogues, SkipEndsTheConversationAtOnceAndDoesNothingWithoutOne)
{
    const Button& skip = *manager->_skipButton->GetComponent<Button>();
    Play({Line(Name::Tarneh, EntryDirection::Right, "اول در را درست کنیم."), Line(Name::Kavush, EntryDirection::Left, "باشه.")});
    Tap(skip);
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(manager->IsRunning());
    EXPECT_FALSE(manager->_dialogueTextRoot->ActiveSelf());
    // Longer than a whole line takes to type, so typing that went on after the skip would show.
    Advance(2.5);
    EXPECT_TRUE(manager->_dialogueText->text.empty() || !manager->_dialogueTextRoot->ActiveSelf());
    // Called with no conversation running; a second callback would push the story on by one event
    // too many.
    manager->SkipAllDialogues();
    EXPECT_EQ(continued, 1);
}

TEST_F(Dialogues, TheSkipTypingStopsAndTheTextNoLongerChanges)
{
    Play({Line(Name::Tarneh, EntryDirection::Right, "اول در را درست کنیم تا بتوانیم برویم داخل.")});
    // A quarter of the typing time, so the skip hits a line with most of its text still to come.
    Advance(0.5);
    manager->SkipAllDialogues();
    const std::string left = manager->_dialogueText->text;
    Advance(2.0);
    EXPECT_EQ(manager->_dialogueText->text, left);
}

TEST_F(Dialogues, TapsOnTheSkipButtonOrOutsideTheStoryNeverAdvanceALine)
{
    Play({Line(Name::Tarneh, EntryDirection::Right, "یک"), Line(Name::Kavush, EntryDirection::Left, "دو")});
    // The line must be complete first; otherwise a tap would not move on in the story state
    // either, and the checks below would prove nothing.
    Advance(2.1);
    ASSERT_TRUE(manager->CanShowNextDialogue());
    // One condition is broken at a time: first the game status, then the event type with the
    // status restored.
    game->gameStatus = GameStatus::Idle;
    TapHouse();
    EXPECT_EQ(manager->DialogueIndex(), 0);
    game->gameStatus = GameStatus::Story;
    events->eventType = EventsType::Camera;
    TapHouse();
    EXPECT_EQ(manager->DialogueIndex(), 0);
    events->eventType = EventsType::Dialogue;
    // A press held over the skip button counts for the button, not for the line.
    Input::QueuePointerDown(manager->_skipButton->GetComponent<UiRect>()->ScreenRect().Center());
    // No release is queued, so the press alone must neither advance the line nor end the
    // conversation.
    Frame();
    EXPECT_EQ(manager->DialogueIndex(), 0);
    EXPECT_EQ(continued, 0);
}

TEST_F(Dialogues, AnEmptyLineIsCompleteAtOnceAndEveryLineStartsWithNoTaps)
{
    Play({Line(Name::Tarneh, EntryDirection::Right, ""), Line(Name::Kavush, EntryDirection::Left, "حالا نوبت من است.")});
    // There is nothing to type, so a single tap is enough to reach the next line.
    EXPECT_TRUE(manager->CanShowNextDialogue());
    TapHouse();
    EXPECT_EQ(manager->DialogueIndex(), 1);
    EXPECT_FALSE(manager->CanShowNextDialogue());
    // If the tap were carried over, the new line would be complete by now.
    Advance(0.5);
    EXPECT_FALSE(manager->CanShowNextDialogue()) << "the tap that moved on does not complete the new line";
}

TEST_F(Dialogues, PartlyTypedPersianLineWithTheSpeakerAndTheNameBox)
{
    Play({Line(Name::Kavush, EntryDirection::Left,
               "چقدر کهنه شده! در ورودی که اصلاً باز نمی‌شود.", CharacterMode::Surprised),
          Line(Name::Tarneh, EntryDirection::Right, "اول در را درست کنیم.")});
    // At 1.2 of 2 seconds about 60 percent of the line is typed, so the picture shows a partial
    // text.
    Advance(1.2);
    Screenshot("dialogue-typing");
}

} // namespace
