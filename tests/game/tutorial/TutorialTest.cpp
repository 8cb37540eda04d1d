/*
 * Follows the tutorial's pointing hand from the start button to the first finished job, checking
 * the step, the pointed button and which buttons can be pressed. The step is kept in Preferences
 * as a number, so a test can begin partway by storing one before it builds the scene. Presses go
 * through the input queue, and the waits between them let curtains, panels and camera flights
 * finish. Restarting with a job half done shows which step a returning player meets.
 */
#include "tests/support/StoryFixture.hpp"

#include "game/persistence/SaveLoadHandler.hpp"
#include "game/puzzle/WheelController.hpp"
#include "game/shell/GameManager.hpp"
#include "game/tutorial/TutorialManager.hpp"

#include "engine/input/Input.hpp"
#include "engine/platform/App.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UiRect.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// A short story that waits at its Quest at once.
constexpr const char* kStory = R"({"narratives": [{"name": "First", "events": [
  {"eventType": "Quest", "quests": [{"questName": "FixDoor", "countOfRequiredMoney": 70, "houseItemName": "DownstairsDoor",
   "houseItemType": "Repair"}]}]}]})";

class Tutorial : public StoryFixture {
protected:
    void SetUp() override
    {
        StoryFixture::SetUp();
        // The shared fixture skips the tutorial, so the step is set back to the start here, after
        // the base set-up has run.
        engine::Preferences::SetInt("Tutorial", static_cast<int>(ToturialName::ShowGamePlayButton));
        WriteStory(kStory);
        engine::Preferences::SetInt("Tutorial", 0);
        engine::Preferences::SetInt("currencyCount_Money", 70); // the first job's price, as level 1 pays
    }
    TutorialManager& Manager() { return *TutorialManager::Instance(); }
    GameManager& Game() { return *GameManager::Instance(); }
    // Down and up are queued in separate frames, so the button sees a press and then a release.
    // The point is taken from the button's place on screen at that moment, so a panel must have
    // finished opening first.
    void Press(const engine::Button& button)
    {
        const engine::Vec2 at = button.Object().GetComponent<engine::UiRect>()->ScreenRect().Center();
        engine::Input::QueuePointerDown(at);
        Frame();
        engine::Input::QueuePointerUp(at);
        Frame();
    }
    bool HandShown() { return Manager().handRect->Object().ActiveInHierarchy(); }
    // A file that has not been written gives an empty string, so a search in it fails the
    // expectation and does not stop the test.
    std::string Analytics()
    {
        std::ifstream in(engine::App::PersistentDataPath() / "GameAnalyticsEvents.jsonl");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(Tutorial, TheHandLeadsFromTheStartButtonThroughTheFirstLetterToTheQuestsButton)
{
    BuildScene();
    Advance(1.5);
    EXPECT_EQ(TutorialManager::CurrentTutorialName(), ToturialName::ShowGamePlayButton);
    EXPECT_TRUE(HandShown());
    EXPECT_TRUE(Game().isInTutorial);
    EXPECT_TRUE(Manager()._gamePlayButton->interactable);
    EXPECT_FALSE(Manager()._questButton->interactable) << "only the pointed button works";

    Press(*Manager()._gamePlayButton);
    EXPECT_EQ(TutorialManager::CurrentTutorialName(), ToturialName::GamePlay);
    // The new step is saved at the press itself, so quitting during the curtain would not lose it.
    EXPECT_EQ(engine::Preferences::GetInt("Tutorial", -1), 1);
    EXPECT_FALSE(HandShown());
    Advance(2.5); // the curtain, then the tracing hand
    ASSERT_EQ(Game().gameStatus, GameStatus::GamePlay);
    EXPECT_TRUE(HandShown());
    // Two readings 0.3 s apart are compared, because a visible hand could also be standing still.
    const engine::Vec2 before = Manager().handRect->anchoredPosition;
    Advance(0.3);
    EXPECT_NE(Manager().handRect->anchoredPosition, before) << "the hand traces the word";

    WheelController* wheel = world->FindComponent<WheelController>();
    ASSERT_NE(wheel, nullptr);
    // Calls the wheel's callback directly and so needs no traced letter. One letter is enough to
    // move the tutorial on, and the word need not be finished.
    wheel->onLetterAdded(); // the first letter selected
    EXPECT_EQ(TutorialManager::CurrentTutorialName(), ToturialName::ShowQuestButton);
    EXPECT_FALSE(HandShown());

    // Returns to the house. The hand, hidden since the first letter, appears again only after this
    // change of scene.
    Game().StartLoadStory(nullptr);
    Advance(2.0);
    ASSERT_EQ(Game().gameStatus, GameStatus::Idle);
    EXPECT_TRUE(HandShown()) << "now on the quests button";
    EXPECT_TRUE(Manager()._questButton->interactable);
    // The roles of the two buttons have swapped since the start: whichever the hand points at is
    // the one that works.
    EXPECT_FALSE(Manager()._gamePlayButton->interactable);

    // The quest panel opens on the first job; its do button ends the tutorial.
    Press(*Manager()._questButton);
    EXPECT_EQ(TutorialManager::CurrentTutorialName(), ToturialName::ShowDoQuestButton);
    Advance(1.0);
    EXPECT_TRUE(Game().isInTutorial);
    // An assertion, because the pointer is dereferenced just below.
    ASSERT_NE(Manager().PointedButton(), nullptr);
    EXPECT_EQ(Manager().PointedButton(), Manager().firstQuestDoButton());
    Press(*Manager().PointedButton());
    EXPECT_FALSE(Game().isInTutorial) << "the camera may fly to the job";
    // The confirm button appears only after the camera has flown to the job, so the wait must
    // cover the flight.
    Advance(3);
    TapObject("RepairConfirmButton");
    // The steps are saved as 0 to 3, and 4 marks the tutorial as ended.
    EXPECT_EQ(engine::Preferences::GetInt("Tutorial", -1), 4);
    EXPECT_FALSE(Game().isInTutorial);
    EXPECT_TRUE(Manager()._gamePlayButton->interactable);
    EXPECT_NE(Analytics().find("Tutorial:01_Level_Started"), std::string::npos);
}

// The panel closed under the hand sends it back to the quests button, and opened again the
// hand is on the job, whose do button still starts it. The step is done when the job is: a
// player who quits in the repair panel is led to the job again.
TEST_F(Tutorial, TheFirstJobEndsTheTutorialOnlyOnceItIsDone)
{
    // Step 2 is the one that points at the quests button, so the puzzle part is passed over.
    engine::Preferences::SetInt("Tutorial", 2);
    BuildScene();
    Advance(1.5);
    ASSERT_EQ(Manager().PointedButton(), Manager()._questButton);
    Press(*Manager()._questButton);
    Advance(1.0);
    ASSERT_EQ(Manager().PointedButton(), Manager().firstQuestDoButton());
    // Closing the panel takes the hand's target away, so the step has to fall back to the button
    // that opens it.
    TapObject("QuestsCloseButton");
    Advance(1.5);
    EXPECT_EQ(Manager().PointedButton(), Manager()._questButton) << "back on the quests button";
    EXPECT_TRUE(HandShown());
    Press(*Manager()._questButton);
    Advance(1.0);
    ASSERT_EQ(Manager().PointedButton(), Manager().firstQuestDoButton());
    Press(*Manager().PointedButton());
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(Game().isInTutorial) << "the camera may fly to the job";
    Advance(3);
    ASSERT_TRUE(world->FindObject("RepairConfirmButton")->ActiveInHierarchy()) << "the camera reached the job";
    // Still 3 with the repair panel open: pressing the do button starts the job but does not
    // complete the step.
    EXPECT_EQ(engine::Preferences::GetInt("Tutorial", -1), 3);

    Restart(); // quit in the repair panel
    Advance(1.5);
    // Step 3 points inside a panel that is closed after a restart, so the hand begins one step
    // earlier, at the button that opens it.
    EXPECT_EQ(Manager().PointedButton(), Manager()._questButton) << "the hand comes back";
    Press(*Manager()._questButton);
    Advance(1.0);
    Press(*Manager().PointedButton());
    Advance(3);
    TapObject("RepairConfirmButton");
    EXPECT_EQ(TutorialManager::CurrentTutorialName(), ToturialName::None);
    EXPECT_FALSE(Game().isInTutorial);
    EXPECT_FALSE(HandShown());
    // While the tutorial ran, buttons other than the pointed one were held back, so the end must
    // release the whole list.
    for (const engine::Button* button : Manager()._allButtons) EXPECT_TRUE(button->interactable) << button->Object().Name();
    // The same return to the house made the hand appear in the first test, so it is the moment
    // when an ended tutorial could wrongly start again.
    Game().StartLoadStory(nullptr);
    Advance(2.0);
    EXPECT_FALSE(HandShown()) << "an ended tutorial never starts again";
}

TEST_F(Tutorial, APlayerPastTheFirstLevelStartsAtTheQuestsButton)
{
    // The saved step is still 0 from the set-up. The level index alone moves the start on to the
    // quests button, and it must be stored before the scene is built.
    SaveLoadHandler::SetLevelIndex(1);
    BuildScene();
    Advance(1.5);
    EXPECT_EQ(TutorialManager::CurrentTutorialName(), ToturialName::ShowQuestButton);
    EXPECT_TRUE(Manager()._questButton->interactable);
    EXPECT_FALSE(Manager()._gamePlayButton->interactable);
}

} // namespace
