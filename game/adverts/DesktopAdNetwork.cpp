/*
 * Plays house adverts in place of a served network. Build makes the overlay first and hands it to
 * the network component, because Present plays through that pointer. Load only starts a routine,
 * which reports Loaded or Failed after the delay, and the overlay's callback reports Closed.
 */
#include "game/adverts/DesktopAdNetwork.hpp"

#include "game/adverts/AdOverlay.hpp"

#include "engine/platform/App.hpp"
#include "engine/scene/World.hpp"
#include "engine/settings/Settings.hpp"

namespace ZelvoTool::Money::ADS {

DesktopAdNetwork::Options DesktopAdNetwork::Options::FromSettings(const engine::Settings& settings, bool headless)
{
    Options options;
    options.headless = headless;
    options.noFill = settings.GetBool("ad_no_fill", false);
    return options;
}

DesktopAdNetwork& DesktopAdNetwork::Build(engine::World& world, const engine::AnimatorControllerLibrary* animations,
                                          const Options& options)
{
    // Without readable content the overlay is built from a default Content, so a missing file does
    // not stop the network from being built.
    const auto content = AdOverlay::LoadContent(engine::App::StreamingAssetsPath() / "ads" / "HouseAdvert.json");
    auto& overlay = AdOverlay::Build(world, animations, content.value_or(AdOverlay::Content{}));
    auto& network = world.CreateObject("AdNetwork").AddComponent<DesktopAdNetwork>();
    network._options = options;
    network._overlay = &overlay;
    return network;
}

void DesktopAdNetwork::Load(const std::string& placementId, AdKind)
{
    StartRoutine(LoadAfterAWhile(placementId));
}

// The id is taken by value because the coroutine outlives the call to Load; a reference could
// dangle by the time the wait ends.
engine::Routine DesktopAdNetwork::LoadAfterAWhile(std::string placementId)
{
    co_await engine::WaitRealSeconds(_options.loadSeconds);
    if (_options.noFill)
        Failed(placementId, "No Fill");
    else
        Loaded(placementId);
}

void DesktopAdNetwork::Present(const std::string&, AdKind kind)
{
    const double seconds = kind == AdKind::Rewarded ? _options.rewardedSeconds : _options.interstitialSeconds;
    _overlay->Play(kind, seconds, _options.headless, [this](bool watchedToEnd) { Closed(watchedToEnd); });
}

} // namespace ZelvoTool::Money::ADS
