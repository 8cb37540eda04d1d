#pragma once

#include "game/rewards/kit/RewardContent.hpp"

namespace engine {
class AnimatorControllerLibrary;
class SceneObject;
class World;
} // namespace engine
class SceneValues;

// The free-hint generator's panel and button. Panel values come from the rewards scene values
// (v), the button's place from the main scene's (mainValues).
namespace RewardViews {

void BuildHintGenerator(engine::SceneObject& canvas, engine::SceneObject& storyCanvas,
                        const RewardContent::HintGenerator& content, const SceneValues& mainValues, const SceneValues& v,
                        const engine::AnimatorControllerLibrary* animations);

} // namespace RewardViews
