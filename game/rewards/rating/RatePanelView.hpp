/*
 * Declares the builder that puts the rating prompt on a canvas and installs its hook in the given
 * GameManager.
 */
#pragma once

#include "game/rewards/kit/RewardContent.hpp"

namespace engine {
class AnimatorControllerLibrary;
class SceneObject;
class World;
} // namespace engine
class GameManager;
class SceneValues;

// The rating prompt's panel.
namespace RewardViews {

void BuildRatePanel(engine::SceneObject& canvas, const RewardContent::Rating& content, const SceneValues& v,
                    const engine::AnimatorControllerLibrary* animations, GameManager& game);

} // namespace RewardViews
