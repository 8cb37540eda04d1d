#pragma once

namespace engine {
class AnimatorControllerLibrary;
class SceneObject;
class World;
} // namespace engine
class SceneValues;
class SettingsPanel;

// The settings panel and the story half's button that opens it, with the game's own rows:
// music, sounds and larger letters on the wheel. Texts come from content/scenes/settings.json.
namespace SettingsScene {

SettingsPanel& Install(engine::World& world, engine::SceneObject& storyCanvas, const SceneValues& values,
                       const engine::AnimatorControllerLibrary* animations);

} // namespace SettingsScene
