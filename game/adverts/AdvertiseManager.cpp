/*
 * Connects the game to the ad network: rewarded videos with a daily cap, and interstitials shown
 * by a timer. Create stores the network and the placement ids, and Start prepares both placements
 * and registers the listeners. ShowRewardedAdvertise keeps the caller's two callbacks until the
 * network reports a close or an error, which decides the one to run. The count of videos seen and
 * the time the cap was reached are saved, and CanSeenAdvertise reads them to open the next day's
 * allowance.
 */
#include "game/adverts/AdvertiseManager.hpp"

#include "game/adverts/AdNetwork.hpp"
#include "game/persistence/ClockStamp.hpp"
#include "game/persistence/SaveLoadHandler.hpp"
#include "game/ui/ShowMessagesManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/settings/Settings.hpp"

#include <utility>

using namespace engine;
using namespace ZelvoTool::Money::ADS;

namespace {
constexpr const char* kEndOfAdvertiseDate = "EndOfAdvertiseDate";
constexpr double kSecondsPerDay = 86400.0;
} // namespace

AdvertiseManager& AdvertiseManager::Create(SceneObject& host, AdNetwork& network, const Settings& settings)
{
    // Start works with the network and ids stored here, and uses the network without a null check.
    auto& manager = host.AddComponent<AdvertiseManager>();
    manager._network = &network;
    manager._appId = settings.GetString("ad_app_id");
    manager._rewardedId = settings.GetString("ad_rewarded_id");
    manager._interstitialId = settings.GetString("ad_interstitial_id");
    manager._nativeId = settings.GetString("ad_native_id");
    return manager;
}

void AdvertiseManager::Start()
{
    // Stands in until the first ShowRewardedAdvertise puts the caller's action in its place.
    _rewardAction = [this] { ResetInterstitialTimer(); };
    _network->Configure(_appId);
    _network->PrepareRewardedAd(_rewardedId);

    // The network holds listeners weakly, so this member keeps the callbacks alive, and they end
    // with the manager whose this pointer they capture.
    _rewardedListener = std::make_shared<AdListener>();
    _rewardedListener->onError = [this](AdNetwork&, const AdError& error) {
        Log::Warning("Advertise Error: " + error.placementId + " " + error.reason);
        // A video asked for that cannot play ends its caller's wait.
        if (_rewardedPending && error.placementId == _rewardedId) EndWithoutReward();
    };
    _rewardedListener->onRewardedAdLoaded = [](AdNetwork&, const std::string&) { Log::Info("Advertise Loaded"); };
    _rewardedListener->onRewardedAdClosed = [this](AdNetwork&, const AdReward& reward) {
        Log::Info("Advertise Closed");
        // A video closed before its end earns nothing, as the network's own record says.
        if (!reward.isRewarded) {
            Log::Info("Advertise closed before its end: no reward");
            Tell(closedEarlyMessage);
            EndWithoutReward();
            return;
        }
        // The wait ends before the reward runs. The network loads the next video right after this
        // event, and a failure of that load must not call notRewarded for a video already earned.
        _rewardedPending = false;
        _notRewarded = nullptr;
        // Only a video watched to its end uses one of the day's.
        const int seen = SeenAdvertiseCount() + 1;
        SetSeenAdvertiseCount(seen);
        // Only the video that reaches the cap stamps the time; a count beyond it leaves the stamp
        // where it was.
        if (seen == kDailyAdvertiseCap) {
            ClockStamp end = ClockStamp::Load(kEndOfAdvertiseDate);
            end.Restart(WallClock::Now());
            end.Save(kEndOfAdvertiseDate);
        }
        if (_rewardAction) _rewardAction();
    };
    _network->AddListener(_rewardedListener);

    _network->PrepareInterstitialAd(_interstitialId);
    _InterstitialsListener = std::make_shared<AdListener>();
    _InterstitialsListener->onError = [](AdNetwork&, const AdError& error) {
        Log::Warning("Advertise Error: " + error.placementId + " " + error.reason);
    };
    _InterstitialsListener->onInterstitialAdLoaded = [](AdNetwork&, const std::string&) { Log::Info("Advertise Loaded"); };
    _network->AddListener(_InterstitialsListener);
}

bool AdvertiseManager::IsRewardedReady() const
{
    return _network && _network->IsLoaded(_rewardedId);
}

// True means the request went to the network, not that a reward will follow. On false neither
// callback is kept or run.
bool AdvertiseManager::ShowRewardedAdvertise(std::function<void()> rewardAction, std::function<void()> notRewarded)
{
    if (!_network || !_network->IsLoaded(_rewardedId)) {
        Tell(noneToShowMessage);
        return false;
    }
    // A second request while one plays replaces what the first would have done.
    _rewardAction = std::move(rewardAction);
    _notRewarded = std::move(notRewarded);
    // Set before Show, which can report an error during the call, for instance when another advert
    // is on screen; onError ends the wait only if this is already true.
    _rewardedPending = true;
    _network->Show(_rewardedId);
    return true;
}

void AdvertiseManager::EndWithoutReward()
{
    _rewardedPending = false;
    // Taken out before it is called, so it runs once, and a callback that asks for another video
    // does not have its new request wiped.
    if (auto notRewarded = std::exchange(_notRewarded, nullptr)) notRewarded();
}

void AdvertiseManager::Tell(const std::string& message)
{
    // Without a message manager, or with an empty text, nothing is shown.
    if (auto* toasts = ShowMessagesManager::Instance(); toasts && !message.empty())
        toasts->ShowMessage(message, -1, true, 2, false, false);
}

// Answers whether another rewarded video is allowed, and resets the count once a day has passed
// since the cap, so asking can change the saved state.
bool AdvertiseManager::CanSeenAdvertise()
{
    if (SeenAdvertiseCount() < kDailyAdvertiseCap) return true;
    // By the clock rule of ClockStamp: a cap reached later than now counts from now.
    const DateTime now = WallClock::Now();
    ClockStamp end = ClockStamp::Load(kEndOfAdvertiseDate);
    const DateTime from = end.From(now);
    // Days are spans of 24 hours, not calendar dates. A cap reached 12 hours ago gives 43200 /
    // 86400 = 0.5 and is refused; 30 hours ago gives 1.25, which restarts the stamp and sets the
    // count to 0.
    const double days = now.SecondsSince(from) / kSecondsPerDay;
    if (days >= 1) end.Restart(now, now.SecondsSince(from));
    // Saved on a refusal too, so a stamp that From has moved to now keeps its new start.
    end.Save(kEndOfAdvertiseDate);
    if (days < 1) return false;
    SetSeenAdvertiseCount(0);
    return true;
}

void AdvertiseManager::ShowInterstitialAdvertise()
{
    // Asking first keeps a timer that runs out with nothing loaded from raising a network error.
    if (_network && _network->IsLoaded(_interstitialId)) _network->Show(_interstitialId);
}

int AdvertiseManager::SeenAdvertiseCount()
{
    return SaveLoadHandler::GetSeenAdvertiseCount();
}

void AdvertiseManager::SetSeenAdvertiseCount(int count)
{
    SaveLoadHandler::SetSeenAdvertiseCount(count);
}

DateTime AdvertiseManager::EndOfAdvertiseDate()
{
    return SaveLoadHandler::GetDate(kEndOfAdvertiseDate);
}

void AdvertiseManager::SetEndOfAdvertiseDate(const DateTime& date)
{
    SaveLoadHandler::SetDate(kEndOfAdvertiseDate, date);
}

Routine AdvertiseManager::InterstitialTimer()
{
    for (;;) {
        co_await WaitSeconds(1.0);
        // Counts down before testing: a start value of 3 shows the advert after the third wait.
        // The routine then ends, whether or not an advert was ready.
        if (--_interstitialCurrentTime <= 0) {
            ShowInterstitialAdvertise();
            co_return;
        }
    }
}

void AdvertiseManager::ResetInterstitialTimer()
{
    // Sets only the counter, which a running InterstitialTimer picks up at its next step.
    _interstitialCurrentTime = _interstitialMaxTime;
}
