#pragma once

namespace engine {
class AnimatorControllerLibrary;
class World;
} // namespace engine

// Registers the game's scenes with the world and starts the first one.
namespace GameScenes {

struct Options {
    const engine::AnimatorControllerLibrary* animations = nullptr;
};

void Install(engine::World& world, const Options& options);

} // namespace GameScenes
