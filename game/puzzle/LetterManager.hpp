#pragma once

#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

#include <cstdint>
#include <string>

namespace engine {
class Animator;
class CircleArea;
class SpriteDrawer;
} // namespace engine
class WheelController;

// One letter of the wheel: gathers at the centre, goes to its slot, and is picked while
// the player drags over it.
class LetterManager : public engine::Component {
public:
    // Turn counter of the current selection, shared by every letter.
    static inline std::int32_t countOfSelectedCharacter = 0;

    engine::SpriteDrawer* _idleRenderer = nullptr;
    engine::SpriteDrawer* _idleShadowRenderer = nullptr;
    engine::SpriteDrawer* _selectRenderer = nullptr;
    engine::SpriteDrawer* _selectShadowRenderer = nullptr;
    float speedMove = 10;
    std::int32_t turnNumber = -1;
    std::string letter; // one Persian letter (UTF-8)
    engine::Animator* _animator = nullptr;
    engine::CircleArea* touchArea = nullptr;
    WheelController* wheel = nullptr;

    // Movement phases.
    static constexpr int kGathering = 2, kGoingToSlot = 1, kAtRest = 0, kNeverPlaced = -1;

    void Born(const std::string& character, const std::string& sprite, const std::string& shadow,
              const std::string& selectSprite);
    // Sends the letter to the centre and then to this slot.
    void MoveToSlot(engine::Vec3 target);
    // Runs every frame the held pointer is over the letter.
    void Click();
    void SetClick(bool clicked);
    void SetTouchRadius(float radius);

    int Move() const { return _move; }
    bool Clicked() const { return _click; }
    engine::Vec3 Target() const { return _target; }

    void Update() override;
    void LateUpdate() override;

private:
    bool PointerOver() const;

    engine::Vec3 _target{};
    int _move = kNeverPlaced;
    bool _click = false;
};
