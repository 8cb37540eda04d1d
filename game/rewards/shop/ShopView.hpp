#pragma once

#include "game/rewards/kit/RewardContent.hpp"

namespace engine {
class AnimatorControllerLibrary;
class SceneObject;
class World;
} // namespace engine
class SceneValues;

// The shop building beside the house, placed by the main scene's values.
namespace RewardViews {

void BuildShop(engine::World& world, const RewardContent::Shop& content, const SceneValues& mainValues);

} // namespace RewardViews
