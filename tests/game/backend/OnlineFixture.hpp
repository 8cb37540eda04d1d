#pragma once

#include "tests/support/PersistenceFixture.hpp"
#include "tests/support/Processes.hpp"

#include "engine/anim/AnimatorControllerLibrary.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/scene/World.hpp"
#include "engine/settings/Settings.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The game from its loading scene, in this process, against a reference backend child
// process (or an address where nothing listens). Frames are 1/60 s; the network is real.
class OnlineFixture : public PersistenceFixture {
protected:
    static constexpr const char* kGameToken = "test-game-token";
    static constexpr const char* kRegistrationCode = "RG7Q2";

    void SetUp() override;
    void TearDown() override;

    // Starts a backend with these extra arguments (faults, seeds).
    BackendProcess& StartBackend(std::vector<std::string> arguments = {});
    // The game's client talks to this address from now on.
    void UseAddress(const std::string& address);
    // Builds the loading scene (which loads the main scene when its pipeline is done).
    void StartGame();
    void Frame();
    // Frames until done() holds or wallSeconds of real time have passed; whether it held.
    bool RunUntil(const std::function<bool()>& done, double wallSeconds);
    bool InMainScene() const { return world && world->ActiveSceneIndex() == 1; }
    // A design row file holding the shipped currency document with the coins changed.
    std::filesystem::path DesignRowsWithStartCoins(int coins);

    engine::Settings settings;
    std::unique_ptr<engine::HttpClient> http;
    std::unique_ptr<BackendProcess> backend;
    engine::AnimatorControllerLibrary animations;
    std::unique_ptr<engine::World> world;
};
