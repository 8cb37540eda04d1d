#pragma once

namespace engine {
class AnimatorControllerLibrary;
class World;
} // namespace engine
class GameManager;
class SceneValues;

// The reward features' part of the main scene: the daily calendar, the lucky spinner, the
// free-hint generator and the new-year calendar with their story-half buttons, the shop
// building beside the house, the rating prompt and the reminder, wired to the game flow.
// Their data: content/rewards/*.json (checked here; a feature with faulty data stays
// closed). Panel looks and texts: content/scenes/rewards.json; the story-half buttons'
// places: "rewardButtons" in the main scene's values. Object names scripts use:
// "SpinerButton", "SpinButton", "SpinerCloseButton", "DailyRewardTakeButton",
// "RateAcceptButton", "RateCancelButton", "HintGenagatorButton",
// "HintGenagatorCollectButton", "HintGenagatorCloseButton", "NewYearEventButton",
// "NewYearEventTakeButton", "NewYearEventCloseButton"; the shop is "Shop" (tap_world).
namespace RewardsScene {

void Install(engine::World& world, const SceneValues& mainValues, const engine::AnimatorControllerLibrary* animations,
             GameManager& game);

} // namespace RewardsScene
