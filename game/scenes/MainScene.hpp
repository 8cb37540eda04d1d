#pragma once

namespace engine {
class AnimatorControllerLibrary;
class World;
} // namespace engine
class SceneValues;

// The main scene (build index 1): the story half (the house, the start-puzzle and quests
// buttons), the puzzle half (board, wheel, back button, level number), the header bar of
// counters with its currency flights, the input blocker and the change-scene curtain,
// all driven by the GameManager. Object names scripts use: "StartGamePlayButton",
// "BackButton", "QuestsButton", "HeaderBar/Coin", "HeaderBar/Money", "ChangeScene".
namespace MainScene {

// headless: adverts close by themselves after their length.
void Build(engine::World& world, const SceneValues& values, const engine::AnimatorControllerLibrary* animations,
           bool headless = true);

} // namespace MainScene
