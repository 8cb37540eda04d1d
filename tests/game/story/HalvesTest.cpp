#include "tests/support/StoryFixture.hpp"

#include "game/shell/GameManager.hpp"
#include "game/story/DialoguesManager.hpp"
#include "game/story/EventsManager.hpp"
#include "game/tutorial/TutorialManager.hpp"

#include "engine/input/Input.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiRect.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

// Every kind of event that holds the screen, one after another, then the job.
constexpr const char* kEveryKind = R"({"narratives": [{"name": "EveryKind", "events": [
  {"eventType": "Camera", "isHaveMovement": true, "targetPosition": [2, -4], "movementSpeed": 1},
  {"eventType": "Function", "functionNames": ["HideHallCoverAnimation"]},
  {"eventType": "CharacterMovement",
   "characterMovements": [{"characterName": "Tarneh", "movementType": "Walk",
     "startPoint": {"roomName": "Downstairs", "pointIndex": 0}, "targetPoint": {"roomName": "Hall", "pointIndex": 1}}],
   "statusOfActiveSelfs": [{"characterName": "Tarneh", "isActiveAfterEndEvents": true}]},
  {"eventType": "Delay", "delay": 1.5},
  {"eventType": "Dialogue", "Dialogues": [{"characterName": "Tarneh", "displayName": "ترنه", "entryDirection": "Right",
    "dialog": "بریم سراغ کار."}]},
  {"eventType": "Quest", "quests": [{"questName": "HalvesJob", "countOfRequiredMoney": 70,
   "houseItemName": "HallsWall", "houseItemType": "Repair", "cameraPosition": [0, -4]}]}
]}]})";

class Halves : public StoryFixture {
protected:
    GameManager& Game() { return *GameManager::Instance(); }
    // A press where the start button stands, whatever it looks like now.
    void TapStartButton()
    {
        const engine::Vec2 at = world->FindObject("StartGamePlayButton")->GetComponent<engine::UiRect>()->ScreenRect().Center();
        engine::Input::QueuePointerDown(at);
        Frame();
        engine::Input::QueuePointerUp(at);
        Frame();
    }
    engine::Color StartButtonColour() { return world->FindObject("StartGamePlayButton")->GetComponent<engine::Image>()->color; }
};

// While an event holds the screen the start button takes no press (a trip to the puzzle
// would leave the event's routines stopped behind the hidden half); the house given back,
// the same press starts the level.
TEST_F(Halves, TheStartButtonWaitsForEveryEventThatHoldsTheScreen)
{
    WriteStory(kEveryKind);
    BuildScene();
    std::set<EventsType> tried;
    for (int frame = 0; frame < 60 * 60 && EventsManager::Instance()->eventType != EventsType::Quest; ++frame) {
        const EventsType kind = EventsManager::Instance()->eventType;
        if (Game().gameStatus == GameStatus::Story && tried.insert(kind).second) {
            SCOPED_TRACE(EventsTypeName(kind));
            EXPECT_NE(StartButtonColour(), engine::Color::White()) << "the button looks held";
            TapStartButton();
            Advance(1);
            EXPECT_NE(Game().gameStatus, GameStatus::GamePlay);
            EXPECT_FALSE(Game().IsChangingScene());
        }
        if (kind == EventsType::Dialogue && DialoguesManager::Instance()->IsRunning()) TapObject("DialogueSkipButton");
        Frame();
    }
    EXPECT_EQ(tried, (std::set<EventsType>{EventsType::Camera, EventsType::Function, EventsType::CharacterMovement,
                                           EventsType::Delay, EventsType::Dialogue}));
    ASSERT_EQ(EventsManager::Instance()->eventType, EventsType::Quest) << "the story played on to its job";
    EXPECT_EQ(StartButtonColour(), engine::Color::White());
    TapStartButton();
    Advance(1.5);
    EXPECT_EQ(Game().gameStatus, GameStatus::GamePlay);
}

// A fresh install: a press on the start button during the opening camera move neither
// starts the level nor moves the tutorial, whose hand then comes to that button.
TEST_F(Halves, APressDuringTheOpeningMoveLeavesTheTutorialAtItsFirstStep)
{
    engine::Preferences::SetInt("Tutorial", static_cast<int>(ToturialName::ShowGamePlayButton));
    BuildScene();
    Advance(0.3);
    ASSERT_EQ(EventsManager::Instance()->eventType, EventsType::Camera);
    TapStartButton();
    Advance(1);
    EXPECT_EQ(engine::Preferences::GetInt("Tutorial", -1), 0);
    EXPECT_NE(Game().gameStatus, GameStatus::GamePlay);
    PlayStoryToIdle();
    Advance(1.5);
    const TutorialManager& tutorial = *TutorialManager::Instance();
    ASSERT_NE(tutorial.PointedButton(), nullptr);
    EXPECT_EQ(tutorial.PointedButton(), tutorial._gamePlayButton);
    TapStartButton();
    EXPECT_EQ(engine::Preferences::GetInt("Tutorial", -1), 1);
    Advance(1.5);
    EXPECT_EQ(Game().gameStatus, GameStatus::GamePlay);
}

} // namespace
