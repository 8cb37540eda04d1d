#pragma once

namespace engine {
class AnimatorControllerLibrary;
class SceneObject;
} // namespace engine
class QuestsManager;
class SceneValues;

// The quest panel over the story: a card listing the open jobs, each with its picture,
// text, price in money and a start button, and the alert badge on the quests button, which
// also opens the panel. Names scripts use: "QuestsPanel", "QuestsCloseButton",
// "DoQuestButton0" (then 1, 2 ...: the start button of entry "QuestEntry0" ...), "Alert"
// (the badge).
namespace QuestsPanel {

void Build(engine::SceneObject& canvas, engine::SceneObject& questsButton, const SceneValues& values,
           const engine::AnimatorControllerLibrary* animations, QuestsManager& quests);

} // namespace QuestsPanel
