#pragma once

#include <cstdint>

namespace engine {
class AnimatorControllerLibrary;
class SceneObject;
class World;
} // namespace engine
struct BoardWheelScene;
class HintManager;

// The coin prices of the three hints when no charge of their own is held.
struct HintPrices {
    std::uint32_t hint01 = 30;
    std::uint32_t hint02 = 45;
    std::uint32_t hint03 = 80;
};

// Puts the three hint buttons (with their badges), the rocket and the hint controller
// into the puzzle half, beside the wheel, and links them to the board and the wheel; the
// caller links the progress record (HintManager::progress) and the filled-word count. The
// scene's layout keeps the buttons at the screen's right edge beside the wheel.
// animations: every authored controller; may be null.
HintManager& InstallHints(engine::World& world, engine::SceneObject& puzzle, const BoardWheelScene& scene,
                          const HintPrices& prices, const engine::AnimatorControllerLibrary* animations);
