#pragma once

namespace engine {
class AnimatorControllerLibrary;
class World;
} // namespace engine
class GameManager;
class TutorialManager;

// The first-run tutorial over the main scene (values in content/scenes/tutorial.json): the
// hand and the fade, the buttons a step disables, and the hooks that start and move the
// tutorial (the switch of halves, the story's Quest events, the wheel's first letter).
// Built last, once every button it names exists.
namespace TutorialScene {

TutorialManager& Install(engine::World& world, const engine::AnimatorControllerLibrary* animations, GameManager& game);

} // namespace TutorialScene
