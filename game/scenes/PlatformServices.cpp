/*
 * Binds each service interface to a concrete class: adverts and sign-in come back as references
 * the caller must not delete, analytics and notifications as unique_ptrs the caller owns.
 */
#include "game/scenes/PlatformServices.hpp"

#include "game/adverts/DesktopAdNetwork.hpp"
#include "game/analytics/RestAnalyticsService.hpp"
#include "game/services/DesktopNotifications.hpp"

#include "engine/platform/App.hpp"

namespace PlatformServices {

ZelvoTool::Money::ADS::AdNetwork& BuildAdNetwork(engine::World& world, const engine::AnimatorControllerLibrary* animations,
                                                 const engine::Settings& settings, bool headless)
{
    using ZelvoTool::Money::ADS::DesktopAdNetwork;
    return DesktopAdNetwork::Build(world, animations, DesktopAdNetwork::Options::FromSettings(settings, headless));
}

// The collector when analytics_address is set with its keys, else the desktop's file.
std::unique_ptr<AnalyticsService> Analytics(const engine::Settings& settings)
{
    return RestAnalyticsService::Choose(settings);
}

std::unique_ptr<NotificationService> Notifications()
{
    return std::make_unique<DesktopNotifications>(engine::App::PersistentDataPath() / "notifications.json");
}

ZelvoTool::Server::StoreSignIn& SignIn()
{
    // A function-local static, built on the first call and shared by later ones, so the reference
    // stays valid until the program exits.
    static ZelvoTool::Server::DesktopStoreSignIn desktop;
    return desktop;
}

} // namespace PlatformServices
