#pragma once

#include "game/common/SpecialData.hpp"

#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

#include <functional>
#include <string>

namespace engine {
class Image;
class ParticleBurst;
class SpriteDrawer;
} // namespace engine

enum class MoveType { MoveToward = 0, Lerp = 1, Slerp = 2 };

// A flying item: moves its object from where it is born to a middle point, waits there,
// then flies on to its target, scaling on the way, and runs its end action on arrival.
// On an object with a UiRect it moves in its parent's canvas units (currency icons);
// otherwise in the world (letters flying into tiles and the jar).
class ItemMovementManager : public engine::Component {
public:
    // Told after the end action of each arrival: the currency pool takes the flight back.
    std::function<void(ItemMovementManager& flight)> onArrived;

    static constexpr int kAtRest = 0, kToTarget = 1, kToMiddle = 2;

    MoveType _moveType = MoveType::Lerp;
    engine::SpriteDrawer* spriteRenderer = nullptr; // the sprite variant's look
    engine::Image* _image = nullptr;                // the currency variant's look
    engine::ParticleBurst* _coinBurstParticle = nullptr;
    engine::ParticleBurst* _starBurstParticle = nullptr;
    float _maximumDistance = 0.2f; // a leg ends closer than this to its goal
    float _midMoveSpeed = 20;
    float _targetMoveSpeed = 20;
    float _scaleSpeed = 30; // scale units per second

    // A currency icon, in its parent's canvas units. The middle point is a few units
    // off the birth point; the end action is followed by the flight's return to the pool.
    void Born(SpecialData::CurrencyName currencyName, engine::Vec2 bornPosition, engine::Vec2 targetPosition,
              engine::Vec2 bornScale, engine::Vec2 targetScale, float midMoveSpeed, float targetMoveSpeed, float delay,
              std::function<void()> endAction, bool isDestroyAfterHide);
    // A sprite (a letter) flying straight to target in front of the board, at half the
    // given scale; the middle point is halfway there.
    void Born(engine::Vec3 bornPosition, engine::Vec3 target, engine::Vec3 scale, std::function<void()> endAction, bool isInUi,
              const std::string& sprite);
    // Grows from half size to scale over a middle point thrown sideways.
    void Born2(engine::Vec3 bornPosition, engine::Vec3 target, engine::Vec3 scale, bool isInUi, std::function<void()> endAction);

    void Hide();
    // Waits, then moves on to status (kToTarget after the middle pause).
    engine::Routine ChangeStatus(int status, float delay);
    engine::Routine ChangeStatus(int status, float minDelay, float maxDelay);

    int Status() const { return _status; }
    engine::Vec3 MidTarget() const { return _midTarget; }
    engine::Vec3 Target() const { return _target; }
    float Delay() const { return _delay; }
    engine::Vec3 CurrentPosition() const;

    void Awake() override;
    void LateUpdate() override;

private:
    void Launch(std::function<void()> endAction);
    void SetCurrentPosition(engine::Vec3 position);
    engine::Vec3 Step(engine::Vec3 from, engine::Vec3 goal, float speed, float dt) const;
    void ScaleTowards(engine::Vec3 goal, float dt);
    void Arrive();
    bool InUi() const;

    std::function<void()> _endAction;
    engine::Vec3 _midTarget{}, _target{};
    engine::Vec3 _midScale{1, 1, 0}, _targetScale{1, 1, 0};
    int _status = kAtRest;
    float _delay = 0;
    bool _isDestroyAfterHide = false;
    engine::RoutineHandle _pause;
};
