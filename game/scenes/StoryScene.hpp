#pragma once

#include "game/story/StoryContent.hpp"

namespace engine {
class AnimatorControllerLibrary;
class SceneObject;
class World;
} // namespace engine
class SceneValues;

// The story half's house and runtime: the house's backdrop, pieces and room covers, the
// house registry and the rooms' state, the narrative sequencer with its event managers and
// the story camera on cameraObject. Faulty content is logged; the story then stays off and
// the house shows as it is stored.
namespace StoryScene {

void Build(engine::World& world, engine::SceneObject& story, engine::SceneObject& cameraObject, StoryContent content,
           const engine::AnimatorControllerLibrary* animations);
// The quest panel with the quests button's click and badge, the repair and look panels, and
// the camera's hooks that open them on arrival at a job's piece.
void InstallPanels(engine::World& world, const SceneValues& values, const engine::AnimatorControllerLibrary* animations);

} // namespace StoryScene
