#pragma once

namespace engine {
class ScriptRunner;
class World;
} // namespace engine

// The script step {"wait_scene": "main", "timeout": seconds}: waits, in real seconds,
// until the named scene ("loading" or "main") is loaded and takes input; past the
// time-out (30 s unless given) the run fails. Headless frames outrun the network and
// the start-up, so sessions and benchmarks wait on the game rather than on a count.
namespace WaitSceneAction {

void Register(engine::ScriptRunner& runner, engine::World& world);
// The named scene is the world's and takes input now.
bool SceneTakesInput(engine::World& world, int sceneIndex);

} // namespace WaitSceneAction
