#pragma once

namespace engine {
class AnimatorControllerLibrary;
class World;
} // namespace engine
class GameManager;
class SceneValues;

// The reward features' part of the main scene: the daily calendar, the lucky spinner with
// its story-half button, the rating prompt and the reminder, wired to the game flow.
// Their data: content/rewards/*.json (checked here; a feature with faulty data stays
// closed). Panel looks and texts: content/scenes/rewards.json; the story-half buttons'
// places: "rewardButtons" in the main scene's values. Object names scripts use:
// "SpinerButton", "SpinButton", "SpinerCloseButton", "DailyRewardTakeButton",
// "RateAcceptButton", "RateCancelButton".
namespace RewardsScene {

void Install(engine::World& world, const SceneValues& mainValues, const engine::AnimatorControllerLibrary* animations,
             GameManager& game);

} // namespace RewardsScene
