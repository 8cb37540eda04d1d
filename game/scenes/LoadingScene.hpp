#pragma once

namespace engine {
class World;
}
class SceneValues;

// The loading scene (build index 0): the start-up pipeline behind a progress bar. Its
// backend client, analytics and prompts live on over the main scene.
namespace LoadingScene {

void Build(engine::World& world, const SceneValues& values);

} // namespace LoadingScene
