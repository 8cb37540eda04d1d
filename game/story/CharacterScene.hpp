#pragma once

namespace engine {
class SceneObject;
} // namespace engine
class CharacterMovementManager;

// The story characters in the house (values in content/scenes/story-characters.json,
// looks in content/characters/characters.json): one figure per character with its puff
// and thinking cloud, each driven by its movement controller, and the manager of them all.
namespace CharacterScene {

CharacterMovementManager& Install(engine::SceneObject& house);

} // namespace CharacterScene
