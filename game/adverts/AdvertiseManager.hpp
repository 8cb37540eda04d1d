#pragma once

#include "game/common/Singleton.hpp"

#include "engine/core/WallClock.hpp"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class SceneObject;
class Settings;
} // namespace engine

namespace ZelvoTool::Money::ADS {
class AdNetwork;
struct AdListener;
} // namespace ZelvoTool::Money::ADS

// The game's one way to adverts: a rewarded video whose reward runs when it closes, an
// interstitial, and the daily cap of rewarded videos.
class AdvertiseManager : public ZelvoTool::Helper::Singleton<AdvertiseManager> {
public:
    static constexpr int kDailyAdvertiseCap = 10;

    // Told to the player when a rewarded video is closed before its end (and pays nothing),
    // and when a caller asks for one while none is loaded.
    std::string closedEarlyMessage;
    std::string noneToShowMessage;

    // Adds the manager to the object. The application and placement ids are the settings
    // "ad_app_id", "ad_rewarded_id", "ad_interstitial_id" and "ad_native_id". The network
    // must outlive the manager; it is set up when the manager first runs.
    static AdvertiseManager& Create(engine::SceneObject& host, ZelvoTool::Money::ADS::AdNetwork& network,
                                    const engine::Settings& settings);

    // Shows a rewarded video when one is loaded and says so; rewardAction runs when it
    // closes after being watched to its end, and only then is one of the day's videos used.
    // notRewarded runs when it closes before its end or cannot play. With none loaded the
    // player is told so and nothing runs. Does not consult the cap: callers ask
    // CanSeenAdvertise first.
    bool ShowRewardedAdvertise(std::function<void()> rewardAction, std::function<void()> notRewarded = {});
    // A rewarded video is on screen now.
    bool IsRewardedPending() const { return _rewardedPending; }
    // Whether a rewarded video is loaded, so ShowRewardedAdvertise would show one now.
    bool IsRewardedReady() const;
    // Whether today's cap still allows a rewarded video; a day after the cap was reached
    // the count starts over. A cap date later than now (a clock set back since) is taken
    // as now: the day starts over from here, it never ends early.
    bool CanSeenAdvertise();
    void ShowInterstitialAdvertise();

    // Rewarded videos started in the current cap period, and when the cap was reached.
    static int SeenAdvertiseCount();
    static void SetSeenAdvertiseCount(int count);
    static engine::DateTime EndOfAdvertiseDate();
    static void SetEndOfAdvertiseDate(const engine::DateTime& date);

    // Counts _interstitialCurrentTime down once a second and shows the interstitial at 0.
    engine::Routine InterstitialTimer();
    void ResetInterstitialTimer();
    int InterstitialCurrentTime() const { return _interstitialCurrentTime; }

    void Start() override;

private:
    void EndWithoutReward();
    static void Tell(const std::string& message);

    ZelvoTool::Money::ADS::AdNetwork* _network = nullptr;
    std::string _appId;
    std::string _rewardedId;
    std::string _interstitialId;
    std::string _nativeId;
    std::shared_ptr<ZelvoTool::Money::ADS::AdListener> _rewardedListener;
    std::shared_ptr<ZelvoTool::Money::ADS::AdListener> _InterstitialsListener;
    std::function<void()> _rewardAction;
    std::function<void()> _notRewarded;
    bool _rewardedPending = false;
    int _interstitialMaxTime = 180;
    int _interstitialCurrentTime = 0;
};
