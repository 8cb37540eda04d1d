#pragma once

#include "game/adverts/AdNetwork.hpp"

#include "engine/scene/Component.hpp"

#include <string>

namespace engine {
class AnimatorControllerLibrary;
class Settings;
class World;
} // namespace engine

namespace ZelvoTool::Money::ADS {

class AdOverlay;

// The ad network of the desktop game: ads "load" after a moment and play as the game's
// own full-screen house advert with a countdown and a close button. A rewarded video
// closed before its end still reports closed, with a reward record that says so.
class DesktopAdNetwork : public engine::Component, public AdNetwork {
public:
    struct Options {
        bool headless = false; // nobody to press close: adverts close at their end
        bool noFill = false;   // every placement fails to load, as with no adverts to serve
        double loadSeconds = 1;
        double rewardedSeconds = 15;
        double interstitialSeconds = 5;

        // The setting "ad_no_fill" (true: no adverts); the rest as above.
        static Options FromSettings(const engine::Settings& settings, bool headless);
    };

    // The network on an object of its own, and its overlay on a canvas above the game.
    // The house advert's texts come from the installed content (ads/HouseAdvert.json).
    static DesktopAdNetwork& Build(engine::World& world, const engine::AnimatorControllerLibrary* animations,
                                   const Options& options);

    const AdOverlay& Overlay() const { return *_overlay; }
    AdOverlay& Overlay() { return *_overlay; }

protected:
    void Load(const std::string& placementId, AdKind kind) override;
    void Present(const std::string& placementId, AdKind kind) override;

private:
    engine::Routine LoadAfterAWhile(std::string placementId);

    Options _options;
    AdOverlay* _overlay = nullptr;
};

} // namespace ZelvoTool::Money::ADS
