#pragma once

class WheelController;

// The player's larger-text choice for the wheel's letters and the traced word, kept
// under "Btn_LargeText" (off for a fresh install) and applied at every level start.
namespace LargeText {

// The traced word's font, in world units, at the normal size.
inline constexpr float kWordFont = 0.42f;

bool IsOn();
void Set(bool on);
// Sizes the wheel's letters and the traced word for the current choice.
void Apply(WheelController& wheel);

} // namespace LargeText
