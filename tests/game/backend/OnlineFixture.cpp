/*
 * Runs the game's scenes headless in the test process against a backend in its own process. SetUp
 * leaves an HTTP client with an empty address, so a game can start with no backend; StartBackend
 * swaps in one with the real address. StartGame then builds the world, and Frame or RunUntil moves
 * network and game forward together. Settings and HTTP client are shared through global pointers,
 * which TearDown clears.
 */
#include "tests/game/backend/OnlineFixture.hpp"

#include "game/backend/GameCenterManager.hpp"
#include "game/puzzle/DataHandler.hpp"
#include "game/scenes/GameScenes.hpp"

#include "engine/camera/Camera.hpp"
#include "engine/input/Input.hpp"
#include "engine/json/JsonRecord.hpp"
#include "engine/platform/App.hpp"

#include <chrono>
#include <fstream>

void OnlineFixture::SetUp()
{
    PersistenceFixture::SetUp();
    engine::Input::Reset();
    engine::Camera::SetScreenSize(1080, 1920);
    engine::App::SetOpenUrlEnabled(false);
    std::filesystem::copy(ZOLAN_TEST_CONTENT_DIR, contentFolder,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    animations.LoadFolder(contentFolder / "animations");
    animations.LoadFolder(contentFolder / "animations" / "puzzle");
    settings.Set("game_token", kGameToken);
    settings.Set("registration_code", kRegistrationCode);
    settings.Set("store_web_page", "https://cafebazaar.ir/app/");
    engine::Settings::SetCurrent(&settings);
    UseAddress("");
}

void OnlineFixture::TearDown()
{
    // The world goes first, while the client and settings its objects may use still exist; the
    // global client pointer is cleared before the client is freed.
    world.reset();
    if (http) http->Shutdown();
    engine::HttpClient::SetCurrent(nullptr);
    http.reset();
    backend.reset();
    engine::Settings::SetCurrent(nullptr);
    ZelvoTool::Server::GameCenterManager::key("");
    DataHandler::UseFolderInPlace({});
    engine::Input::Reset();
    PersistenceFixture::TearDown();
}

BackendProcess& OnlineFixture::StartBackend(std::vector<std::string> arguments)
{
    arguments.insert(arguments.end(), {"--game-token", kGameToken, "--registration-code", kRegistrationCode});
    // The new process is constructed on the same database file before the assignment destroys an
    // old one, so a test that restarts the backend resets it first.
    backend = std::make_unique<BackendProcess>(root / "backend.s3db", std::move(arguments));
    EXPECT_TRUE(backend->Started());
    UseAddress(backend->Address());
    return *backend;
}

void OnlineFixture::UseAddress(const std::string& address)
{
    settings.Set("backend_address", address);
    http = std::make_unique<engine::HttpClient>(address);
    engine::HttpClient::SetCurrent(http.get());
}

void OnlineFixture::StartGame()
{
    world = std::make_unique<engine::World>();
    GameScenes::Options options;
    options.animations = &animations;
    options.sceneValues = contentFolder / "scenes";
    options.headless = true;
    GameScenes::Install(*world, options);
}

void OnlineFixture::Frame()
{
    // Replies are polled before the step, so the world sees them in the same frame.
    http->Poll();
    engine::Input::BeginFrame();
    world->Step(engine::Clock::FromSeconds(1.0 / 60.0));
}

// The limit is wall time, but frames run unpaced at 1/60 s of game time each, so far more game
// time may pass. The condition is tested before the deadline.
bool OnlineFixture::RunUntil(const std::function<bool()>& done, double wallSeconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(wallSeconds * 1000));
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Frame();
    }
    return true;
}

std::filesystem::path OnlineFixture::DesignRowsWithStartCoins(int coins)
{
    std::ifstream in(std::filesystem::path(ZOLAN_SOURCE_DIR) / "content" / "design" / "CurrencyManager.json");
    engine::Json document = engine::Json::parse(in);
    for (auto& currency : document["Currencyies"]) {
        if (currency["name"] == "Coin") currency["firstCount"] = currency["nowCount"] = coins;
    }
    // The edited document is stored as a string inside the row, hence dumped twice.
    const engine::Json rows = engine::Json::array({{{"Key", "CurrencyManager"}, {"Value", document.dump()}}});
    const auto file = root / "design-rows.json";
    std::ofstream(file) << rows.dump();
    return file;
}
