/*
 * Brings the player back from a puzzle at a chosen level and checks when the rating prompt appears
 * and what accepting or cancelling it leaves behind. BackFromPuzzle launches the scene and reopens
 * the story panels, which starts the wait of about a second; a test then lets time pass with
 * Seconds before it looks at the prompt. The rated mark outlives a launch, so a test can come back
 * at a later level and see whether the prompt returns.
 */
#include "tests/game/rewards/RewardSceneFixture.hpp"

#include "game/rewards/rating/Rate.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/platform/App.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/ui/Button.hpp"
#include "game/story/QuestsManager.hpp"

using Borit::Controller::Rate::Rate;

class RatingPrompt : public RewardSceneFixture {
protected:
    void SetUp() override
    {
        RewardSceneFixture::SetUp();
        // The address is still recorded for LastOpenedUrl while opening is off. The switch is
        // global to App, so TearDown turns it back on for later tests.
        engine::App::SetOpenUrlEnabled(false);
        FinishDailyCalendar(); // only the prompt is offered
    }
    void TearDown() override
    {
        engine::App::SetOpenUrlEnabled(true);
        RewardSceneFixture::TearDown();
    }
    // Back from a puzzle at this level number.
    void BackFromPuzzle(int levelNumber)
    {
        Launch("2026-03-10T10:00:00", levelNumber);
        // A prefix: accepting appends the app's own id to it. It is set after Launch, on the Rate
        // instance that belongs to the new scene.
        Rate::Instance()->storePage = "https://cafebazaar.ir/app/";
        GameManager::Instance()->ShowPanels(true);
    }
};

TEST_F(RatingPrompt, OfferedASecondAfterEveryFifthLevel)
{
    // The level number is the one to play next, so 6 means five are done and 11 means ten. Level 1
    // has none done and gets no prompt. The looks at 0.9 and 1.1 seconds bracket the one second
    // delay.
    for (const auto& [level, offered] : {std::pair{1, false}, {6, true}, {7, false}, {11, true}, {15, false}}) {
        BackFromPuzzle(level);
        Seconds(0.9);
        EXPECT_FALSE(Rate::Instance()->IsShown()) << level;
        Seconds(0.2);
        EXPECT_EQ(Rate::Instance()->IsShown(), offered) << level;
    }
}

TEST_F(RatingPrompt, RatingOpensTheStorePageOnceAndForAll)
{
    BackFromPuzzle(6);
    Seconds(1.2);
    EXPECT_FALSE(GameManager::Instance()->canClickButtons);
    Tap("RateAcceptButton");
    EXPECT_EQ(engine::App::LastOpenedUrl(), "https://cafebazaar.ir/app/ir.zelvo.zolan");
    EXPECT_TRUE(Rate::IsRated());
    EXPECT_FALSE(Rate::Instance()->IsShown());
    EXPECT_TRUE(GameManager::Instance()->canClickButtons);
    // Level 11 would bring the prompt by the fifth level rule, so its absence here comes from the
    // rated mark.
    BackFromPuzzle(11);
    Seconds(1.2);
    EXPECT_FALSE(Rate::Instance()->IsShown());
}

TEST_F(RatingPrompt, AStorePageThatDoesNotOpenIsNotCountedAsRated)
{
    for (const char* page : {"", "bazaar://details?id="}) {
        BackFromPuzzle(6);
        // Replaces the page that BackFromPuzzle has just set, before the prompt is due.
        Rate::Instance()->storePage = page;
        Seconds(1.2);
        engine::Log::Capture log;
        Tap("RateAcceptButton");
        EXPECT_EQ(log.Count("bazaar or myket nasb nist!"), 1u) << page;
        EXPECT_FALSE(Rate::IsRated()) << page;
        EXPECT_FALSE(Rate::Instance()->IsShown()) << page;
    }
}

TEST_F(RatingPrompt, CancelBringsItBackFiveLevelsLater)
{
    BackFromPuzzle(6);
    Seconds(1.2);
    Tap("RateCancelButton");
    EXPECT_FALSE(Rate::IsRated());
    EXPECT_FALSE(Rate::Instance()->IsShown());
    BackFromPuzzle(11);
    Seconds(1.2);
    EXPECT_TRUE(Rate::Instance()->IsShown());
}

TEST_F(RatingPrompt, WaitsForAnOpenPanelToClose)
{
    BackFromPuzzle(6);
    Tap("HintGenagatorButton");
    // The delay runs out while the hint panel is open. The prompt is held back, not dropped, and
    // comes once the panel closes.
    Seconds(1.2);
    EXPECT_FALSE(Rate::Instance()->IsShown());
    Tap("HintGenagatorCloseButton");
    EXPECT_TRUE(Rate::Instance()->IsShown());
}

// The prompt shown and cancelled before its animator ever moved (within a frame, as a fast
// tap can) leaves nothing on screen to take the presses: the house answers again.
TEST_F(RatingPrompt, ShownAndCancelledWithinAFrameLeavesNoVeilBehind)
{
    engine::Preferences::SetInt("EventIndexIndex", 4); // at the first job: the house is the player's
    BackFromPuzzle(7);                                 // no prompt of its own on the way
    Seconds(1.5);
    Rate& rate = *Rate::Instance();
    rate.ShowUI();
    // Clicked directly, with no frames run since ShowUI, so the animator has had no update between
    // the show and the cancel.
    rate.cancle_btn->Click();
    Seconds(0.5);
    EXPECT_FALSE(rate.panel->Object().ActiveSelf());
    EXPECT_TRUE(GameManager::Instance()->canClickButtons);
    Tap("QuestsButton");
    EXPECT_TRUE(QuestsManager::Instance()->IsShown()) << "the quest panel opened";
}
