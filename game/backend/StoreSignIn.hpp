#pragma once

#include <functional>
#include <string>

namespace ZelvoTool::Server {

// The store's games sign-in service. The desktop has none: its stand-in signs in the
// player id of the "store_player_id" setting, and fails as the real one would without it.
class StoreSignIn {
public:
    virtual ~StoreSignIn() = default;

    virtual void Initialize() = 0;
    virtual void Activate() = 0;
    // Interactive sign-in; done(success) runs when it is over.
    virtual void SignIn(std::function<void(bool)> done) = 0;
    virtual bool IsSignedIn() const = 0;
    // The signed-in player's store user id; empty when not signed in.
    virtual std::string PlayerId() const = 0;

    // The service the game uses (PlatformServices::SignIn, set as the scenes are installed);
    // one that never signs in until then.
    static StoreSignIn& Current();
    static void SetCurrent(StoreSignIn* service);
};

class DesktopStoreSignIn : public StoreSignIn {
public:
    void Initialize() override {}
    void Activate() override {}
    void SignIn(std::function<void(bool)> done) override;
    bool IsSignedIn() const override { return !_playerId.empty(); }
    std::string PlayerId() const override { return _playerId; }

private:
    std::string _playerId;
};

} // namespace ZelvoTool::Server
