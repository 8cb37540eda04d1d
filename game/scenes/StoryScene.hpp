#pragma once

#include "game/story/StoryContent.hpp"

namespace engine {
class AnimatorControllerLibrary;
class SceneObject;
class World;
} // namespace engine

// The story half's house and runtime: the house's backdrop, pieces and room covers, the
// house registry and the rooms' state, the narrative sequencer with its event managers and
// the story camera on cameraObject. Faulty content is logged; the story then stays off and
// the house shows as it is stored.
namespace StoryScene {

void Build(engine::World& world, engine::SceneObject& story, engine::SceneObject& cameraObject, StoryContent content,
           const engine::AnimatorControllerLibrary* animations);

} // namespace StoryScene
