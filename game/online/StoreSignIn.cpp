/*
 * Current returns the service last given to SetCurrent, or a shared desktop one when that is null;
 * the desktop sign-in calls back before it returns.
 */
#include "game/online/StoreSignIn.hpp"

#include "engine/settings/Settings.hpp"

namespace ZelvoTool::Server {
namespace {
StoreSignIn* g_current = nullptr;
}

StoreSignIn& StoreSignIn::Current()
{
    if (g_current) return *g_current;
    static DesktopStoreSignIn desktop;
    return desktop;
}

void StoreSignIn::SetCurrent(StoreSignIn* service) { g_current = service; }

void DesktopStoreSignIn::SignIn(std::function<void(bool)> done)
{
    _playerId = engine::Settings::Current().GetString("store_player_id");
    if (done) done(!_playerId.empty());
}

} // namespace ZelvoTool::Server
