/*
 * Checks that the analytics events of a whole bot session reach a collector exactly as the game
 * recorded them locally. The bot plays ten levels in the real main scene while the service writes
 * each event to a file and sends it in batches to a local collector, which refuses the first
 * three. Once the queue has drained, both lists are turned into the same text form and compared.
 * Settings must be current before the scene is built, and they outlive the world.
 */
#include "tests/game/analytics/LocalCollector.hpp"
#include "tests/support/PersistenceFixture.hpp"

#include "game/analytics/DesktopAnalyticsService.hpp"
#include "game/analytics/GameAnalyticsManager.hpp"
#include "game/analytics/RestAnalyticsService.hpp"
#include "game/autoplay/AutoPlayer.hpp"
#include "game/puzzle/DataHandler.hpp"
#include "game/puzzle/JudgementScene.hpp"
#include "game/scenes/MainScene.hpp"
#include "game/ui/SceneValues.hpp"

#include "engine/anim/AnimatorControllerLibrary.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/core/Random.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/World.hpp"
#include "engine/settings/Settings.hpp"

#include <chrono>
#include <fstream>
#include <thread>

namespace {

// The collector and the game's settings are given this same pair, so the two sides agree on who is
// sending.
constexpr const char* GameKey = "a0b1c2d3e4f5a6b7c8d9e0f1a2b3c4d5";
constexpr const char* SecretKey = "bot-session-secret";

// "category id value" of a local JSON line or of an event the collector accepted.
std::string Described(const std::string& category, const std::string& id, const engine::Json& value)
{
    // Numbers go through double, so 5 and 5.0 both read "5.000000" and the two sides match however
    // each wrote them. A value that is no number, or is missing, reads "-".
    return category + " " + id + " " + (value.is_number() ? std::to_string(value.get<double>()) : "-");
}

} // namespace

// The main scene played by the bot with the collector configured, as a player's game would.
class BotSessionAnalytics : public PersistenceFixture {
protected:
    void SetUp() override
    {
        PersistenceFixture::SetUp();
        settings.Set("analytics_address", collector.Address());
        settings.Set("analytics_game_key", GameKey);
        settings.Set("analytics_secret_key", SecretKey);
        engine::Settings::SetCurrent(&settings);
        // A fixed seed gives the bot's session the same random numbers on each run.
        engine::Random::Seed(5);
        engine::Input::Reset();
        engine::Camera::SetScreenSize(1080, 1920);
        // The scene is built from a copy in the fixture's folder, so whatever the run writes there
        // does not touch the source content.
        std::filesystem::copy(ZOLAN_TEST_CONTENT_DIR, contentFolder,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        animations.LoadFolder(contentFolder / "animations");
        animations.LoadFolder(contentFolder / "animations" / "puzzle");
        world = std::make_unique<engine::World>();
        MainScene::Build(*world, SceneValues::Load(contentFolder / "scenes" / "main.json"), &animations);
        JudgementScene::Install(*world, &animations);
    }
    void TearDown() override
    {
        // The world goes first, while the settings and animations it was built with still exist.
        // The current settings are then cleared, since they point at a member that dies with the
        // fixture.
        world.reset();
        engine::Settings::SetCurrent(nullptr);
        DataHandler::UseFolderInPlace({});
        engine::Input::Reset();
        PersistenceFixture::TearDown();
    }

    void Frame()
    {
        engine::Input::BeginFrame();
        world->Step(engine::Clock::FromSeconds(1.0 / 60.0));
    }

    // The game's own record of the session: design, progression and resource lines.
    std::vector<std::string> LocalEvents() const
    {
        std::vector<std::string> events;
        std::ifstream in(dataFolder / DesktopAnalyticsService::FileName);
        for (std::string line; std::getline(in, line);) {
            const auto json = engine::ParseJson(line);
            // A line that does not parse is skipped here, and would show later as a difference
            // between the lists.
            if (!json) continue;
            const std::string category = (*json)["category"];
            if (category == "design" || category == "progression" || category == "resource")
                events.push_back(Described(category, (*json)["id"], (*json)["value"]));
        }
        return events;
    }

    LocalCollector collector{GameKey, SecretKey};
    engine::Settings settings;
    engine::AnimatorControllerLibrary animations;
    std::unique_ptr<engine::World> world;
};

TEST_F(BotSessionAnalytics, TenLevelsArriveOnceInOrderThroughARefusingSpell)
{
    // Scripted before the first frame, so the refusals meet the earliest batches and later events
    // have to wait behind them.
    collector.Script(LocalCollector::Answer::Status503, 3);
    auto* service = dynamic_cast<RestAnalyticsService*>(&GameAnalyticsManager::Instance()->Service());
    ASSERT_NE(service, nullptr);

    AutoPlayer bot(*world, 10);
    // The limit is 144000 frames, or 2400 seconds of game time: 240 for each of the ten levels. A
    // bot that gets stuck fails the test and does not hang it.
    for (long frame = 0; frame < 60L * 200 * 12 && !bot.Done(); ++frame) {
        bot.Tick();
        Frame();
    }
    ASSERT_TRUE(bot.Done());
    // The last batches leave on real time.
    const auto begin = std::chrono::steady_clock::now();
    // An empty queue is not enough while a batch is still on its way, so both are asked. Game
    // frames run faster than the network, hence the short sleep and a limit in real seconds.
    while ((service->QueuedCount() > 0 || service->IsSending()) &&
           std::chrono::steady_clock::now() - begin < std::chrono::seconds(30)) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(service->QueuedCount(), 0u);

    std::vector<std::string> arrived;
    for (const auto& event : collector.Accepted()) {
        const std::string category = event["category"];
        // The collector gets a resource's number as its amount and the others' as a value, which
        // may be missing; both become the form used for the local lines.
        if (category == "design" || category == "progression" || category == "resource")
            arrived.push_back(Described(category, event["event_id"],
                                        category == "resource" ? event["amount"] : event.value("value", engine::Json())));
    }
    const auto local = LocalEvents();
    // Guards the comparison below, which two empty lists would pass as well.
    EXPECT_GT(local.size(), 100u);
    // Comparing whole lists catches an event lost, sent twice or out of order.
    EXPECT_EQ(arrived, local);
    // Nothing but the three scripted refusals, so no batch was turned away for its content.
    EXPECT_EQ(collector.Refusals(), (std::vector<std::string>{"scripted 503", "scripted 503", "scripted 503"}));
}
