#pragma once

namespace engine {
class AnimatorControllerLibrary;
class SceneObject;
} // namespace engine
class SceneValues;

// The repair panel and the look-choosing panel, low on the screen so the piece stays in
// sight above them. Names scripts use: "RepairConfirmButton"; "LookButton1", "LookButton2",
// "LookButton3", "LookConfirmButton", "LookAdvertiseButton", "LookCoinButton",
// "LookCancelButton".
namespace HousePanels {

void Build(engine::SceneObject& canvas, const SceneValues& values, const engine::AnimatorControllerLibrary* animations);

} // namespace HousePanels
