#pragma once

#include "game/rewards/kit/RewardContent.hpp"

namespace engine {
class AnimatorControllerLibrary;
class SceneObject;
class World;
} // namespace engine
namespace Borit::system::Spiner {
class Spiner;
} // namespace Borit::system::Spiner
class GameManager;
class SceneValues;

// The lucky spinner's panel and its story-half button. Panel values come from the rewards
// scene values (v).
namespace RewardViews {

Borit::system::Spiner::Spiner& BuildSpinerPanel(engine::SceneObject& canvas, const RewardContent::Spinner& content,
                                                const SceneValues& v, const engine::AnimatorControllerLibrary* animations);
void BuildSpinerButton(engine::SceneObject& storyCanvas, const SceneValues& v, Borit::system::Spiner::Spiner& spiner,
                       GameManager& game);

} // namespace RewardViews
