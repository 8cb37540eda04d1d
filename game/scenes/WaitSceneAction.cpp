/*
 * Adds the wait_scene step to the script runner. The step checks its arguments, turns the scene
 * name into an index and gives WaitFor a condition built on SceneTakesInput; a bad argument
 * returns an error text and starts no wait.
 */
#include "game/scenes/WaitSceneAction.hpp"

#include "game/scenes/GameScenes.hpp"
#include "game/shell/GameManager.hpp"

#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/script/ScriptRunner.hpp"

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>

namespace WaitSceneAction {
namespace {

constexpr double kDefaultTimeout = 30;
constexpr double kLongestTimeout = 3600;

// Stream output keeps the message short: 30 prints as 30, where std::to_string would give
// 30.000000.
std::string Seconds(double seconds)
{
    std::ostringstream text;
    text << seconds;
    return text.str();
}

} // namespace

bool SceneTakesInput(engine::World& world, int sceneIndex)
{
    if (world.ActiveSceneIndex() != sceneIndex) return false;
    // Being the active scene is enough for any scene but the main one, which also depends on
    // GameManager's state.
    if (sceneIndex != GameScenes::kMainScene) return true;
    // Started, no curtain between the halves, no flight blocking the screen; an open panel
    // takes input through its own buttons.
    const GameManager* game = GameManager::Instance();
    return game && game->HasStarted() && !game->IsChangingScene() && !game->flights.IsBlockingInput();
}

void Register(engine::ScriptRunner& runner, engine::World& world)
{
    runner.AddAction(
        "wait_scene", [&world](const nlohmann::ordered_json& value, engine::ScriptRunner& r) -> std::optional<std::string> {
            // A value that is not a string becomes empty text and is turned down by the name check
            // below.
            const std::string name = value.is_string() ? value.get<std::string>() : std::string();
            if (name != "loading" && name != "main") return "expects \"loading\" or \"main\"";
            double timeout = kDefaultTimeout;
            if (const auto* given = r.StepOption("timeout")) {
                // The range test is negated as a whole, so 0 and NaN are refused while 3600 is
                // still accepted.
                if (!given->is_number() || !(given->get<double>() > 0 && given->get<double>() <= kLongestTimeout))
                    return "\"timeout\" expects seconds above 0, up to " + std::to_string(static_cast<int>(kLongestTimeout));
                timeout = given->get<double>();
            }
            const int index = name == "main" ? GameScenes::kMainScene : GameScenes::kLoadingScene;
            r.WaitFor([&world, index] { return SceneTakesInput(world, index); }, timeout,
                      "the " + name + " scene did not take input within " + Seconds(timeout) + " s");
            return std::nullopt;
        });
}

} // namespace WaitSceneAction
