/*
 * Tests the lucky wheel in three layers: the weighted draw on its own, the timer that catches up
 * on the wall clock, and the whole spinner in the story scene. In the scene a free spin leads to a
 * spin paid for with an advert, then to a countdown of six hours from the free spin, after which
 * the wheel is ready again. State and the timer's start are kept in Preferences, so the tests move
 * the clock between launches, or during a pause, and check that the countdown follows real time.
 */
#include "tests/game/rewards/RewardSceneFixture.hpp"

#include "game/rewards/spinner/Spiner.hpp"
#include "game/services/DesktopNotifications.hpp"
#include "game/services/NotificationManager.hpp"

#include "engine/core/Random.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/settings/Settings.hpp"

#include <array>
#include <cmath>

using namespace Borit::system::Spiner;
using Borit::Tool::Timer::TimeHelper;
using Borit::Tool::Timer::Timer;
using CurrencyName = SpecialData::CurrencyName;

namespace {

// Packages that differ in nothing but their chance, which is a weight and need not add up to 100.
std::vector<package> Prizes(std::initializer_list<int> chances)
{
    std::vector<package> prizes;
    for (const int chance : chances) prizes.push_back({"", {CurrencyName::Coin, 1}, chance, 0});
    return prizes;
}

} // namespace

// --- The draw ----------------------------------------------------------------------------

TEST(SpinerDraw, EveryPackageWinsExactlyItsChancesShare)
{
    // The chances add up to 30, so walking r from 0 to 29 visits each possible roll once and the
    // win counts must equal the weights exactly, with no randomness involved. A chance of 0 gets
    // no roll at all. When all the chances are 0 there is nothing to draw, and Draw answers -1.
    const auto prizes = Prizes({10, 0, 5, 15, 0});
    std::array<int, 5> wins{};
    for (int r = 0; r < 30; ++r) ++wins[static_cast<std::size_t>(Spiner::PackageAt(prizes, r))];
    EXPECT_EQ(wins, (std::array<int, 5>{10, 0, 5, 15, 0}));
    EXPECT_EQ(Spiner::Draw(Prizes({0, 0, 0})), -1);
}

TEST(SpinerDraw, ThirtyThousandSeededDrawsLandWithinOnePercentOfEqualShares)
{
    // A fixed seed makes the run repeatable. An equal share is 3750 of the 30000 draws, and the
    // 0.01 allowed is 300 wins either way.
    engine::Random::Seed(2026);
    const auto prizes = Prizes({10, 10, 10, 10, 10, 10, 10, 10});
    std::array<int, 8> wins{};
    constexpr int kDraws = 30000;
    for (int i = 0; i < kDraws; ++i) ++wins[static_cast<std::size_t>(Spiner::Draw(prizes))];
    for (std::size_t i = 0; i < wins.size(); ++i) EXPECT_NEAR(wins[i] / double(kDraws), 1.0 / 8, 0.01) << "prize " << i;
}

TEST(SpinerTime, CountdownTexts)
{
    // 5400 seconds are 1 h 30 min. The RTL form reverses the order of the fields, not the digits
    // inside them. The hour is not padded, and 125 seconds, being under an hour, shows no hour
    // field.
    EXPECT_EQ(TimeHelper::ConvertIntToTime(5400.0f), "1:30:00");
    EXPECT_EQ(TimeHelper::ConvertIntToTimeRTL(5400.0f), "00:30:1");
    EXPECT_EQ(TimeHelper::ConvertIntToTime(40000.0f), "11:06:40");
    EXPECT_EQ(TimeHelper::ConvertIntToTimeRTL(40000.0f), "40:06:11");
    EXPECT_EQ(TimeHelper::ConvertIntToTime(125), "02:05");
}

// --- The timer ---------------------------------------------------------------------------

class SpinerTimer : public PersistenceFixture {};

// Whole periods that have gone by are reported, and the remainder shortens the next wait: 90
// minutes are one period of 3600 s plus 1800 s, which leaves 1800 s to go. After exactly three
// hours nothing is left over, so a full period starts. A stored time ahead of the clock would mean
// a wait of more than a period, so it is held to 3600 s.
TEST_F(SpinerTimer, CatchesUpOnTheWallClockAndNeverWaitsLongerThanAPeriod)
{
    struct Case {
        const char* stored; // the text under "OldTime"
        int fired;          // periods reported at Init
        float remaining;
    };
    // Now is 12:00:00; the period is an hour.
    const Case cases[] = {
        {"", 0, 3600},                              // never fired: a period starts now
        {"\"2026-03-10T10:30:00+03:30\"", 1, 1800}, // 90 minutes ago
        {"\"2026-03-10T09:00:00+03:30\"", 3, 3600}, // exactly three periods ago
        {"not a time", 0, 3600},                    // unreadable counts as never
        {"\"2026-03-10T15:00:00+03:30\"", 0, 3600}, // a clock set back
    };
    for (const Case& c : cases) {
        engine::WallClock::SetFixed({2026, 3, 10, 12, 0, 0});
        engine::Preferences::DeleteAll(); // each case a store of its own
        // The key is "OldTime" followed by the timer's name, here "T", which is how several timers
        // can share one store.
        engine::Preferences::SetString("OldTimeT", c.stored);
        Timer timer;
        timer.name = "T";
        timer.period = 3600;
        int fired = 0;
        timer.Init([&fired](int periods) { fired += periods; });
        EXPECT_EQ(fired, c.fired) << c.stored;
        EXPECT_FLOAT_EQ(timer.timeRemind, c.remaining) << c.stored;
        // Init leaves a readable start time behind even where the store held none, so the next
        // start has something to count from.
        EXPECT_TRUE(timer.OldTime().has_value()) << c.stored;
    }
}

// --- The spinner in the story half -------------------------------------------------------

class LuckySpinner : public RewardSceneFixture {
protected:
    void SetUp() override
    {
        RewardSceneFixture::SetUp();
        settings.Set("ad_app_id", "zolan-desktop");
        settings.Set("ad_rewarded_id", "zolan-rewarded");
        engine::Settings::SetCurrent(&settings);
    }
    void TearDown() override
    {
        RewardSceneFixture::TearDown();
        // Cleared after the scene is torn down, so the scene has its settings to the end and the
        // global pointer does not outlive this fixture's member.
        engine::Settings::SetCurrent(nullptr);
    }
    bool BadgeShown() const { return world->FindObject("SpinerButton")->Find("Badge")->ActiveSelf(); }
    Spiner& Wheel() { return *world->FindComponent<Spiner>(true); }
    // Call it after a spin has drawn a prize: a negative index would turn into a huge one in the
    // cast.
    const package& Drawn() { return Wheel().packages[static_cast<std::size_t>(Wheel().DrawnIndex())]; }
    std::vector<DesktopNotifications::Scheduled> Pending()
    {
        // The cast is unchecked and relies on the desktop service being the one installed in these
        // tests.
        return static_cast<DesktopNotifications&>(NotificationManager::Instance()->Service()).Pending();
    }

    engine::Settings settings;
};

TEST_F(LuckySpinner, FreeSpinThenAnAdvertSpinThenACountdownUntilAPeriodLater)
{
    Launch("2026-03-10T10:00:00", 1);
    EXPECT_TRUE(BadgeShown());
    Tap("SpinerButton");
    ASSERT_TRUE(Wheel().show);
    EXPECT_FALSE(GameManager::Instance()->canClickButtons);

    Tap("SpinButton", 0.1);
    ASSERT_TRUE(Wheel().IsSpinning());
    // The prize is settled as soon as the wheel starts to turn, so its currency can be counted
    // before the payment arrives.
    const CurrencyName prize = Drawn().reward.currencyName;
    const std::uint32_t before = Count(prize);
    Seconds(6);
    EXPECT_FALSE(Wheel().IsSpinning());
    Seconds(3);
    EXPECT_EQ(Count(prize), before + Drawn().reward.count);
    EXPECT_EQ(Wheel().state, State::SeeFree);
    // Saved states are numbers: 1 is SeeFree, and 2, which other tests here write by hand, is
    // SeeAds.
    EXPECT_EQ(engine::Preferences::GetInt("SpinStateSpinerPanel", -1), 1);
    // The wheel stops inside the prize's slot, never on its middle.
    const float off = std::remainder(Wheel().WheelDegree() - Drawn().degree, 360.0f);
    EXPECT_TRUE((off >= 10 && off <= 22) || (off >= -23 && off <= -11)) << off;
    // The free spin schedules the reminder six hours on.
    ASSERT_EQ(Pending().size(), 1u);
    EXPECT_EQ(Pending()[0].notification.text, "گردونه شانس آماده است.");
    EXPECT_EQ(Pending()[0].notification.fireTime, (engine::DateTime{2026, 3, 10, 16, 0, 0}));

    Seconds(1);            // the advert loads
    Tap("SpinButton", 16); // the advert plays to its end, then the wheel turns
    Seconds(9);
    EXPECT_EQ(Wheel().state, State::SeeAds);
    EXPECT_EQ(Pending().size(), 1u) << "an advert spin schedules nothing";
    Tap("SpinerCloseButton");
    EXPECT_FALSE(BadgeShown());

    // One minute short of six hours after the free spin at 10:00 the wheel still asks for an
    // advert; one second past them it is ready.
    Launch("2026-03-10T15:59:00", 1);
    EXPECT_EQ(Wheel().state, State::SeeAds);
    EXPECT_TRUE(Pending().empty()) << "every start clears what was pending";
    Launch("2026-03-10T16:00:01", 1);
    EXPECT_EQ(Wheel().state, State::Ready);
    EXPECT_TRUE(BadgeShown());
}

TEST_F(LuckySpinner, ClosingMidSpinStillPaysThePrize)
{
    Launch("2026-03-10T10:00:00", 1);
    Tap("SpinerButton");
    Tap("SpinButton", 2);
    ASSERT_TRUE(Wheel().IsSpinning());
    const CurrencyName prize = Drawn().reward.currencyName;
    const std::uint32_t before = Count(prize);
    // Closed about two seconds into the spin. The prize that was already drawn is still the one
    // paid.
    Tap("SpinerCloseButton", 4);
    EXPECT_FALSE(Wheel().IsSpinning());
    EXPECT_EQ(Count(prize), before + Drawn().reward.count);
    EXPECT_EQ(Wheel().state, State::SeeFree);
}

TEST_F(LuckySpinner, AReadyStateReachedInGameIsKeptOverAQuit)
{
    engine::Preferences::SetInt("SpinStateSpinerPanel", 2);
    Launch("2026-03-10T10:00:00", 1);
    ASSERT_EQ(Wheel().state, State::SeeAds);
    // Feeds the timer more than a period directly while the wall clock stays at 10:00. The
    // relaunch at that same time can then find Ready only if the state was saved.
    Wheel().timer.Calculate(Wheel().timer.period + 1.0f);
    EXPECT_EQ(Wheel().state, State::Ready);
    Launch("2026-03-10T10:00:00", 1);
    EXPECT_EQ(Wheel().state, State::Ready);
}

TEST_F(LuckySpinner, AResumeCatchesUpOnTheWallClock)
{
    engine::Preferences::SetInt("SpinStateSpinerPanel", 2);
    Launch("2026-03-10T10:00:00", 1);
    world->SendPause(true);
    engine::WallClock::Advance(6 * 3600 + 1);
    world->SendPause(false);
    Frames(2);
    EXPECT_EQ(Wheel().state, State::Ready);
}

// A spin, the date a day back, then the true date again five minutes on: the countdown still
// runs from the spin.
TEST_F(LuckySpinner, AClockSetBackAndPutRightDoesNotEndTheCountdown)
{
    Launch("2026-03-10T10:00:00", 1);
    Tap("SpinerButton");
    Tap("SpinButton", 9);
    ASSERT_EQ(Wheel().state, State::SeeFree);
    Quit();
    // Had this start moved the stored time back to 9 March, the launch on the 10th at 10:05 would
    // see over 24 hours gone and end the countdown.
    Launch("2026-03-09T10:01:00", 1);
    EXPECT_EQ(Wheel().state, State::SeeFree);
    Quit();
    Launch("2026-03-10T10:05:00", 1);
    EXPECT_EQ(Wheel().state, State::SeeFree);
    // Five minutes of the six hours have passed: 21600 - 300 = 21300 seconds, with a minute of
    // slack.
    EXPECT_NEAR(Wheel().timer.timeRemind, 6 * 3600 - 5 * 60, 60);
    Launch("2026-03-10T16:00:30", 1);
    EXPECT_EQ(Wheel().state, State::Ready);
}
