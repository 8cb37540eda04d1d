/*
 * Starts the game at chosen dates and checks the Nowruz calendar through its button, badge, panel,
 * coin count and saved marks. A test drives the scene with Launch and Tap, then reads the result
 * from the event manager and from Preferences. What one Launch saves is there for the next one in
 * the same test, so two launches on different dates play out a return on a later day or in another
 * year.
 */
#include "tests/game/rewards/RewardSceneFixture.hpp"

#include "game/rewards/kit/DailyRewardItem.hpp"
#include "game/rewards/new-year/NewYearEventManager.hpp"
#include "game/ui/MessageBoxManager.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/platform/Preferences.hpp"

using CurrencyName = SpecialData::CurrencyName;

// The shipped calendar: thirteen days from Nowruz (21 March in 2026 and 2027).
class NewYear : public RewardSceneFixture {
protected:
    NewYearEventManager& Event() { return *NewYearEventManager::Instance(); }
    bool BadgeShown() { return Event().badge->ActiveSelf(); }
};

TEST_F(NewYear, TheButtonShowsInsideTheWindowOnly)
{
    // Thirteen days counted from 21 March end with 2 April (21 + 12 days), so 23:00 that evening
    // is still inside and 00:30 on the 3rd is outside. The last row shows the window coming round
    // again the next year.
    for (const auto& [now, shown] : {std::pair{"2026-03-20T23:00:00", false},
                                     {"2026-03-21T10:00:00", true},
                                     {"2026-04-02T23:00:00", true},
                                     {"2026-04-03T00:30:00", false},
                                     {"2026-04-05T10:00:00", false},
                                     {"2027-03-21T00:10:00", true}}) {
        Launch(now, 1);
        EXPECT_EQ(Shown("NewYearEventButton"), shown) << now;
    }
}

TEST_F(NewYear, ADaysGiftIsTakenOnceAndTheBadgeShowsOnceADay)
{
    Launch("2026-03-21T10:00:00", 1);
    EXPECT_TRUE(BadgeShown());
    Tap("NewYearEventButton");
    ASSERT_TRUE(Event().IsShown());
    // Taken before the first tap, so both later checks measure from the same base: 30 coins after
    // one tap, and still 30 after two.
    const std::uint32_t coins = Count(CurrencyName::Coin);
    Tap("NewYearEventTakeButton", 4.5);
    EXPECT_EQ(Count(CurrencyName::Coin), coins + 30);
    EXPECT_TRUE(Event().IsShown()) << "the panel stays open";
    Tap("NewYearEventTakeButton");
    EXPECT_TRUE(MessageBoxManager::Instance()->IsShown());
    EXPECT_EQ(Count(CurrencyName::Coin), coins + 30);
    // Its own keys: the daily calendar's first day is untouched.
    EXPECT_EQ(engine::Preferences::GetInt("IsWithdrawed_Nowruz2026_0", 0), 1);
    EXPECT_EQ(engine::Preferences::GetInt("IsWithdrawed_0", 0), 0);

    Launch("2026-03-21T18:00:00", 1);
    EXPECT_FALSE(BadgeShown()) << "once a day";
    Launch("2026-03-23T09:00:00", 1);
    EXPECT_TRUE(BadgeShown());
    Tap("NewYearEventButton");
    const auto& items = Event()._newYearEventItems;
    // Items are indexed by day from 0. The player came on the 21st and again on the 23rd, so 0 is
    // taken, 1 was missed, 2 is today's and 3 is still ahead.
    EXPECT_TRUE(items[0]->receivedMark->ActiveSelf());
    EXPECT_TRUE(items[1]->notReceivedMark->ActiveSelf()) << "a missed day stays missed";
    EXPECT_TRUE(items[2]->itemController->GetBool("CanShine"));
    EXPECT_TRUE(items[3]->fadeMark->ActiveSelf());
}

TEST_F(NewYear, EachYearStartsAfresh)
{
    // Day 0 of 2026 is marked as taken by hand. The year is part of the key, so the mark must not
    // block day 0 of 2027.
    engine::Preferences::SetInt("IsWithdrawed_Nowruz2026_0", 1);
    Launch("2027-03-21T10:00:00", 1);
    Tap("NewYearEventButton");
    const std::uint32_t coins = Count(CurrencyName::Coin);
    Tap("NewYearEventTakeButton", 4.5);
    EXPECT_EQ(Count(CurrencyName::Coin), coins + 30);
}

TEST_F(NewYear, TheWindowIsCheckedAgainOnTheWayBackFromAPuzzle)
{
    Launch("2026-04-02T23:59:00", 1);
    ASSERT_TRUE(Shown("NewYearEventButton"));
    Tap("StartGamePlayButton", 1.5);
    // Two minutes carry the clock from 23:59 on the last day past midnight, while the puzzle is
    // open.
    engine::WallClock::Advance(120);
    Tap("BackButton", 1.5);
    ASSERT_NE(GameManager::Instance()->gameStatus, GameStatus::GamePlay) << "back in the story half";
    EXPECT_FALSE(Shown("NewYearEventButton"));
}

// Next Nowruz's gifts taken with the clock a year ahead: back on this year's dates, this
// year's calendar pays nothing more.
TEST_F(NewYear, AClockSetBackFromALaterSeasonFindsNoEarlierOne)
{
    Launch("2027-03-21T10:00:00", 1);
    Tap("NewYearEventButton");
    Tap("NewYearEventTakeButton", 4.5);
    ASSERT_EQ(engine::Preferences::GetInt("IsWithdrawed_Nowruz2027_0", 0), 1);
    Launch("2026-03-21T10:00:00", 1);
    EXPECT_FALSE(Shown("NewYearEventButton"));
    const std::uint32_t coins = Count(CurrencyName::Coin);
    // With the button hidden the taps are skipped. Should it show after all, they run, and the
    // checks below catch any coins paid.
    if (Shown("NewYearEventButton")) {
        Tap("NewYearEventButton");
        Tap("NewYearEventTakeButton", 4.5);
    }
    EXPECT_EQ(Count(CurrencyName::Coin), coins);
    EXPECT_EQ(engine::Preferences::GetInt("IsWithdrawed_Nowruz2026_0", 0), 0);
}

// A fresh install on a Nowruz day: the tutorial comes first, the calendar after it.
TEST_F(NewYear, OnAFreshInstallTheTutorialComesBeforeTheCalendar)
{
    engine::Preferences::SetInt("Tutorial", 0);
    Launch("2026-03-21T10:00:00", 1);
    Seconds(1.5);
    ASSERT_TRUE(GameManager::Instance()->isInTutorial) << "the hand is on the start button";
    EXPECT_FALSE(Shown("NewYearEventButton"));
    engine::Preferences::SetInt("Tutorial", 4);
    Launch("2026-03-21T10:05:00", 1);
    EXPECT_TRUE(Shown("NewYearEventButton"));
}
