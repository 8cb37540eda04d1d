/*
 * Registers the loading and main scenes as build functions that read their JSON values each time
 * they run, then loads the first scene; a second function adds the game's script actions.
 */
#include "game/scenes/GameScenes.hpp"

#include "game/scenes/LoadingScene.hpp"
#include "game/scenes/MainScene.hpp"
#include "game/scenes/PlatformServices.hpp"
#include "game/scenes/WaitSceneAction.hpp"
#include "game/ui/SceneValues.hpp"

#include "game/puzzle/TraceAction.hpp"
#include "game/puzzle/WheelController.hpp"

#include "engine/scene/World.hpp"
#include "engine/script/ScriptRunner.hpp"

namespace GameScenes {

void Install(engine::World& world, const Options& options)
{
    // The loading scene already signs in to the store.
    ZelvoTool::Server::StoreSignIn::SetCurrent(&PlatformServices::SignIn());
    const auto* animations = options.animations;
    // Copied so that the builders can hold it by value: they may run long after options is gone.
    const auto folder = options.sceneValues;
    world.RegisterScene(kLoadingScene, "Loading",
                        [folder](engine::World& w) { LoadingScene::Build(w, SceneValues::Load(folder / "loading.json")); });
    const bool headless = options.headless;
    world.RegisterScene(kMainScene, "Main", [folder, animations, headless](engine::World& w) {
        MainScene::Build(w, SceneValues::Load(folder / "main.json"), animations, headless);
    });
    world.LoadScene(options.firstScene);
}

void AddScriptActions(engine::ScriptRunner& runner, engine::World& world)
{
    // The wheel is looked up on each call, because it belongs to the main scene and may not exist
    // yet when the actions are registered.
    TraceAction::Register(runner, [&world] { return world.FindComponent<WheelController>(); });
    WaitSceneAction::Register(runner, world);
}

} // namespace GameScenes
