#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ZelvoTool::Money::ADS {

class AdNetwork;

struct AdError {
    std::string placementId;
    std::string reason;
};

// What a closed rewarded video reports: isRewarded only when it was watched to the end.
struct AdReward {
    std::string placementId;
    bool isRewarded = false;
};

// Events of the ad network, for every placement; any of them may be left empty.
struct AdListener {
    std::function<void(AdNetwork& caller, const AdError& error)> onError;
    std::function<void(AdNetwork& caller, const std::string& placementId)> onRewardedAdLoaded;
    std::function<void(AdNetwork& caller, const AdReward& reward)> onRewardedAdClosed;
    std::function<void(AdNetwork& caller, const std::string& placementId)> onInterstitialAdLoaded;
};

enum class AdKind { Rewarded, Interstitial };

// The ad network the game talks to: configure with the application id, prepare
// placements, ask whether one is loaded, show it, hear its events. An ad stays loaded
// while it is on screen; its placement loads the next one by itself once it closes. Implementations decide how an ad loads and
// plays.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    void Configure(const std::string& appId);
    void PrepareRewardedAd(const std::string& placementId) { Prepare(placementId, AdKind::Rewarded); }
    void PrepareInterstitialAd(const std::string& placementId) { Prepare(placementId, AdKind::Interstitial); }
    bool IsLoaded(const std::string& placementId) const;
    // Plays the placement's loaded ad; one that is not loaded reports an error, one that
    // is already on screen stays as it is.
    void Show(const std::string& placementId);
    // Held weakly: the owner of the listener decides how long it hears.
    void AddListener(const std::shared_ptr<AdListener>& listener);

    const std::string& AppId() const { return _appId; }
    bool IsShowing() const { return !_showing.empty(); }

protected:
    // Starts loading an ad for the placement; ends in Loaded or Failed.
    virtual void Load(const std::string& placementId, AdKind kind) = 0;
    // Plays the loaded ad; ends in Closed.
    virtual void Present(const std::string& placementId, AdKind kind) = 0;

    void Loaded(const std::string& placementId);
    void Failed(const std::string& placementId, const std::string& reason);
    // The ad on screen went away; watchedToEnd decides the reward record.
    void Closed(bool watchedToEnd);

private:
    enum class State { Loading, Loaded, Failed };
    struct Placement {
        AdKind kind;
        State state;
    };

    void Prepare(const std::string& placementId, AdKind kind);
    void ReportError(const std::string& placementId, const std::string& reason);
    template <typename F>
    void Notify(F&& call);

    std::string _appId;
    std::map<std::string, Placement> _placements;
    std::string _showing;
    std::vector<std::weak_ptr<AdListener>> _listeners;
};

} // namespace ZelvoTool::Money::ADS
