#pragma once

#include <string>

namespace engine {
class SceneObject;
} // namespace engine

// The few steps every reward feature takes the same way.
namespace RewardFlow {

// Shows or hides an optional scene object.
void SetShown(engine::SceneObject* object, bool shown);
// Whether the player may act: a reward panel takes it while open.
void SetCanClickButtons(bool allowed);
bool CanClickButtons();
void PlayClick();
// format with its "{0}" replaced by value.
std::string Formatted(std::string format, int value);

} // namespace RewardFlow
