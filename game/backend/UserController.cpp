#include "game/backend/UserController.hpp"

#include "game/backend/BackendResponse.hpp"
#include "game/backend/GameCenterManager.hpp"
#include "game/backend/RequestWait.hpp"
#include "game/backend/StoreSignIn.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/App.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/settings/Settings.hpp"
#include "engine/ui/Button.hpp"

#include <algorithm>

using engine::Log;

namespace ZelvoTool::Server {

bool UserController::ChekVerify(bool showPage)
{
    if (!GameCenterManager::key().empty()) return true;
    if (showPage) ShowPage();
    return false;
}

void UserController::ShowPage()
{
    // With no option set there must still be a way in: a silent guest registration.
    if (configUser.justGuest || !configUser.askLogin) {
        if (panelSelect) panelSelect->SetActive(false);
        Guest();
        return;
    }
    Init();
    ShowChoice();
}

void UserController::ShowChoice()
{
    if (panelSelect) panelSelect->SetActive(true);
    if (guest_btn) guest_btn->Object().SetActive(configUser.allowGuest);
}

void UserController::Init()
{
    if (guest_btn) {
        guest_btn->RemoveAllListeners();
        guest_btn->AddListener([this] { Guest(); });
    }
    if (logIn_btn) {
        logIn_btn->RemoveAllListeners();
        logIn_btn->AddListener([this] { ShowRegister(); });
    }
}

void UserController::Guest()
{
    // The silent path shows no busy indicator, the chosen one does.
    const bool chosen = panelSelect && panelSelect->ActiveSelf();
    Register({{"email", engine::App::DeviceUniqueIdentifier()},
              {"username", ""},
              {"password", ""},
              {"device", engine::App::DeviceName()},
              {"deviceModel", engine::App::DeviceModel()}},
             chosen);
}

void UserController::ShowRegister()
{
    Log::Info("Log In");
    if (panelSelect) panelSelect->SetActive(false);
    LoginBazaar();
}

void UserController::LoginBazaar()
{
    if (_registering) return;
    if (panelSelect) panelSelect->SetActive(false);
    auto& store = StoreSignIn::Current();
    store.Initialize();
    store.Activate();
    store.SignIn([this](bool signedIn) {
        auto& service = StoreSignIn::Current();
        if (signedIn && !service.PlayerId().empty()) {
            Register({{"email", service.PlayerId()},
                      {"username", ""},
                      {"password", ""},
                      {"deviceName", engine::App::DeviceName()},
                      {"deviceModel", engine::App::DeviceModel()}},
                     true);
            return;
        }
        Log::Warning("store sign-in failed");
        // Without the guest button the choice would be a dead end: go in as a guest.
        if (configUser.allowGuest)
            ShowChoice();
        else
            Guest();
    });
}

bool UserController::GetStateBazaar() const
{
    return StoreSignIn::Current().IsSignedIn();
}

void UserController::Register(engine::HttpFields form, bool showBusy)
{
    // A second tap, or a second path, while one registration is under way changes nothing.
    if (_registering) return;
    _registering = true;
    _registration = StartRoutine(Registration(std::move(form), showBusy));
}

engine::Routine UserController::Registration(engine::HttpFields form, bool showBusy)
{
    if (showBusy) GameCenterManager::loading(true);
    const auto& settings = engine::Settings::Current();
    // Steps that already waited out their time-outs leave a silent registration what is
    // left; a player who chose waits the full time.
    const auto* manager = GameCenterManager::instance;
    const double timeout = manager && !showBusy
                               ? std::clamp(manager->StartupSecondsLeft(), kShortestRegisterTimeout, kRegisterTimeout)
                               : kRegisterTimeout;
    auto request = GameCenterManager::Post(
        GameCenterManager::url_Register, form,
        {{"authorizationgame", settings.GetString("game_token")}, {"authorizationuser", settings.GetString("registration_code")}},
        timeout);
    co_await UntilDone(*request);

    if (!request->Succeeded()) {
        Log::Warning("register: " + request->Error());
    } else if (const auto reply = ReadResponse(request->Text()); !reply) {
        Log::Warning("register: the reply is not readable");
    } else if (reply->state == 1) {
        // Masked before the reply body reaches the log.
        GameCenterManager::key(reply->value);
        Log::Info(LoggedBody(request->Text()));
        if (onRegistered) onRegistered();
    } else {
        Log::Warning("register: " + reply->value);
    }
    if (showBusy) GameCenterManager::loading(false);
    if (panelSelect) panelSelect->SetActive(false);
    _registrationOver = true;
}

} // namespace ZelvoTool::Server
