/*
 * Runs one wheel letter: its trip through the centre to its slot, and its picked state while the
 * player drags. MoveToSlot starts the trip, which LateUpdate carries through its phases to rest.
 * Click only proposes a change to the wheel, and SetClick records the state and the turn number,
 * using a counter that all letters share.
 */
#include "game/puzzle/LetterManager.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Random.hpp"
#include "engine/draw/SpriteDrawer.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/touch/CircleArea.hpp"
#include "engine/touch/TouchAreas.hpp"
#include "game/puzzle/WheelController.hpp"

using engine::Vec3;

void LetterManager::Born(const std::string& character, const std::string& sprite, const std::string& shadow,
                         const std::string& selectSprite)
{
    letter = character;
    if (_idleShadowRenderer) _idleShadowRenderer->spriteName = shadow;
    if (_selectShadowRenderer) _selectShadowRenderer->spriteName = shadow;
    if (_idleRenderer) _idleRenderer->spriteName = sprite;
    if (_selectRenderer) _selectRenderer->spriteName = selectSprite;
    Object().SetActive(true);
    auto& transform = GetTransform();
    // Starts from the centre but keeps its depth.
    transform.localPosition = {0, 0, transform.localPosition.z};
}

void LetterManager::MoveToSlot(Vec3 target)
{
    _target = target;
    _move = kGathering;
}

void LetterManager::Click()
{
    if (!wheel || !wheel->CanClick()) return;
    // Flips only at rest, so a letter in motion does not change its mind each frame.
    if (_move == kAtRest) _click = !_click;
    // Coming back onto the letter before the last is a step back, whatever the flag says.
    const auto& selected = wheel->SelectedLetters();
    // After tracing A then B, returning to A flips its flag to false; this sets it true again, so
    // the wheel sees a step back.
    if (_move == kAtRest && selected.size() >= 2 && selected[selected.size() - 2] == this) _click = true;
    if (!wheel->Select(*this, _click)) _click = !_click;
}

void LetterManager::SetClick(bool clicked)
{
    if (!clicked) {
        turnNumber = -1;
        --countOfSelectedCharacter;
    } else if (turnNumber == -1) {
        // The pressed letter holds turn 0 from Update and is not counted again; later picks get 1,
        // 2 and so on, and dropping one counts down.
        ++countOfSelectedCharacter;
        turnNumber = countOfSelectedCharacter;
    }
    _click = clicked;
    if (_animator) _animator->SetBool("Click", clicked);
}

void LetterManager::SetTouchRadius(float radius)
{
    if (touchArea) touchArea->radius = radius;
}

void LetterManager::Update()
{
    if (engine::Input::GetMouseButtonDown() && PointerOver()) {
        if (wheel && wheel->cancelWaitingHint) wheel->cancelWaitingHint();
        turnNumber = 0;
        countOfSelectedCharacter = 0;
    }
    if (engine::Input::GetMouseButtonUp() && PointerOver()) turnNumber = -1;
}

void LetterManager::LateUpdate()
{
    if (_move != kGathering && _move != kGoingToSlot) return;
    auto& transform = GetTransform();
    const float step = speedMove * GetWorld().GetClock().DeltaTime();
    if (_move == kGathering) {
        const Vec3 centre{0, 0, -5};
        // At 60 frames a second the step is about 0.17 of the remaining way, so the letter slows
        // as it nears and a 0.1 threshold ends the phase. Depth is left out of that distance.
        transform.localPosition = engine::Slerp(transform.localPosition, centre, step);
        transform.localEulerAngles.z = engine::Random::Range(-25.0f, 25.0f);
        if (engine::Distance(transform.localPosition.XY(), centre.XY()) < 0.1f) _move = kGoingToSlot;
        return;
    }
    transform.localPosition = engine::Slerp(transform.localPosition, _target, step);
    transform.localEulerAngles = {};
    if (engine::Distance(transform.localPosition.XY(), _target.XY()) < 0.1f) _move = kAtRest;
}

bool LetterManager::PointerOver() const
{
    return touchArea && wheel && engine::TouchAreas::FirstHitAt(GetWorld(), wheel->MousePosition()) == touchArea;
}
