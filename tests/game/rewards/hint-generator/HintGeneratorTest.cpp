/*
 * Checks how a machine that makes one hint an hour, up to three, catches up on the time the game
 * was closed, and how collecting, a visit to the puzzle or a changed clock affects its next due
 * time. Where a test needs a certain due time, it saves it before the launch, since launching
 * counts the periods passed and stores the new due time. Starts use level 1, at which the daily
 * calendar stays closed and cannot cover the machine's button.
 */
#include "tests/game/rewards/RewardSceneFixture.hpp"

#include "game/rewards/hint-generator/HintGenagatorManager.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"

using CurrencyName = SpecialData::CurrencyName;

// The shipped machine: three bulbs at most, one an hour.
class HintGenerator : public RewardSceneFixture {
protected:
    HintGenagatorManager& Machine() { return *HintGenagatorManager::Instance(); }
    static engine::DateTime At(const char* iso) { return *engine::DateTime::ParseIso(iso); }
};

TEST_F(HintGenerator, EveryPeriodSinceTheDueTimeCountsOnceAndOnlyOnce)
{
    // Saved state passes from row to row, so their order matters. At 11:30 the due time 11:00 has
    // passed, which adds one to the hint already waiting and moves the due time to 12:00.
    struct Case {
        const char* back; // a start at this time
        int waiting;
        const char* nextDue;
    };
    // Due at 10:00 with nothing waiting; each start follows the one before.
    const Case cases[] = {
        {"2026-03-10T09:30:00", 0, "2026-03-10T10:00:00"},
        {"2026-03-10T10:00:00", 1, "2026-03-10T11:00:00"}, // due this very second
        {"2026-03-10T11:30:00", 2, "2026-03-10T12:00:00"}, // 11:00 since
        {"2026-03-10T11:45:00", 2, "2026-03-10T12:00:00"}, // nothing new since
        {"2026-03-10T12:10:00", 3, "2026-03-10T12:00:00"}, // full: the due time rests
    };
    HintGenagatorManager::SetNextResiveDate(At("2026-03-10T10:00:00"));
    for (const Case& c : cases) {
        Launch(c.back, 1);
        EXPECT_EQ(HintGenagatorManager::CountOfGeneratedHints(), c.waiting) << c.back;
        EXPECT_EQ(HintGenagatorManager::NextResiveDate(), At(c.nextDue)) << c.back;
    }
}

TEST_F(HintGenerator, TheCatchUpCaseGivesThreeAndCollectingRestartsAWholePeriod)
{
    HintGenagatorManager::SetNextResiveDate(At("2026-03-10T10:00:00"));
    Launch("2026-03-10T12:30:00", 1);
    // 10:00, 11:00 and 12:00 have all passed by 12:30, which makes three, the full capacity.
    EXPECT_EQ(HintGenagatorManager::CountOfGeneratedHints(), 3);
    EXPECT_TRUE(world->FindObject("HintGenagatorButton")->Find("Badge")->ActiveSelf());
    Tap("HintGenagatorButton");
    ASSERT_TRUE(Machine().IsShown());
    EXPECT_TRUE(Machine().fullCapacityText->ActiveSelf());
    EXPECT_FALSE(Machine().timerTextObject->ActiveSelf());
    EXPECT_FLOAT_EQ(Machine()._progressBarImage->fillAmount, 1.0f);
    const std::uint32_t bulbs = Count(CurrencyName::Hint01);
    Tap("HintGenagatorCollectButton");
    EXPECT_EQ(Count(CurrencyName::Hint01), bulbs + 3);
    EXPECT_EQ(HintGenagatorManager::CountOfGeneratedHints(), 0);
    // The new period counts from the moment of collecting, 12:30 plus an hour, and not from the
    // rested due time, which would give 13:00.
    EXPECT_EQ(HintGenagatorManager::NextResiveDate(), At("2026-03-10T13:30:00"));
    EXPECT_NEAR(Machine().TimerSeconds(), 3600, 1);
    EXPECT_FALSE(Machine()._resiveHintButton->interactable);
    Tap("HintGenagatorCollectButton");
    EXPECT_EQ(Count(CurrencyName::Hint01), bulbs + 3) << "nothing waits";
}

TEST_F(HintGenerator, AFirstStartMakesTheFirstHintAWholePeriodLater)
{
    Launch("2026-03-10T10:00:00", 1);
    Seconds(3);
    EXPECT_EQ(HintGenagatorManager::CountOfGeneratedHints(), 0);
    EXPECT_EQ(HintGenagatorManager::NextResiveDate(), At("2026-03-10T11:00:00"));
    // 3725 = 1 * 3600 + 2 * 60 + 5.
    EXPECT_EQ(HintGenagatorManager::TimerText(3725), "01:02:05");
}

TEST_F(HintGenerator, ATripToThePuzzleDoesNotStopTheCountdown)
{
    HintGenagatorManager::SetNextResiveDate(At("2026-03-10T10:00:04"));
    Launch("2026-03-10T10:00:00", 1);
    Tap("StartGamePlayButton", 1);
    ASSERT_EQ(GameManager::Instance()->gameStatus, GameStatus::GamePlay);
    ASSERT_FALSE(Shown("HintGenagatorButton"));
    // Five seconds outlast the four between the launch time and the due time, with the machine's
    // button off the screen.
    Seconds(5);
    EXPECT_EQ(HintGenagatorManager::CountOfGeneratedHints(), 1);
}

// A clock set back a day waits one period at most, not the day as well; put right, it pays
// nothing before the due time the true clock had.
TEST_F(HintGenerator, AClockSetBackWaitsAPeriodAtMostAndPutRightPaysNothingEarly)
{
    Launch("2026-03-10T10:00:00", 1);
    ASSERT_EQ(HintGenagatorManager::NextResiveDate(), At("2026-03-10T11:00:00"));
    Launch("2026-03-09T10:00:00", 1);
    // Left alone, the old due time would be 25 hours away.
    EXPECT_EQ(HintGenagatorManager::NextResiveDate(), At("2026-03-09T11:00:00"));
    EXPECT_NEAR(Machine().TimerSeconds(), 3600, 1);
    // Measured against the due time of 9 March 11:00, this start would find enough missed hours to
    // fill the machine, yet none may count.
    Launch("2026-03-10T10:30:00", 1);
    EXPECT_EQ(HintGenagatorManager::CountOfGeneratedHints(), 0);
    EXPECT_EQ(HintGenagatorManager::NextResiveDate(), At("2026-03-10T11:00:00"));
}
