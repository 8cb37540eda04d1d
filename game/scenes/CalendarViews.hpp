#pragma once

#include "game/rewards/kit/RewardContent.hpp"

namespace engine {
class AnimatorControllerLibrary;
class SceneObject;
class World;
} // namespace engine
class DailyRewardManager;
class SceneValues;

// The daily and new-year gift calendars: their panels and the new-year button. Panel values
// come from the rewards scene values (v), button places from the main scene's (mainValues).
namespace RewardViews {

DailyRewardManager& BuildDailyPanel(engine::SceneObject& canvas, const RewardContent::Daily& content, const SceneValues& v,
                                    const engine::AnimatorControllerLibrary* animations);
void BuildNewYear(engine::SceneObject& canvas, engine::SceneObject& storyCanvas, const RewardContent::NewYear& content,
                  const SceneValues& mainValues, const SceneValues& v, const engine::AnimatorControllerLibrary* animations);

} // namespace RewardViews
