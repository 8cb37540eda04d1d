/*
 * Plays rewarded and interstitial adverts through the manager, over two networks. With the
 * scripted one a test closes each video by hand and says whether it was watched to its end; the
 * desktop one plays on an overlay and ends by itself or by its close button. The manager turns
 * each close into a paid or unpaid action and counts the paid ones towards a daily cap. That count
 * and the cap's date are read through static calls, and time moves only as a test advances it, so
 * the expected dates and countdowns are exact.
 */
#include "tests/support/MessageSceneFixture.hpp"

#include "game/adverts/AdOverlay.hpp"
#include "game/adverts/AdvertiseManager.hpp"
#include "game/adverts/DesktopAdNetwork.hpp"
#include "game/adverts/ScriptedAdNetwork.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/settings/Settings.hpp"
#include "engine/ui/Button.hpp"

using namespace engine;
using namespace ZelvoTool::Money::ADS;

namespace {

// Each scripted test starts at this moment, so a cap date can be compared with it to the second.
const DateTime kMorning{2024, 3, 20, 9, 30, 0};

// The two placement names come back in the tests as the keys for IsLoaded and for the list of
// shown adverts.
Settings AdSettings()
{
    Settings settings;
    settings.Set("ad_app_id", "0e9b2a3c-1111-4222-8333-944455556666");
    settings.Set("ad_rewarded_id", "rewarded-placement");
    settings.Set("ad_interstitial_id", "interstitial-placement");
    return settings;
}

class Advertise : public MessageSceneFixture {
protected:
    Advertise()
    {
        // The clock is fixed before the manager exists, so no date it takes can come from the real
        // clock. The frame after its creation runs before any test body.
        WallClock::SetFixed(kMorning);
        manager = &AdvertiseManager::Create(world->CreateObject("Advertise"), network, AdSettings());
        Frame();
    }

    // Shows a video and closes it at once as watched to its end, with no time passing between.
    // What the show returns is ignored, so a test that wants to know whether a video was shown
    // calls the manager itself.
    void Watch(std::function<void()> reward = [] {})
    {
        manager->ShowRewardedAdvertise(std::move(reward));
        network.Close(true);
    }

    ScriptedAdNetwork network;
    AdvertiseManager* manager = nullptr;
};

TEST_F(Advertise, SetsUpTheNetworkFromTheSettings)
{
    EXPECT_EQ(network.AppId(), "0e9b2a3c-1111-4222-8333-944455556666");
    EXPECT_TRUE(network.IsLoaded("rewarded-placement"));
    EXPECT_TRUE(network.IsLoaded("interstitial-placement"));
}

TEST_F(Advertise, NineVideosKeepTheCapOpenAndTheTenthClosesItForADay)
{
    // Nine videos fall at 9:30:00 and the tenth at 9:31:00, so the date expected below can only be
    // that of the video that closed the cap, not of the first one.
    for (int i = 0; i < 9; ++i) Watch();
    EXPECT_TRUE(manager->CanSeenAdvertise());
    WallClock::Advance(60);
    Watch();
    EXPECT_EQ(AdvertiseManager::SeenAdvertiseCount(), 10);
    EXPECT_EQ(AdvertiseManager::EndOfAdvertiseDate(), kMorning.AddSeconds(60));
    EXPECT_FALSE(manager->CanSeenAdvertise());

    // The day is counted from the tenth video: 86399 seconds later the cap is still closed, and at
    // 86400 exactly it opens with the count back at 0.
    WallClock::Advance(86400 - 1);
    EXPECT_FALSE(manager->CanSeenAdvertise());
    WallClock::Advance(1);
    EXPECT_TRUE(manager->CanSeenAdvertise());
    EXPECT_EQ(AdvertiseManager::SeenAdvertiseCount(), 0);
}

TEST_F(Advertise, VideosPastTheCapDoNotMoveItsDate)
{
    // All ten are watched at 9:30:00, which sets the date. The eleventh comes at 10:30:00 and
    // raises the count to 11; if it moved the date too, each further video would put off the
    // reopening.
    for (int i = 0; i < 10; ++i) Watch();
    WallClock::Advance(3600);
    Watch(); // the spinner shows videos without asking
    EXPECT_EQ(AdvertiseManager::SeenAdvertiseCount(), 11);
    EXPECT_EQ(AdvertiseManager::EndOfAdvertiseDate(), kMorning);
}

TEST_F(Advertise, TheRewardRunsOnlyWhenTheVideoClosesAfterItsEnd)
{
    int rewards = 0;
    manager->ShowRewardedAdvertise([&] { ++rewards; });
    ASSERT_EQ(network.shown.size(), 1u);
    // Half a minute passing pays nothing by itself: with this network only Close ends a video.
    Advance(30);
    EXPECT_EQ(rewards, 0);
    network.Close(false); // closed early: nothing is paid
    EXPECT_EQ(rewards, 0);
    manager->ShowRewardedAdvertise([&] { ++rewards; });
    ASSERT_EQ(network.shown.size(), 2u);
    network.Close(true);
    EXPECT_EQ(rewards, 1);
}

// Only a video watched to its end uses one of the day's: ten closed early leave the cap open,
// and each tells its caller it paid nothing.
TEST_F(Advertise, VideosClosedEarlyUseNoneOfTheDaysAndTellTheirCaller)
{
    int rewards = 0, unpaid = 0;
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(manager->ShowRewardedAdvertise([&] { ++rewards; }, [&] { ++unpaid; }));
        EXPECT_TRUE(manager->IsRewardedPending());
        network.Close(false);
        EXPECT_FALSE(manager->IsRewardedPending());
    }
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(unpaid, 10);
    EXPECT_EQ(AdvertiseManager::SeenAdvertiseCount(), 0);
    EXPECT_TRUE(manager->CanSeenAdvertise());
}

// A cap reached on a clock set a day ahead, then put right: the day starts over from now,
// it is neither frozen until the wrong date nor over early.
TEST_F(Advertise, ACapDateLaterThanNowCountsFromNow)
{
    // Left at three days ahead, the date would keep the cap closed until the fourth day. Asking
    // brings it back to now, which is why the question comes before the date is read.
    AdvertiseManager::SetSeenAdvertiseCount(10);
    AdvertiseManager::SetEndOfAdvertiseDate(kMorning.AddSeconds(3 * 86400));
    EXPECT_FALSE(manager->CanSeenAdvertise());
    EXPECT_EQ(AdvertiseManager::EndOfAdvertiseDate(), kMorning);
    WallClock::Advance(86400);
    EXPECT_TRUE(manager->CanSeenAdvertise());
}

TEST_F(Advertise, TheLatestOfTwoRewardActionsWins)
{
    std::string paid;
    manager->ShowRewardedAdvertise([&] { paid += "first"; });
    manager->ShowRewardedAdvertise([&] { paid += "second"; });
    // Two shows are answered by a single close, and the second action has replaced the first
    // instead of joining it; otherwise the text would be "firstsecond".
    network.Close(true);
    EXPECT_EQ(paid, "second");
}

TEST_F(Advertise, NoFillShowsNothingCountsNothingAndPaysNothing)
{
    Log::Capture log;
    // Turned off only after the first advert was loaded, so Watch still has one to show. The load
    // that follows it is the one that fails and is logged.
    network.fill = false;
    Watch(); // the placement loads its next ad, and finds none
    EXPECT_TRUE(log.Contains("Advertise Error"));
    const int seen = AdvertiseManager::SeenAdvertiseCount();

    int rewards = 0;
    EXPECT_FALSE(manager->ShowRewardedAdvertise([&] { ++rewards; }));
    // A close after the refused show proves that the refused action was not kept for a later
    // video.
    network.Close(true);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(AdvertiseManager::SeenAdvertiseCount(), seen);
    EXPECT_EQ(network.shown.size(), 1u);
}

TEST_F(Advertise, TheInterstitialShowsWhenTheCountdownRunsOut)
{
    manager->ResetInterstitialTimer();
    manager->StartRoutine(manager->InterstitialTimer());
    // From 180 seconds, 179.5 leave half a second, which the counter still reports as 1. One more
    // second passes zero and the advert shows.
    Advance(179.5);
    EXPECT_EQ(manager->InterstitialCurrentTime(), 1);
    EXPECT_TRUE(network.shown.empty());
    Advance(1);
    ASSERT_EQ(network.shown.size(), 1u);
    EXPECT_EQ(network.shown[0], "interstitial-placement");
}

TEST_F(Advertise, AClosedVideoResetsTheInterstitialCountdownBeforeAnyRewardIsGiven)
{
    // Until a caller gives its own, the reward action is the countdown reset.
    network.Show("rewarded-placement");
    network.Close(true);
    EXPECT_EQ(manager->InterstitialCurrentTime(), 180);
}

// The desktop network, as a headless run has it: adverts play on the overlay and close
// themselves at their end.
class DesktopAdvertise : public MessageSceneFixture {
protected:
    // Called by each test and not by the constructor, because a test picks whether the network has
    // adverts. The second and a half at the end gives the first adverts time to load.
    void Start(bool noFill)
    {
        DesktopAdNetwork::Options options;
        options.headless = true;
        options.noFill = noFill;
        network = &DesktopAdNetwork::Build(*world, &animations, options);
        manager = &AdvertiseManager::Create(world->CreateObject("Advertise"), *network, AdSettings());
        listener = std::make_shared<AdListener>();
        // Keeps what the network itself reports at each close, apart from what the manager pays,
        // so a test can check both.
        listener->onRewardedAdClosed = [this](AdNetwork&, const AdReward& reward) { rewards.push_back(reward); };
        network->AddListener(listener);
        Advance(1.5);
    }

    DesktopAdNetwork* network = nullptr;
    AdvertiseManager* manager = nullptr;
    std::shared_ptr<AdListener> listener;
    std::vector<AdReward> rewards;
};

TEST_F(DesktopAdvertise, AVideoPlaysOnTheOverlayAndClosesItselfAtItsEnd)
{
    Start(false);
    int paid = 0;
    manager->ShowRewardedAdvertise([&] { ++paid; });
    // The video's end lies between these two checks: still playing after 14 seconds, closed and
    // paid after 15.5.
    Advance(14);
    EXPECT_TRUE(network->Overlay().IsPlaying());
    EXPECT_EQ(paid, 0);
    Advance(1.5);
    EXPECT_FALSE(network->Overlay().IsPlaying());
    EXPECT_EQ(paid, 1);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_TRUE(rewards[0].isRewarded);
    EXPECT_EQ(rewards[0].placementId, "rewarded-placement");
    // The next video loads by itself.
    Advance(1.5);
    EXPECT_TRUE(network->IsLoaded("rewarded-placement"));
}

TEST_F(DesktopAdvertise, TheCloseButtonEndsAVideoEarlyWithoutTheRewardMark)
{
    Start(false);
    int paid = 0;
    manager->ShowRewardedAdvertise([&] { ++paid; });
    Advance(3);
    auto* close = network->Overlay().Object().Find("CloseButton")->GetComponent<Button>();
    // Three seconds in, well before the end, so the listener hears of one close whose mark is
    // false.
    Tap(*close);
    EXPECT_EQ(paid, 0);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_FALSE(rewards[0].isRewarded);
}

TEST_F(DesktopAdvertise, WithNoFillNothingLoadsAndNothingIsPaid)
{
    // The capture has to be there before Start, since the loads fail and are logged while Start
    // runs.
    Log::Capture log;
    Start(true);
    EXPECT_TRUE(log.Contains("Advertise Error"));
    int paid = 0;
    manager->ShowRewardedAdvertise([&] { ++paid; });
    // Longer than a whole video takes in the tests above, so one that had played would have paid
    // by now.
    Advance(20);
    EXPECT_FALSE(network->Overlay().IsPlaying());
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(AdvertiseManager::SeenAdvertiseCount(), 0);
}

TEST_F(DesktopAdvertise, TheOverlayLooksFinished)
{
    Start(false);
    manager->ShowRewardedAdvertise([] {});
    Advance(4);
    Screenshot("zolan_advert_overlay");
    // The sunny card fills the middle of the screen.
    const Color card = Pixel(270, 300);
    // Lower bounds and not an exact colour, so small changes in shading pass while a dark or empty
    // screen does not.
    EXPECT_GT(card.r, 200);
    EXPECT_GT(card.g, 120);
}

} // namespace
