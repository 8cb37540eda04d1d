#pragma once

namespace engine {
class AnimatorControllerLibrary;
class World;
} // namespace engine
class DialoguesManager;

// The conversation over the house (values in content/scenes/dialogue.json): character
// slots along the bottom corners, the text card, a name box on each side and the skip
// button ("DialogueSkipButton"), all hidden until a dialogue starts.
namespace DialogueScene {

DialoguesManager& Install(engine::World& world, const engine::AnimatorControllerLibrary* animations);

} // namespace DialogueScene
