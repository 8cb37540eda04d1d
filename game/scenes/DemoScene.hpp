#pragma once

namespace engine {
class AnimatorControllerLibrary;
class World;
} // namespace engine

// A small scene that shows the engine at work until the game's own scenes exist:
// joined right-to-left Persian with digits and a Latin word, a button whose
// counter lives in the preferences, a sprite, and a panel that fades in and out.
namespace DemoScene {

constexpr const char* kCounterKey = "DemoCounter";

void Build(engine::World& world, const engine::AnimatorControllerLibrary* animations);

} // namespace DemoScene
