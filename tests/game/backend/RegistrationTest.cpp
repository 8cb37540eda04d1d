/*
 * Drives the choice between guest and store sign-in inside the test process and checks which
 * registration request reaches the backend. A test starts the backend, builds the loading scene
 * and sets the user options, and only then runs frames. It clicks the panel's buttons between
 * frames, waits for the main scene where one is expected, and reads the outcome from the recorded
 * requests and from GameCenterManager's static key and busy count.
 */
#include "tests/game/backend/OnlineFixture.hpp"

#include "game/backend/GameCenterManager.hpp"
#include "game/backend/UserController.hpp"

#include "engine/platform/App.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Button.hpp"

#include <gtest/gtest.h>

using ZelvoTool::Server::GameCenterManager;
using ZelvoTool::Server::UserController;

// The choice between a guest and the store's sign-in, shown when the options ask for it.
class Registration : public OnlineFixture {
protected:
    // Replaces the options after the scene is built and before the caller runs frames, so the
    // pipeline meets them when it comes to registration.
    UserController& StartWithChoice(bool allowGuest)
    {
        StartGame();
        auto* user = world->FindComponent<UserController>(true);
        user->configUser = {.askLogin = true, .justGuest = false, .allowGuest = allowGuest};
        return *user;
    }
    bool ChoiceShown(UserController& user) const { return user.panelSelect->ActiveSelf(); }
    int Registrations() const
    {
        int count = 0;
        for (const auto& path : backend->Paths()) count += path == "/api/user/register";
        return count;
    }
    // The first recorded registration, or an empty string if there was none. A check that some
    // text is absent therefore means something only beside one that finds a text.
    std::string RegistrationLine() const
    {
        for (const auto& line : backend->Requests())
            if (line.find("/api/user/register") != std::string::npos) return line;
        return {};
    }
};

TEST_F(Registration, DoubleTapOnGuestRegistersOnceAndLoadsOnce)
{
    StartBackend();
    auto& user = StartWithChoice(true);
    ASSERT_TRUE(RunUntil([&] { return ChoiceShown(user); }, 10));
    EXPECT_TRUE(user.guest_btn->Object().ActiveSelf());
    // No frame runs between the two clicks, as with a double tap faster than a frame.
    user.guest_btn->Click();
    user.guest_btn->Click();
    EXPECT_EQ(GameCenterManager::count(), 1); // the chosen path shows the busy indicator
    ASSERT_TRUE(RunUntil([&] { return InMainScene(); }, 10));
    // A late click, with the main scene already in. The 30 frames, half a second, give a wrongly
    // started second request time to show up.
    user.guest_btn->Click();
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(Registrations(), 1);
    EXPECT_EQ(GameCenterManager::count(), 0);
    EXPECT_FALSE(GameCenterManager::key().empty());
}

TEST_F(Registration, StoreSignInSendsThePlayerIdAsEmail)
{
    // This setting lets the sign-in succeed; the tests of a failed sign-in leave it out.
    settings.Set("store_player_id", "bazaar-player-42");
    StartBackend();
    auto& user = StartWithChoice(true);
    ASSERT_TRUE(RunUntil([&] { return ChoiceShown(user); }, 10));
    user.logIn_btn->Click();
    ASSERT_TRUE(RunUntil([&] { return InMainScene(); }, 10));
    const std::string line = RegistrationLine();
    EXPECT_NE(line.find("\"email\":\"bazaar-player-42\""), std::string::npos) << line;
    EXPECT_NE(line.find("\"deviceName\":"), std::string::npos) << line;
    // A silent registration carries a device field, the store's must not. The closing quote and
    // colon keep the pattern from matching deviceName.
    EXPECT_EQ(line.find("\"device\":"), std::string::npos) << line;
    EXPECT_TRUE(user.GetStateBazaar());
}

TEST_F(Registration, FailedSignInReturnsToTheChoice)
{
    StartBackend();
    auto& user = StartWithChoice(true);
    ASSERT_TRUE(RunUntil([&] { return ChoiceShown(user); }, 10));
    user.logIn_btn->Click();
    // Checked before any frame runs, so the choice must be on screen as soon as the click returns.
    EXPECT_TRUE(ChoiceShown(user));
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(Registrations(), 0);
    EXPECT_FALSE(user.GetStateBazaar());
}

// Without a guest button a failed sign-in would be a dead end.
TEST_F(Registration, FailedSignInWithoutGuestsGoesInAsAGuest)
{
    StartBackend();
    auto& user = StartWithChoice(false);
    ASSERT_TRUE(RunUntil([&] { return ChoiceShown(user); }, 10));
    EXPECT_FALSE(user.guest_btn->Object().ActiveSelf());
    user.logIn_btn->Click();
    ASSERT_TRUE(RunUntil([&] { return InMainScene(); }, 10));
    // A guest is registered with the device identifier in the email field.
    EXPECT_NE(RegistrationLine().find("\"email\":\"" + engine::App::DeviceUniqueIdentifier() + "\""), std::string::npos);
}

TEST_F(Registration, NoOptionSetRegistersSilently)
{
    StartBackend();
    StartGame();
    auto* user = world->FindComponent<UserController>(true);
    user->configUser = {.askLogin = false, .justGuest = false, .allowGuest = false};
    ASSERT_TRUE(RunUntil([&] { return InMainScene(); }, 10));
    EXPECT_EQ(Registrations(), 1);
    EXPECT_FALSE(user->panelSelect->ActiveSelf());
}

TEST_F(Registration, RefusedRegistrationStartsOfflineAndAsksAgainNextTime)
{
    StartBackend({"--fault", "/api/user/register=state:-1"});
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return InMainScene(); }, 10));
    // The empty key leaves registration due at the next start; KnownPlayerSkipsRegistration shows
    // the opposite case.
    EXPECT_TRUE(GameCenterManager::key().empty());
    EXPECT_EQ(GameCenterManager::count(), 0);
}
