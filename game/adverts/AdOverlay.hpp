#pragma once

#include "game/adverts/AdNetwork.hpp"

#include "engine/core/Clock.hpp"
#include "engine/platform/Files.hpp"
#include "engine/scene/Component.hpp"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Animator;
class AnimatorControllerLibrary;
class Image;
class SceneObject;
class TextBox;
class World;
} // namespace engine

namespace ZelvoTool::Money::ADS {

// The full-screen advert the desktop ad network plays: a house advert for the game
// itself, a countdown ring and a close button. Time runs on the engine's real clock.
class AdOverlay : public engine::Component {
public:
    // The advert's texts (content/ads/HouseAdvert.json); "{0}" in a countdown text is the
    // number of seconds left.
    struct Content {
        std::string title;
        std::string badge;
        std::string tagline;
        std::string body;
        std::string ribbon;
        std::string rewardedCountdown;
        std::string rewardedDone;
        std::string interstitialCountdown;
    };
    // Empty, with a log line, when the file is missing or unreadable.
    static std::optional<Content> LoadContent(const engine::Path& file);

    // Builds the overlay, hidden, on its own canvas above every other one.
    static AdOverlay& Build(engine::World& world, const engine::AnimatorControllerLibrary* animations, const Content& content);

    // Shows an advert of this length. onClosed(watchedToEnd) runs once, when the player
    // closes it, or at its end when autoClose is set.
    void Play(AdKind kind, double seconds, bool autoClose, std::function<void(bool watchedToEnd)> onClosed);
    // What the close button does.
    void Close();
    bool IsPlaying() const { return static_cast<bool>(_onClosed); }
    double SecondsLeft() const;

    void Update() override;

private:
    void ShowCountdown();

    Content _content;
    engine::Animator* _panel = nullptr;
    engine::Image* _ring = nullptr;
    engine::TextBox* _seconds = nullptr;
    engine::TextBox* _status = nullptr;
    AdKind _kind = AdKind::Rewarded;
    engine::Clock::Ticks _startedAt = 0;
    engine::Clock::Ticks _length = 0;
    bool _autoClose = false;
    std::function<void(bool)> _onClosed;
};

} // namespace ZelvoTool::Money::ADS
