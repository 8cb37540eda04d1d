#pragma once

#include "game/adverts/AdNetwork.hpp"
#include "game/analytics/AnalyticsService.hpp"
#include "game/backend/StoreSignIn.hpp"
#include "game/services/NotificationService.hpp"

#include <memory>

namespace engine {
class AnimatorControllerLibrary;
class Settings;
class World;
} // namespace engine

// The four services a phone's platform gives (adverts, analytics, reminders, the store's
// sign-in), made in this one file behind the game's own interfaces. The desktop build makes
// its stand-ins here; a phone build replaces this file with its bindings and nothing else.
namespace PlatformServices {

// The advert network, with whatever it shows built into world.
ZelvoTool::Money::ADS::AdNetwork& BuildAdNetwork(engine::World& world, const engine::AnimatorControllerLibrary* animations,
                                                 const engine::Settings& settings, bool headless);
std::unique_ptr<AnalyticsService> Analytics(const engine::Settings& settings);
std::unique_ptr<NotificationService> Notifications();
ZelvoTool::Server::StoreSignIn& SignIn();

} // namespace PlatformServices
