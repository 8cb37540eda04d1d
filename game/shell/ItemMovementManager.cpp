/*
 * Flies an object along two legs, birth point to middle point and middle point to target, as a
 * small state machine. Born and Born2 fill in the points, scales and reach, then Launch clears the
 * old flight and sets kToMiddle. LateUpdate moves the object each frame; once it is near the
 * middle point, a routine waits out the delay and sets kToTarget. Near the target, Arrive runs the
 * end action and hides the object unless that action launched it again. Positions pass through
 * CurrentPosition and SetCurrentPosition, which choose between canvas and world coordinates.
 */
#include "game/shell/ItemMovementManager.hpp"

#include "game/currency/CurrencyManager.hpp"

#include "engine/core/Random.hpp"
#include "engine/draw/ParticleBurst.hpp"
#include "engine/draw/SpriteDrawer.hpp"
#include "engine/platform/App.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiRect.hpp"

using engine::Vec2;
using engine::Vec3;

namespace {

// Birth, middle and target points of the sprite flights share this depth, so their distances are
// measured across the plane alone.
constexpr float kLetterDepth = -25;

void PlayOnce(engine::ParticleBurst* burst)
{
    if (!burst) return;
    burst->Emit(1);
    burst->Play();
}

} // namespace

void ItemMovementManager::Awake()
{
    // This is a setting of the whole app, not of the one item.
    engine::App::SetTargetFrameRate(60);
}

void ItemMovementManager::Born(SpecialData::CurrencyName currencyName, Vec2 bornPosition, Vec2 targetPosition, Vec2 bornScale,
                               Vec2 targetScale, float midMoveSpeed, float targetMoveSpeed, float delay,
                               std::function<void()> endAction, bool isDestroyAfterHide)
{
    if (_image) {
        auto* store = ZelvoTool::Currency::CurrencyManager::Instance();
        auto* currency = store ? store->GetCurrency(currencyName) : nullptr;
        // A missing store or unknown currency clears the sprite name, so a reused item does not
        // keep the icon of its last flight.
        _image->spriteName = currency ? currency->icon : std::string();
    }
    SetCurrentPosition(Vec3(bornPosition, 0));
    // Each axis is shifted on its own by up to 10, so the middle point lies at most about 14 units
    // away. Icons born at one point spread out this way.
    _midTarget = {bornPosition.x + engine::Random::Range(-10.0f, 10.0f), bornPosition.y + engine::Random::Range(-10.0f, 10.0f),
                  0};
    _target = Vec3(targetPosition, 0);
    _midScale = Vec3(bornScale, 0);
    _targetScale = Vec3(targetScale, 0);
    _midMoveSpeed = midMoveSpeed;
    _targetMoveSpeed = targetMoveSpeed;
    _delay = delay;
    _isDestroyAfterHide = isDestroyAfterHide;
    Launch([this, endAction = std::move(endAction)] {
        if (endAction) endAction();
        if (onArrived) onArrived(*this);
    });
    if (currencyName == SpecialData::CurrencyName::Star)
        PlayOnce(_starBurstParticle);
    else if (currencyName == SpecialData::CurrencyName::Coin)
        PlayOnce(_coinBurstParticle);
}

void ItemMovementManager::Born(Vec3 bornPosition, Vec3 target, Vec3 scale, std::function<void()> endAction, bool isInUi,
                               const std::string& sprite)
{
    // Both legs get the same scale, which is also applied at once, so the size stays constant: a
    // scale of 1 flies at 0.5 throughout.
    _midScale = _targetScale = scale * 0.5f;
    GetTransform().localScale = _midScale;
    SetCurrentPosition({bornPosition.x, bornPosition.y, kLetterDepth});
    _target = {target.x, target.y, kLetterDepth};
    if (spriteRenderer && !sprite.empty()) spriteRenderer->spriteName = sprite;
    _isDestroyAfterHide = false;
    _delay = 0;
    // isInUi sets just the reach, wider for canvas units than for world units. Which coordinates
    // are used depends on the object having a UiRect.
    _maximumDistance = isInUi ? 50.0f : 0.2f;
    const Vec3 at = CurrentPosition();
    _midTarget = {(at.x + _target.x) / 2, (at.y + _target.y) / 2, kLetterDepth};
    Launch(std::move(endAction));
}

void ItemMovementManager::Born2(Vec3 bornPosition, Vec3 target, Vec3 scale, bool isInUi, std::function<void()> endAction)
{
    GetTransform().localScale = {0.5f, 0.5f, 0};
    _targetScale = scale;
    _midScale = {1, 1, 0};
    SetCurrentPosition({bornPosition.x, bornPosition.y, kLetterDepth});
    _target = {target.x, target.y, kLetterDepth};
    const Vec3 at = CurrentPosition();
    // The sideways throw is around the halfway point: flying from x 0 to x 400, the middle point
    // lies within 200 of x 200.
    _midTarget = {(at.x + _target.x) / 2 + static_cast<float>(engine::Random::Range(-200, 200)), (at.y + _target.y) / 2,
                  kLetterDepth};
    _maximumDistance = isInUi ? 50.0f : 0.2f;
    Launch(std::move(endAction));
}

// A pooled item may be born again mid-flight: its old pause must not cut the new one short.
void ItemMovementManager::Launch(std::function<void()> endAction)
{
    StopAllRoutines();
    // An empty handle is not running, so LateUpdate is free to start the new flight's pause.
    _pause = {};
    _endAction = std::move(endAction);
    Object().SetActive(true);
    _status = kToMiddle;
}

void ItemMovementManager::Hide()
{
    // Without the destroy flag the object is just switched off and can be launched again.
    Object().SetActive(false);
    if (_isDestroyAfterHide) GetWorld().Destroy(Object());
}

engine::Routine ItemMovementManager::ChangeStatus(int status, float delay)
{
    co_await engine::WaitSeconds(delay);
    _status = status;
}

engine::Routine ItemMovementManager::ChangeStatus(int status, float minDelay, float maxDelay)
{
    co_await ChangeStatus(status, engine::Random::Range(minDelay, maxDelay));
}

void ItemMovementManager::LateUpdate()
{
    const float dt = GetWorld().GetClock().DeltaTime();
    if (_status == kToMiddle) {
        // Still runs during the pause, since the status stays kToMiddle until the routine changes
        // it. A Lerp step covers a share of what remains, so each leg ends within a reach and not
        // on an exact match.
        SetCurrentPosition(Step(CurrentPosition(), _midTarget, _midMoveSpeed, dt));
        ScaleTowards(_midScale, dt);
        // The pause counts from the first frame within reach.
        if (engine::Distance(CurrentPosition(), _midTarget) < _maximumDistance && !_pause.IsRunning())
            _pause = StartRoutine(ChangeStatus(kToTarget, _delay));
    } else if (_status == kToTarget) {
        SetCurrentPosition(Step(CurrentPosition(), _target, _targetMoveSpeed, dt));
        ScaleTowards(_targetScale, dt);
        if (engine::Distance(CurrentPosition(), _target) < _maximumDistance) Arrive();
    }
}

// The end action may give the item a new flight at once; then it stays shown.
void ItemMovementManager::Arrive()
{
    // Moved to a local first, because the action may launch the item again, and that would replace
    // _endAction while it is still running.
    auto action = std::move(_endAction);
    _endAction = nullptr;
    // Set before the action runs, so that any other status afterwards means a new flight has begun
    // and Hide must be skipped.
    _status = kAtRest;
    if (action) action();
    if (_status == kAtRest) Hide();
}

Vec3 ItemMovementManager::Step(Vec3 from, Vec3 goal, float speed, float dt) const
{
    // For Lerp and Slerp the speed sets a share of the remaining way: 20 at 0.01 s covers a fifth.
    // The clamp makes a long frame land on the goal, not pass it. MoveToward reads the same speed
    // as units per second.
    const float t = engine::Clamp01(speed * dt);
    switch (_moveType) {
    case MoveType::MoveToward: return engine::MoveTowards(from, goal, speed * dt);
    case MoveType::Slerp: return engine::Slerp(from, goal, t);
    case MoveType::Lerp: break;
    }
    return engine::Lerp(from, goal, t);
}

void ItemMovementManager::ScaleTowards(Vec3 goal, float dt)
{
    auto& scale = GetTransform().localScale;
    // At 30 per second, a frame of 0.01 s changes the scale by at most 0.3.
    scale = engine::MoveTowards(scale, goal, _scaleSpeed * dt);
}

bool ItemMovementManager::InUi() const
{
    return Object().GetComponent<engine::UiRect>() != nullptr;
}

Vec3 ItemMovementManager::CurrentPosition() const
{
    return InUi() ? GetTransform().localPosition : GetTransform().Position();
}

void ItemMovementManager::SetCurrentPosition(Vec3 position)
{
    if (InUi())
        GetTransform().localPosition = position;
    else
        GetTransform().SetPosition(position);
}
