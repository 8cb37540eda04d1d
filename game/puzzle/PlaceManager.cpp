/*
 * Runs one board tile: laying it out, sliding it, revealing its letter and reporting a pick. Born
 * and GoHide only set a target and raise _canMove; LateUpdate does the moving over the next frames
 * and drops the flag on arrival. Show and ShowHint both mark the letter found and clear the tile's
 * flag in the shared stars vector. Update reports a pointer release only while ShowSelect has the
 * tile offered.
 */
#include "game/puzzle/PlaceManager.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/core/Random.hpp"
#include "engine/draw/ParticleBurst.hpp"
#include "engine/draw/SpriteDrawer.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/touch/TouchArea.hpp"

using engine::Vec3;

void PlaceManager::Born(float xPosition, float yPosition, float scale, const std::string& letterText, int index, float moveSpeed)
{
    _index = index;
    _moveSpeed = moveSpeed;
    _isLetterFounded = false;
    // A reused tile that last left through GoHide would otherwise switch itself off at the end of
    // its next slide in.
    _isAfterOff = false;

    auto& transform = GetTransform();
    transform.localScale = {scale, scale, transform.localScale.z};
    _targetPosition = {xPosition, yPosition, transform.localPosition.z};

    Object().SetActive(true);
    if (animator) animator->Rebind();
    if (letterRenderer) letterRenderer->SetEnabled(false);
    letter = letterText;
    if (letterRenderer) letterRenderer->spriteName = "p_" + letter;
    if (animator) animator->Play("Idle");
    _canMove = true;
    if (coinMarker) coinMarker->SetActive(false);

    // Starting 3 units away from the target is what makes the slide: a tile bound for (2, 1)
    // starts at (5, 1), (-1, 1) or (2, 4).
    transform.localPosition = _targetPosition + RandomSide(3.0f);
}

void PlaceManager::Show()
{
    if (letterRenderer) letterRenderer->SetEnabled(true);
    StarTurningOff();
    if (animator) animator->SetTrigger("Show");
    _isLetterFounded = true;
}

void PlaceManager::ShowHint(bool playParticle)
{
    if (letterRenderer) letterRenderer->SetEnabled(true);
    _isLetterFounded = true;
    StarTurningOff();
    if (animator) animator->Play("HintShake");
    if (playParticle && _explosionEffect) {
        _explosionEffect->Object().SetActive(true);
        _explosionEffect->Play();
    }
}

void PlaceManager::GoHide()
{
    Object().SetActive(true);
    _isAfterOff = true;
    _canMove = true;
    // Measured from where the tile stands now, so one sent away in the middle of a slide leaves
    // from that spot and not from its cell.
    _targetPosition = GetTransform().localPosition + RandomSide(5.0f);
}

void PlaceManager::ShowSelect(bool type)
{
    _isSelected = type;
    if (animator) animator->SetBool("Select", type);
}

void PlaceManager::StarTurningOff()
{
    if (coinMarker) coinMarker->SetActive(false);
    // A record from an older level may hold fewer flags than this board has cells.
    if (stars && !stars->empty() && _index >= 0 && _index < static_cast<int>(stars->size()))
        (*stars)[static_cast<std::size_t>(_index)] = false;
}

bool PlaceManager::IsShow() const
{
    return letterRenderer && letterRenderer->Enabled();
}

void PlaceManager::Update()
{
    if (!_isSelected || !touchArea || !onPicked || !engine::Input::GetMouseButtonUp()) return;
    const engine::Camera* camera = engine::Camera::Main();
    if (camera && touchArea->OverlapPoint(camera->ScreenToWorld(engine::Input::MousePosition()))) onPicked(*this);
}

void PlaceManager::LateUpdate()
{
    if (!_canMove) return;
    auto& transform = GetTransform();
    transform.localPosition =
        engine::Slerp(transform.localPosition, _targetPosition, _moveSpeed * GetWorld().GetClock().DeltaTime());
    // Each frame covers a fraction of the way left (speed 20 and a 0.01 s frame give 0.2), so the
    // steps keep shrinking; the snap ends the slide exactly on the target.
    if (engine::Distance(transform.localPosition, _targetPosition) < 0.01f) {
        transform.localPosition = _targetPosition;
        _canMove = false;
        if (_isAfterOff) Object().SetActive(false);
    }
}

Vec3 PlaceManager::RandomSide(float distance)
{
    switch (engine::Random::Range(0, 3)) {
    case 0: return {distance, 0, 0};
    case 1: return {-distance, 0, 0};
    default: return {0, distance, 0};
    }
}
