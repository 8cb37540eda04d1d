#pragma once

#include "engine/platform/Files.hpp"

namespace engine {
class AnimatorControllerLibrary;
class ScriptRunner;
class World;
} // namespace engine

// Registers the game's scenes with the world and starts the first one: the loading scene
// (0), which loads the main scene (1).
namespace GameScenes {

constexpr int kLoadingScene = 0;
constexpr int kMainScene = 1;

struct Options {
    const engine::AnimatorControllerLibrary* animations = nullptr;
    engine::Path sceneValues; // the folder of <scene>.json files (content/scenes)
    int firstScene = kLoadingScene;
    bool headless = false;
};

void Install(engine::World& world, const Options& options);
// Script actions the game adds to the engine's own ("trace" on the letter wheel,
// "wait_scene").
void AddScriptActions(engine::ScriptRunner& runner, engine::World& world);

} // namespace GameScenes
