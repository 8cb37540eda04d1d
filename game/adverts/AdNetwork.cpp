/*
 * Tracks the load state of every prepared placement and passes its events to listeners, while a
 * subclass does the actual loading and playing. Prepare marks a placement as Loading and calls
 * Load, which the subclass answers with Loaded or Failed. Show hands a loaded placement to
 * Present; Closed ends it and starts the next load. _showing holds the one placement on screen,
 * empty when there is none. Configure has to come before the first Prepare, which otherwise only
 * reports an error.
 */
#include "game/adverts/AdNetwork.hpp"

#include <utility>

namespace ZelvoTool::Money::ADS {

void AdNetwork::Configure(const std::string& appId)
{
    _appId = appId;
}

bool AdNetwork::IsLoaded(const std::string& placementId) const
{
    const auto found = _placements.find(placementId);
    return found != _placements.end() && found->second.state == State::Loaded;
}

void AdNetwork::Show(const std::string& placementId)
{
    if (!IsLoaded(placementId)) {
        ReportError(placementId, "not loaded");
        return;
    }
    if (_showing == placementId) return; // already on screen
    if (IsShowing()) {
        ReportError(placementId, "another ad is on screen");
        return;
    }
    _showing = placementId;
    Present(placementId, _placements.at(placementId).kind);
}

void AdNetwork::AddListener(const std::shared_ptr<AdListener>& listener)
{
    _listeners.push_back(listener);
}

void AdNetwork::Prepare(const std::string& placementId, AdKind kind)
{
    if (_appId.empty()) {
        ReportError(placementId, "not configured");
        return;
    }
    // Recorded before Load, so a subclass that answers at once finds its placement: Loaded ignores
    // an id that is not in the map.
    _placements[placementId] = {kind, State::Loading};
    Load(placementId, kind);
}

void AdNetwork::Loaded(const std::string& placementId)
{
    const auto found = _placements.find(placementId);
    if (found == _placements.end()) return;
    found->second.state = State::Loaded;
    if (found->second.kind == AdKind::Rewarded)
        Notify([&](AdListener& l) {
            if (l.onRewardedAdLoaded) l.onRewardedAdLoaded(*this, placementId);
        });
    else
        Notify([&](AdListener& l) {
            if (l.onInterstitialAdLoaded) l.onInterstitialAdLoaded(*this, placementId);
        });
}

void AdNetwork::Failed(const std::string& placementId, const std::string& reason)
{
    const auto found = _placements.find(placementId);
    // An id that was never prepared changes no state, but its error is still reported.
    if (found != _placements.end()) found->second.state = State::Failed;
    ReportError(placementId, reason);
}

void AdNetwork::Closed(bool watchedToEnd)
{
    if (!IsShowing()) return;
    // Emptied before the listeners hear, so one of them may show another loaded placement from its
    // callback. The closed placement itself counts as not loaded until its next Loaded.
    const std::string placementId = std::exchange(_showing, {});
    Placement& placement = _placements.at(placementId);
    placement.state = State::Loading; // the next ad of the placement
    const AdKind kind = placement.kind;
    if (kind == AdKind::Rewarded) {
        const AdReward reward{placementId, watchedToEnd};
        Notify([&](AdListener& l) {
            if (l.onRewardedAdClosed) l.onRewardedAdClosed(*this, reward);
        });
    }
    Load(placementId, kind);
}

void AdNetwork::ReportError(const std::string& placementId, const std::string& reason)
{
    const AdError error{placementId, reason};
    Notify([&](AdListener& l) {
        if (l.onError) l.onError(*this, error);
    });
}

template <typename F>
void AdNetwork::Notify(F&& call)
{
    // A listener may add listeners while it hears: walk a copy.
    std::vector<std::shared_ptr<AdListener>> live;
    for (const auto& weak : _listeners)
        if (auto listener = weak.lock()) live.push_back(listener);
    // Nothing unregisters a listener; those whose owner let go are dropped here, at the next
    // event.
    std::erase_if(_listeners, [](const std::weak_ptr<AdListener>& weak) { return weak.expired(); });
    for (const auto& listener : live) call(*listener);
}

} // namespace ZelvoTool::Money::ADS
