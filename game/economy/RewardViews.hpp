/*
 * Declares the builders that turn loaded reward content into scene objects. They build under the
 * canvas or world they are given and take looks and places from scene values. Two of them return
 * the object they made, so that the caller can wire it to the game or to another builder. The
 * engine and game classes are only declared here, because the signatures use them by reference or
 * pointer.
 */
#pragma once

#include "game/economy/RewardContent.hpp"

namespace engine {
class AnimatorControllerLibrary;
class SceneObject;
class World;
} // namespace engine
namespace Borit::system::Spiner {
class Spiner;
} // namespace Borit::system::Spiner
class DailyRewardManager;
class GameManager;
class SceneValues;

// Builders of each reward feature's panel, story-half button or world object. Panel values
// come from the rewards scene values (v), button places from the main scene's (mainValues).
namespace RewardViews {

// The manager is returned so that RewardsScene::Install can let the game call it.
DailyRewardManager& BuildDailyPanel(engine::SceneObject& canvas, const RewardContent::Daily& content, const SceneValues& v,
                                    const engine::AnimatorControllerLibrary* animations);
void BuildNewYear(engine::SceneObject& canvas, engine::SceneObject& storyCanvas, const RewardContent::NewYear& content,
                  const SceneValues& mainValues, const SceneValues& v, const engine::AnimatorControllerLibrary* animations);
Borit::system::Spiner::Spiner& BuildSpinerPanel(engine::SceneObject& canvas, const RewardContent::Spinner& content,
                                                const SceneValues& v, const engine::AnimatorControllerLibrary* animations);
// Needs the spinner from BuildSpinerPanel, so the panel is built first. Here v receives the main
// scene's values, since it places a button.
void BuildSpinerButton(engine::SceneObject& storyCanvas, const SceneValues& v, Borit::system::Spiner::Spiner& spiner,
                       GameManager& game);
void BuildHintGenerator(engine::SceneObject& canvas, engine::SceneObject& storyCanvas,
                        const RewardContent::HintGenerator& content, const SceneValues& mainValues, const SceneValues& v,
                        const engine::AnimatorControllerLibrary* animations);
void BuildShop(engine::World& world, const RewardContent::Shop& content, const SceneValues& mainValues);
void BuildRatePanel(engine::SceneObject& canvas, const RewardContent::Rating& content, const SceneValues& v,
                    const engine::AnimatorControllerLibrary* animations, GameManager& game);

} // namespace RewardViews
