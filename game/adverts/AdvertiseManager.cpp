#include "game/adverts/AdvertiseManager.hpp"

#include "game/adverts/AdNetwork.hpp"
#include "game/persistence/SaveLoadHandler.hpp"
#include "game/ui/ShowMessagesManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/settings/Settings.hpp"

using namespace engine;
using namespace ZelvoTool::Money::ADS;

namespace {
constexpr const char* kEndOfAdvertiseDate = "EndOfAdvertiseDate";
constexpr double kSecondsPerDay = 86400.0;
} // namespace

AdvertiseManager& AdvertiseManager::Create(SceneObject& host, AdNetwork& network, const Settings& settings)
{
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
    _rewardAction = [this] { ResetInterstitialTimer(); };
    _network->Configure(_appId);
    _network->PrepareRewardedAd(_rewardedId);

    _rewardedListener = std::make_shared<AdListener>();
    _rewardedListener->onError = [](AdNetwork&, const AdError& error) {
        Log::Warning("Advertise Error: " + error.placementId + " " + error.reason);
    };
    _rewardedListener->onRewardedAdLoaded = [](AdNetwork&, const std::string&) { Log::Info("Advertise Loaded"); };
    _rewardedListener->onRewardedAdClosed = [this](AdNetwork&, const AdReward& reward) {
        Log::Info("Advertise Closed");
        // A video closed before its end earns nothing, as the network's own record says.
        if (!reward.isRewarded) {
            Log::Info("Advertise closed before its end: no reward");
            if (auto* toasts = ShowMessagesManager::Instance(); toasts && !closedEarlyMessage.empty())
                toasts->ShowMessage(closedEarlyMessage, -1, true, 2, false, false);
            return;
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

void AdvertiseManager::ShowRewardedAdvertise(std::function<void()> rewardAction)
{
    if (!_network || !_network->IsLoaded(_rewardedId)) return;
    _rewardAction = std::move(rewardAction);
    const int seen = SeenAdvertiseCount() + 1;
    SetSeenAdvertiseCount(seen);
    if (seen == kDailyAdvertiseCap) SetEndOfAdvertiseDate(WallClock::Now());
    _network->Show(_rewardedId);
}

bool AdvertiseManager::CanSeenAdvertise()
{
    if (SeenAdvertiseCount() < kDailyAdvertiseCap) return true;
    const double days = WallClock::Now().SecondsSince(EndOfAdvertiseDate()) / kSecondsPerDay;
    if (days >= 1) {
        SetSeenAdvertiseCount(0);
        return true;
    }
    return false;
}

void AdvertiseManager::ShowInterstitialAdvertise()
{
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
        if (--_interstitialCurrentTime <= 0) {
            ShowInterstitialAdvertise();
            co_return;
        }
    }
}

void AdvertiseManager::ResetInterstitialTimer()
{
    _interstitialCurrentTime = _interstitialMaxTime;
}
