#pragma once

namespace engine {
class World;
}
class SceneValues;

// The loading scene (build index 0): the game's name and a progress bar while the main
// scene loads.
namespace LoadingScene {

void Build(engine::World& world, const SceneValues& values);

} // namespace LoadingScene
