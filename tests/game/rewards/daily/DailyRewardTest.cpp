/*
 * Plays the seven-day gift calendar through restarts at chosen clock times and checks when its
 * panel opens, what a gift pays and which day comes next. Each launch fixes the clock and the
 * level before it builds the scene, and saved progress carries over from one launch to the next
 * within a test. That progress is a turn number counted from 0, a taken flag for each day and the
 * date of the last gift. Tests either play up to a state or write it themselves.
 */
#include "tests/game/rewards/RewardSceneFixture.hpp"

#include "game/rewards/daily/DailyRewardManager.hpp"
#include "game/rewards/kit/DailyRewardItem.hpp"
#include "game/ui/MessageBoxManager.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Preferences.hpp"

#include <fstream>

using CurrencyName = SpecialData::CurrencyName;

class DailyReward : public RewardSceneFixture {
protected:
    // Valid only while the scene has a calendar: with faulty data Instance() is null, so that test
    // asks Instance() itself.
    DailyRewardManager& Manager() { return *DailyRewardManager::Instance(); }
    bool DayShines(int day)
    {
        return Manager()._dailyRewardItems[static_cast<std::size_t>(day)]->itemController->GetBool("CanShine");
    }
    // Takes today's gift and waits for its icons to land.
    void Take() { Tap("DailyRewardTakeButton", 4.5); }
};

TEST_F(DailyReward, OpensOncePerNewDayFromLevelThreeAndPaysTheDayOnce)
{
    Launch("2026-03-10T10:00:00", 3);
    ASSERT_TRUE(Manager().IsShown()); // a first launch counts as a new day
    EXPECT_FALSE(GameManager::Instance()->canClickButtons);
    EXPECT_TRUE(DayShines(0));
    EXPECT_FALSE(DayShines(1));
    const std::uint32_t coins = Count(CurrencyName::Coin);
    Take();
    EXPECT_FALSE(Manager().IsShown());
    EXPECT_TRUE(GameManager::Instance()->canClickButtons);
    EXPECT_EQ(Count(CurrencyName::Coin), coins + 20);
    EXPECT_EQ(DailyRewardManager::TurnId(), 1);
    EXPECT_EQ(engine::Preferences::GetInt("IsWithdrawed_0", 0), 1);

    Launch("2026-03-10T23:50:00", 3);
    EXPECT_FALSE(Manager().IsShown()) << "the same day offers nothing more";
    // Only 14 hours after the gift but past midnight: the date decides, not a wait of 24 hours.
    Launch("2026-03-11T00:05:00", 3);
    ASSERT_TRUE(Manager().IsShown());
    EXPECT_TRUE(DayShines(1));
    EXPECT_FALSE(DayShines(0));
    const std::uint32_t hints = Count(CurrencyName::Hint01);
    Take();
    EXPECT_EQ(Count(CurrencyName::Hint01), hints + 1);
}

TEST_F(DailyReward, NeverOpensBelowLevelThree)
{
    for (const int level : {1, 2}) {
        Launch("2026-03-10T10:00:00", level);
        EXPECT_FALSE(Manager().IsShown()) << "level " << level;
    }
}

TEST_F(DailyReward, MonthAndYearEndsStartANewDay)
{
    for (const auto& [taken, back] :
         {std::pair{"2026-01-31T22:00:00", "2026-02-01T08:00:00"}, std::pair{"2026-12-31T22:00:00", "2027-01-01T08:00:00"}}) {
        Launch(taken, 3);
        // Launch has fixed the clock, so Now() is the taken time here, and the date is written
        // without taking a gift. From 31 January to 1 February the day number falls, so comparing
        // day numbers alone would miss the new day.
        DailyRewardManager::SetLastWithdrawDate(engine::WallClock::Now());
        Launch(taken, 3);
        EXPECT_FALSE(Manager().IsShown()) << taken;
        Launch(back, 3);
        EXPECT_TRUE(Manager().IsShown()) << back;
    }
}

TEST_F(DailyReward, AClockSetBackOffersNothing)
{
    Launch("2026-03-10T10:00:00", 3);
    Take();
    Launch("2026-03-08T10:00:00", 3);
    EXPECT_FALSE(Manager().IsShown());
}

TEST_F(DailyReward, ATwoGiftDayRunsTheEndActionOnceAndASecondPressSkipsNothing)
{
    SaveLoadHandler::SetTurnId(3); // day 4: a magnifier and 20 coins
    Launch("2026-03-10T10:00:00", 3);
    ASSERT_TRUE(Manager().IsShown());
    int ended = 0;
    Manager().ManageDailyReward(3, true, [&ended] { ++ended; });
    const std::uint32_t coins = Count(CurrencyName::Coin);
    const std::uint32_t magnifiers = Count(CurrencyName::Hint02);
    Manager().WithdrawButton();
    Manager().WithdrawButton(); // pressed again while the panel fades out
    Seconds(4.5);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Count(CurrencyName::Coin), coins + 20);
    EXPECT_EQ(Count(CurrencyName::Hint02), magnifiers + 1);
    EXPECT_EQ(DailyRewardManager::TurnId(), 4);
    EXPECT_EQ(engine::Preferences::GetInt("IsWithdrawed_4", 0), 0);
}

TEST_F(DailyReward, AnAlreadyTakenDayShowsTheMessageAndKeepsTheCalendar)
{
    // The day is marked as taken while the turn still points to it. The calendar then stays closed
    // by itself, so ShowUI has to open it before the press can meet a taken day.
    engine::Preferences::SetInt("IsWithdrawed_0", 1);
    engine::Preferences::SetInt("IsWithdrawed_1", 0);
    Launch("2026-03-10T10:00:00", 3);
    ASSERT_FALSE(Manager().IsShown()) << "today's gift is taken: nothing to offer";
    Manager().ShowUI();
    Manager().WithdrawButton();
    EXPECT_TRUE(MessageBoxManager::Instance()->IsShown());
    EXPECT_EQ(DailyRewardManager::TurnId(), 0);
}

TEST_F(DailyReward, AfterTheLastDayTheCalendarIsFinished)
{
    for (int day = 0; day < 7; ++day) engine::Preferences::SetInt("IsWithdrawed_" + std::to_string(day), 1);
    // Turn 7 is one past the last index, 6, and stands for a finished calendar. A request to show
    // it then runs the end action at once without opening the panel.
    SaveLoadHandler::SetTurnId(7);
    Launch("2026-03-10T10:00:00", 3);
    EXPECT_FALSE(Manager().IsShown());
    int ended = 0;
    Manager().ManageDailyReward(3, true, [&ended] { ++ended; });
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(Manager().IsShown());
}

TEST_F(DailyReward, ThePanelTakesThePointerFromTheStory)
{
    Launch("2026-03-10T10:00:00", 3);
    ASSERT_TRUE(Manager().IsShown());
    const GameStatus before = GameManager::Instance()->gameStatus;
    // Tap insists that the button is active, so an unchanged status means that the press did not
    // reach it, not that the button was gone.
    Tap("StartGamePlayButton", 1);
    EXPECT_EQ(GameManager::Instance()->gameStatus, before) << "the start button under the panel must not start the puzzle";
    EXPECT_NE(GameManager::Instance()->gameStatus, GameStatus::GamePlay);
}

TEST_F(DailyReward, FaultyDataKeepsTheCalendarClosed)
{
    std::ofstream(contentFolder / "rewards" / "daily.json") << R"({"days": [{"id": 0, "rewards": []}]})";
    // The file and the log capture must both be in place before Launch, which builds the scene and
    // reads the content.
    engine::Log::Capture log;
    Launch("2026-03-10T10:00:00", 3);
    EXPECT_EQ(DailyRewardManager::Instance(), nullptr);
    EXPECT_EQ(log.Count("daily.json: days[0]: rewards: must be a non-empty list"), 1u);
    EXPECT_TRUE(GameManager::Instance()->canClickButtons);
}

TEST_F(DailyReward, AKillWhileTheGiftFliesPaysItOnceAtTheNextStart)
{
    Launch("2026-03-10T10:00:00", 3);
    const std::uint32_t coins = Count(CurrencyName::Coin);
    Manager().WithdrawButton();
    world.reset(); // killed: no quit, the icons never land
    // Launch calls Quit, and with it Relaunch, only when a world exists; after the bare reset that
    // step has to be done by hand.
    Relaunch();
    Launch("2026-03-10T10:01:00", 3);
    EXPECT_FALSE(Manager().IsShown());
    Seconds(1);
    // The count from before the press is the base, so a lost gift would give +0 and one paid twice
    // +40.
    EXPECT_EQ(Count(CurrencyName::Coin), coins + 20);
    EXPECT_EQ(DailyRewardManager::TurnId(), 1);
}

// A gift taken with the clock three days ahead, then the clock put right: the calendar is not
// frozen until that date; the gift counts as today's and the next comes tomorrow.
TEST_F(DailyReward, AGiftTakenOnADateAheadCountsAsTodays)
{
    Launch("2026-03-13T10:00:00", 3);
    ASSERT_TRUE(Manager().IsShown());
    Take();
    Launch("2026-03-10T10:00:00", 3);
    EXPECT_FALSE(Manager().IsShown());
    // Had 13 March stayed as the date of the last gift, the next one would have waited until the
    // 14th.
    Launch("2026-03-11T09:00:00", 3);
    EXPECT_TRUE(Manager().IsShown()) << "the next day, not the day after the wrong date";
}

// A clock set back after a gift finds no new day, neither there nor back on the true date.
TEST_F(DailyReward, AClockSetBackAfterAGiftFindsNoNewDay)
{
    Launch("2026-03-10T10:00:00", 3);
    Take();
    Launch("2026-03-05T09:00:00", 3);
    EXPECT_FALSE(Manager().IsShown());
    Launch("2026-03-10T12:00:00", 3);
    EXPECT_FALSE(Manager().IsShown()) << "back to the true date: still the day of the last gift";
    Launch("2026-03-11T08:00:00", 3);
    EXPECT_TRUE(Manager().IsShown());
}
