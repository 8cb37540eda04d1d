/*
 * Runs the loading scene in the test process and follows it to the main scene through version
 * check, design data and registration. With a working backend the tests check the order of the
 * requests and what the replies change in the game; with errors, hangs or no listener the game
 * must still arrive, and only a required update holds it back. A test that needs a backend or a
 * special address sets it up before StartGame and then advances the frames itself with RunUntil or
 * Frame.
 */
#include "tests/game/backend/OnlineFixture.hpp"

#include "game/backend/GameCenterManager.hpp"
#include "game/backend/UserController.hpp"
#include "game/currency/CurrencyManager.hpp"
#include "game/currency/ShowCurrencyManager.hpp"
#include "game/ui/MessageController.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/App.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextBox.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>

using ZelvoTool::Server::GameCenterManager;

namespace {

// The order matters: a test compares the first three entries as a sequence and looks up entry 3 by
// itself.
const std::vector<std::string> kFreshStart = {"/api/game/version/chek", "/api/data/game/get", "/api/user/register",
                                              "/api/gameanalytic/activity"};

// Passes over other currencies and counters without a text box, and returns an empty string if no
// counter is left.
std::string CoinCounterText(engine::World& world)
{
    for (auto* counter : world.FindComponents<ShowCurrencyManager>(true)) {
        if (counter->currency.type == SpecialData::CurrencyName::Coin && counter->shower_Txt) return counter->shower_Txt->text;
    }
    return {};
}

} // namespace

class StartupPipeline : public OnlineFixture {};

TEST_F(StartupPipeline, FreshStartRegistersAppliesDesignDataAndNeverLogsTheKey)
{
    // Capturing begins before the game does, so the search for the key at the end covers the log
    // of the whole start.
    engine::Log::Capture capture;
    // 777 differs from the local 150 that BadDesignRowKeepsTheLocalOne expects, so this amount can
    // only come from the design row.
    auto& server = StartBackend({"--design", DesignRowsWithStartCoins(777).string()});
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return InMainScene(); }, 10));
    // Other requests of the main scene may come first; wait for the activity notice itself.
    RunUntil(
        [&] {
            // Copied once per check, so that begin and end belong to the same list. The result of
            // the wait itself is not tested; the search further down fails if the notice never
            // came.
            const auto seen = server.Paths();
            return std::find(seen.begin(), seen.end(), kFreshStart[3]) != seen.end();
        },
        10);
    // One more second of frames lets later requests and log lines come in before they are searched
    // for the key.
    for (int i = 0; i < 60; ++i) Frame();

    // The pipeline's three in order; the activity notice races the main scene's own requests.
    const auto paths = server.Paths();
    // Guards the begin() + 3 below and the access to the third request.
    ASSERT_GE(paths.size(), kFreshStart.size());
    EXPECT_EQ(std::vector<std::string>(paths.begin(), paths.begin() + 3),
              std::vector<std::string>(kFreshStart.begin(), kFreshStart.begin() + 3));
    EXPECT_NE(std::find(paths.begin(), paths.end(), kFreshStart[3]), paths.end());
    const std::string key = GameCenterManager::key();
    ASSERT_FALSE(key.empty());
    // The key is held in memory and saved under this preference, and the two must agree.
    EXPECT_EQ(engine::Preferences::GetString("ldknawoin_159"), key);
    // Index 2 is the registration by the order just checked.
    const std::string registration = server.Requests()[2];
    EXPECT_NE(registration.find("\"email\":\"" + engine::App::DeviceUniqueIdentifier() + "\""), std::string::npos)
        << registration;
    EXPECT_NE(registration.find("\"device\":"), std::string::npos);
    for (const auto& line : server.Requests()) EXPECT_EQ(line.find(key), std::string::npos) << line;

    // The row must reach both the currency manager and the counter on the screen.
    EXPECT_EQ(ZelvoTool::Currency::CurrencyManager::Instance()->CountCurrency(SpecialData::CurrencyName::Coin), 777u);
    EXPECT_EQ(CoinCounterText(*world), "777");
    for (const auto& line : capture.Lines()) EXPECT_EQ(line.text.find(key), std::string::npos) << line.text;
}

TEST_F(StartupPipeline, KnownPlayerSkipsRegistration)
{
    // With an argument key() sets the key. It has to happen before StartGame, so that the pipeline
    // finds a player it knows.
    GameCenterManager::key("known-key");
    auto& server = StartBackend();
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return InMainScene(); }, 10));
    const auto paths = server.Paths();
    ASSERT_GE(paths.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(paths.begin(), paths.begin() + 2),
              (std::vector<std::string>{"/api/game/version/chek", "/api/data/game/get"}));
}

TEST_F(StartupPipeline, BadDesignRowKeepsTheLocalOne)
{
    engine::Log::Capture capture;
    const auto rows = root / "bad-rows.json";
    // Both rows are well-formed JSON: the first has a text where the currencies belong, the second
    // names a document the game does not have. Value is itself JSON in a string, hence the escaped
    // quotes.
    std::ofstream(rows) << R"([{"Key":"CurrencyManager","Value":"{\"name\":\"CurrencyManager\",\"Currencyies\":\"many\"}"},
                               {"Key":"Unknown","Value":"{}"}])";
    StartBackend({"--design", rows.string()});
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return InMainScene(); }, 10));
    EXPECT_EQ(ZelvoTool::Currency::CurrencyManager::Instance()->CountCurrency(SpecialData::CurrencyName::Coin), 150u);
    // Each refused row is logged under its own key, and the first refusal does not keep the second
    // row from being looked at.
    EXPECT_TRUE(capture.Contains("design row CurrencyManager kept local"));
    EXPECT_TRUE(capture.Contains("design row Unknown kept local"));
}

TEST_F(StartupPipeline, UpdateRequiredStopsAtTheStorePrompt)
{
    auto& server = StartBackend({"--fault", "/api/game/version/chek=state:2"});
    StartGame();
    // The instance is tested first because the message box may not exist yet in the early frames.
    ASSERT_TRUE(RunUntil([] { return MessageController::instance && MessageController::instance->panel->ActiveSelf(); }, 10));
    // 300 frames are 5 s of game time, enough to tell a pipeline that has stopped from one that is
    // merely slow. The single recorded path confirms that no further request went out.
    for (int i = 0; i < 300; ++i) Frame();
    EXPECT_FALSE(InMainScene());
    EXPECT_EQ(server.Paths(), std::vector<std::string>{"/api/game/version/chek"});
    auto& prompt = *MessageController::instance;
    EXPECT_FALSE(prompt.cancel_btn->Object().ActiveSelf());
    prompt.submit_btn->Click();
    EXPECT_EQ(engine::App::LastOpenedUrl(), "https://cafebazaar.ir/app/" + engine::App::Identifier());
    EXPECT_TRUE(prompt.panel->ActiveSelf()); // the box stays: there is no way on but the update
}

TEST_F(StartupPipeline, UpdateAvailableCancelGoesOn)
{
    // State 3 opens the same box as state 2 but with a cancel button, and cancelling lets the
    // pipeline go on.
    StartBackend({"--fault", "/api/game/version/chek=state:3"});
    StartGame();
    ASSERT_TRUE(RunUntil([] { return MessageController::instance && MessageController::instance->panel->ActiveSelf(); }, 10));
    auto& prompt = *MessageController::instance;
    ASSERT_TRUE(prompt.cancel_btn->Object().ActiveSelf());
    prompt.cancel_btn->Click();
    EXPECT_FALSE(prompt.panel->ActiveSelf());
    EXPECT_TRUE(RunUntil([&] { return InMainScene(); }, 10));
}

// Every failure of the backend still lets the player in, through every step.
class StartupFailure : public OnlineFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(StartupFailure, ReachesTheMainSceneOnce)
{
    std::vector<std::string> faults;
    for (const char* path : {"/api/game/version/chek", "/api/data/game/get", "/api/user/register"})
        faults.insert(faults.end(), {"--fault", std::string(path) + "=" + GetParam()});
    StartBackend(faults);
    StartGame();
    int loads = 0;
    ASSERT_TRUE(RunUntil([&] { return InMainScene(); }, 10));
    // For two more seconds of frames scene 0 must not become active again; the comparison adds 1
    // for each frame in which it is.
    for (int i = 0; i < 120; ++i) {
        Frame();
        loads += world->ActiveSceneIndex() == 0;
    }
    EXPECT_EQ(loads, 0);
    // With all three requests failing, no key was issued, and nothing else may be stored in its
    // place.
    EXPECT_TRUE(GameCenterManager::key().empty());
}

// The never fault is left to HungBackendNeverHoldsAFrame, which allows more time than the 10 s
// used here.
INSTANTIATE_TEST_SUITE_P(Backend, StartupFailure, ::testing::Values("error", "malformed", "state:7", "state:-1", "huge"),
                         [](const auto& info) {
                             std::string name;
                             for (char c : info.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST_F(StartupPipeline, NothingListeningStillStarts)
{
    // A refused connection fails quickly, so this covers the case where no time-out has to run
    // down.
    UseAddress("http://127.0.0.1:1");
    StartGame();
    EXPECT_TRUE(RunUntil([&] { return InMainScene(); }, 10));
}

// A hung backend: each step waits out its time-out while frames go on. A frame that
// waited on the network would last a whole time-out (5 s); the bound leaves room for a
// busy machine, the frame budget itself is the frame-loop benchmark's business.
TEST_F(StartupPipeline, HungBackendNeverHoldsAFrame)
{
    StartBackend({"--fault", "/api/game/version/chek=never", "--fault", "/api/data/game/get=never", "--fault",
                  "/api/user/register=never"});
    StartGame();
    using Clock = std::chrono::steady_clock;
    // A steady clock is not moved by changes to the system time, which would distort these
    // measurements.
    const auto start = Clock::now();
    double slowest = 0;
    int frames = 0;
    bool reached = false;
    // The 16 s only end the loop. The limit under test is the 15 s below, so an arrival just past
    // it is reported as late and not as missing.
    while (!reached && Clock::now() - start < std::chrono::seconds(16)) {
        // Frames that wait on the network; building the main scene is another matter.
        const bool waiting = !GameCenterManager::instance || !GameCenterManager::instance->SceneLoadStarted();
        // The waiting flag was read before the frame, so the frame in which the scene load starts
        // is still measured and the ones after it are not.
        const auto before = Clock::now();
        Frame();
        ++frames;
        if (waiting) slowest = std::max(slowest, std::chrono::duration<double>(Clock::now() - before).count());
        reached = InMainScene();
    }
    EXPECT_TRUE(reached);
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 15.0);
    // A frame that waited on the hung peer would sit out a whole time-out (seconds) and
    // leave only a handful of frames; a busy machine only slows frames by milliseconds.
    EXPECT_LT(slowest, 1.0);
    EXPECT_GT(frames, 100);
}

TEST_F(StartupPipeline, ASecondLoadingSceneLeavesTheFirstManagerInCharge)
{
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return InMainScene(); }, 10));
    // Kept to compare identity: the same object must be in charge after the loading scene has been
    // loaded again.
    auto* first = GameCenterManager::instance;
    world->LoadScene(0);
    Frame();
    EXPECT_EQ(GameCenterManager::instance, first);
    // The second loading scene brings a manager of its own. A count of one shows that the newcomer
    // is gone and not merely ignored.
    EXPECT_EQ(world->FindComponents<GameCenterManager>(true).size(), 1u);
}
