#pragma once

#include "engine/net/HttpClient.hpp"
#include "engine/scene/Component.hpp"

#include <functional>

namespace engine {
class Button;
class SceneObject;
} // namespace engine

namespace ZelvoTool::Server {

// Gets the player a backend user key when the start-up pipeline finds none: silently as a
// guest, or through a choice between playing as a guest and the store's sign-in. Whatever
// happens, exactly one registration and then the main scene's load follow.
class UserController : public engine::Component {
public:
    struct ConfigUser {
        bool askLogin = false;  // show the guest / sign-in choice
        bool justGuest = true;  // register silently as a guest; wins over askLogin
        bool allowGuest = true; // the guest button is in the choice
    };

    static constexpr double kRegisterTimeout = 10;
    static constexpr double kShortestRegisterTimeout = 2;

    ConfigUser configUser;
    engine::SceneObject* panelSelect = nullptr;
    engine::Button* guest_btn = nullptr;
    engine::Button* logIn_btn = nullptr;
    // Runs once the backend has given the player a key (the analytics' activity notice).
    std::function<void()> onRegistered;

    // True when the player has a key; otherwise, with showPage, the registration starts.
    bool ChekVerify(bool showPage);
    void ShowPage();
    void Init();
    void Guest();
    void ShowRegister();
    void LoginBazaar();
    bool GetStateBazaar() const;
    // A registration was tried and answered (or gave up): the start-up goes on, with a key or
    // as a player without one.
    bool IsRegistrationOver() const { return _registrationOver; }
    // The registration under way, if one is.
    const engine::RoutineHandle& RegistrationRoutine() const { return _registration; }

private:
    void Register(engine::HttpFields form, bool showBusy);
    engine::Routine Registration(engine::HttpFields form, bool showBusy);
    void ShowChoice();

    bool _registering = false;
    bool _registrationOver = false;
    engine::RoutineHandle _registration;
};

} // namespace ZelvoTool::Server
