#include "game/backend/StoreSignIn.hpp"

#include "engine/settings/Settings.hpp"

namespace ZelvoTool::Server {
namespace {

StoreSignIn* g_current = nullptr;

// Before the platform's service is set nobody can sign in.
class NoStoreSignIn : public StoreSignIn {
public:
    void Initialize() override {}
    void Activate() override {}
    void SignIn(std::function<void(bool)> done) override
    {
        if (done) done(false);
    }
    bool IsSignedIn() const override { return false; }
    std::string PlayerId() const override { return {}; }
};

} // namespace

StoreSignIn& StoreSignIn::Current()
{
    if (g_current) return *g_current;
    static NoStoreSignIn none;
    return none;
}

void StoreSignIn::SetCurrent(StoreSignIn* service)
{
    g_current = service;
}

// The setting is read again on each call, and done runs before SignIn returns.
void DesktopStoreSignIn::SignIn(std::function<void(bool)> done)
{
    _playerId = engine::Settings::Current().GetString("store_player_id");
    if (done) done(!_playerId.empty());
}

} // namespace ZelvoTool::Server
