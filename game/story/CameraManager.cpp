/*
 * Moves and zooms the story camera, either for a camera event or by the player's fingers.
 * ApplyEvent sets the targets, LateUpdate flies towards them while the story holds the screen, and
 * Update calls Complete once Arrived agrees, which starts the next event. In Idle, HandleTouches
 * shifts the same target and zoom fields, and the camera glides after them. Because both modes
 * share target, the handover from story to player resets it to where the camera stands.
 */
#include "game/story/CameraManager.hpp"

#include "game/persistence/SaveLoadHandler.hpp"
#include "game/shell/GameManager.hpp"
#include "game/story/EventsManager.hpp"

#include "engine/camera/Camera.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"

#include <algorithm>
#include <cmath>

namespace {

// Lands exactly on the target and does not overshoot: from 5 to 6 in steps of 0.4 it gives 5.4,
// 5.8, 6.
float MoveTowards(float current, float target, float maxStep)
{
    if (std::abs(target - current) <= maxStep) return target;
    return current + (target > current ? maxStep : -maxStep);
}

} // namespace

// Set up as soon as it exists: the story may send a camera event before the first frame.
void CameraManager::OnAwake()
{
    _camera = Object().GetComponent<engine::Camera>();
    if (!_camera) _camera = engine::Camera::Main();
    const engine::Vec3 stored = SaveLoadHandler::GetCameraTargetPos();
    // The stored x and y are used, but the depth is always this class's own.
    target = {stored.x, stored.y, _zDistance};
    SetPosition(target);
    _previousGameStatus = GameStatus::Idle;
    if (_camera) {
        // Starting from the camera's present size means no zoom happens until a pinch or an event
        // asks for one.
        _targetZoom = _camera->orthographicSize;
        _width = _camera->HalfWidth();
    }
}

engine::Vec3 CameraManager::Position() const
{
    return Object().GetTransform().localPosition;
}
void CameraManager::SetPosition(engine::Vec3 position)
{
    Object().GetTransform().localPosition = position;
}

void CameraManager::ApplyEvent(const BaseEvent& baseEvent, std::function<void()> startNextEvent)
{
    // The cast is unchecked, so the caller must pass a CameraEvent. It is copied because the
    // flight goes on after this call returns.
    _cameraEvent = static_cast<const CameraEvent&>(baseEvent);
    _startNextEvent = std::move(startNextEvent);
    _movementSpeed = _cameraEvent.movementSpeed;
    _zoomSpeed = _cameraEvent.zoomSpeed;
    // Clears what an earlier flight was waiting for, so Arrived judges this event's targets alone.
    _moveWaiting = _zoomWaiting = false;
    _flightStart = GetWorld().GetClock().TimeSeconds();
    // A zoom alone keeps the camera where it is, depth included.
    target = _cameraEvent.isHaveMovement ? engine::Vec3{_cameraEvent.targetPosition, _zDistance} : Position();
    if (_cameraEvent.isHaveMovement) ChangeMoveTarget(_cameraEvent.targetPosition);
    if (_cameraEvent.isHaveZoom) ChangeZoomTarget(_cameraEvent.targetZoom);
    if (!_cameraEvent.mustWaitToComplete) {
        // The next event starts now while the camera is still flying. The function is moved out
        // first, because it may come back into ApplyEvent and set _startNextEvent anew.
        auto next = std::move(_startNextEvent);
        _startNextEvent = nullptr;
        if (next) next();
        return;
    }
    // Nothing to fly to: done at once.
    if (!_cameraEvent.isHaveMovement && !_cameraEvent.isHaveZoom) Complete();
}

void CameraManager::ChangeMoveTarget(engine::Vec2 newTargetMove)
{
    target = {newTargetMove, _zDistance};
    _moveWaiting = true;
}

void CameraManager::ChangeZoomTarget(float newTargetZoom)
{
    _targetZoom = newTargetZoom;
    _zoomWaiting = true;
}

void CameraManager::ResetTargetPosition()
{
    target = Position();
}

// A player who comes back finds the house where they left it, not at its middle.
void CameraManager::Remember() const
{
    // Saves the target, not the position: when a pan ends the camera is still gliding, and the
    // target is where it will come to rest.
    SaveLoadHandler::SetCameraTargetPos({target.x, target.y, _zDistance});
}

bool CameraManager::MayAct() const
{
    const GameManager* game = GameManager::Instance();
    return game && game->canClickButtons && !game->isInTutorial;
}

// Every target of the current flight reached, tested afresh each frame.
bool CameraManager::Arrived() const
{
    if (!_camera || !IsFlying()) return false;
    // The tiny addition absorbs rounding, so a flight that has lasted just the minimum counts as
    // long enough.
    if (GetWorld().GetClock().TimeSeconds() - _flightStart + 1e-9 < kMinimumFlightSeconds) return false;
    // A part that is not waited for counts as reached, so a zoom alone does not depend on the
    // movement. Depth is left out of the distance.
    const bool moved = !_moveWaiting || engine::Distance(Position().XY(), target.XY()) <= kArrivalDistance;
    const bool zoomed = !_zoomWaiting || std::abs(_camera->orthographicSize - _targetZoom) <= kArrivalDistance;
    return moved && zoomed;
}

void CameraManager::Update()
{
    const GameManager* game = GameManager::Instance();
    const EventsManager* events = EventsManager::Instance();
    // MayAct comes first because it is false without a GameManager, which keeps game from being
    // read through a null pointer.
    if (!MayAct() || !events || game->gameStatus != GameStatus::Story || events->eventType != EventsType::Camera) return;
    if (Arrived()) Complete();
}

void CameraManager::Complete()
{
    _moveWaiting = _zoomWaiting = false;
    Remember();
    if (!_cameraEvent.mustWaitToComplete) return; // its continuation already ran
    auto next = std::move(_startNextEvent);
    _startNextEvent = nullptr;
    // Copied before the continuation runs, since that may apply another camera event and overwrite
    // _cameraEvent. The panel choice below must still follow the event that has just ended.
    const CameraEvent event = _cameraEvent;
    if (next) next();
    if (!event.isShowSelectPanel) return;
    if (event.houseItemType == HouseItemType::Repair && openRepairPanel) openRepairPanel(event.houseItemName);
    if (event.houseItemType == HouseItemType::Replace && openSelectPanel) openSelectPanel(event.houseItemName);
}

void CameraManager::LateUpdate()
{
    const GameManager* game = GameManager::Instance();
    const EventsManager* events = EventsManager::Instance();
    if (!_camera || !MayAct()) return;
    if (game->gameStatus == GameStatus::Story && events && events->eventType == EventsType::Camera) {
        _previousGameStatus = GameStatus::Story;
        // Zoom goes before Move, because Move keeps the view inside the edges using the size the
        // camera has at that moment.
        Zoom(CameraEvokerType::Manager);
        Move(CameraEvokerType::Manager);
        return;
    }
    if (game->gameStatus != GameStatus::Idle) return;
    if (_previousGameStatus == GameStatus::Story) {
        // The player's control starts where the flight ended.
        _previousGameStatus = GameStatus::Idle;
        ResetTargetPosition();
    }
    HandleTouches();
    Move(CameraEvokerType::User);
}

void CameraManager::HandleTouches()
{
    const auto& touches = engine::Input::Touches();
    const auto world = [this](engine::Vec2 screen) { return _camera->ScreenToWorld(screen); };
    if (touches.size() == 2) {
        // A pinch ends the pan. When one finger lifts, the other has no Began phase, so it moves
        // nothing until a new press and the view does not jump.
        _panning = false;
        // Fingers apart give a negative difference and zoom in. Distances in world units keep
        // the gesture the same on every screen.
        const engine::Vec2 a = world(touches[0].position), b = world(touches[1].position);
        // Taking away each finger's last movement gives its previous position. Fingers going from
        // 2 to 3 units apart give 2 - 3 = -1, which lowers the zoom target.
        const engine::Vec2 a0 = world(touches[0].position - touches[0].deltaPosition);
        const engine::Vec2 b0 = world(touches[1].position - touches[1].deltaPosition);
        Zoom(CameraEvokerType::User, engine::Distance(a0, b0) - engine::Distance(a, b));
        return;
    }
    // One finger, or the mouse where there is no touch screen.
    bool began = false, held = false;
    engine::Vec2 screen;
    if (touches.size() == 1) {
        began = touches[0].phase == engine::TouchPhase::Began;
        held = touches[0].phase == engine::TouchPhase::Moved || touches[0].phase == engine::TouchPhase::Stationary;
        screen = touches[0].position;
    } else if (touches.empty()) {
        began = engine::Input::GetMouseButtonDown();
        held = engine::Input::GetMouseButton();
        screen = engine::Input::MousePosition();
    }
    if (began) {
        _firstPosition = world(screen);
        _panning = true;
        return;
    }
    // Three or more touches set neither began nor held, so they end a pan just as a lifted finger
    // does.
    if (!held || !_panning) {
        if (_panning) Remember(); // the finger lifted: where the pan ends
        _panning = false;
        return;
    }
    const engine::Vec2 w = world(screen);
    if (w == _firstPosition) return;
    // The difference runs from the new point to the old one, so the view goes against the finger
    // and the house follows it: a drag from x 3 to x 5 gives -2 times _deltaSpeed.
    const engine::Vec2 step = (_firstPosition - w) * _deltaSpeed;
    target.x += step.x;
    target.y += step.y;
    _firstPosition = w;
}

void CameraManager::Zoom(CameraEvokerType evoker, float deltaMagnitudeDiff)
{
    if (!_camera) return;
    const float dt = GetWorld().GetClock().DeltaTime();
    if (evoker == CameraEvokerType::Manager) {
        // A speed of -1 in the event stands for the default.
        const float speed = _zoomSpeed == -1 ? _defaultZoomSpeed : _zoomSpeed;
        _camera->orthographicSize = MoveTowards(_camera->orthographicSize, _targetZoom, dt * speed);
        return;
    }
    _maxZoomOut = _defaultZoomOut;
    _targetZoom += _deltaSpeed * deltaMagnitudeDiff;
    const engine::Vec3 p = Position();
    // The zoom-out limit shrinks to the room left towards the nearer edge, as the orthographic
    // size is half the view's height. With edges from -10 to 10, the camera at y 7 and a default
    // limit of 5, 7 + 5 passes 10, so the limit becomes 3.
    const float top = _edges.y + _edges.h, bottom = _edges.y, centre = _edges.y + _edges.h / 2;
    if (p.y > centre && p.y + _maxZoomOut > top)
        _maxZoomOut = top - p.y;
    else if (p.y <= centre && p.y - _maxZoomOut < bottom)
        _maxZoomOut = p.y - bottom;
    // Close to an edge the limit can fall below _height; the max keeps the upper bound from going
    // under the lower one, which std::clamp requires.
    _targetZoom = std::clamp(_targetZoom, _height, std::max(_height, _maxZoomOut));
    const float t = engine::Clamp01(dt * _deltaSpeed);
    _camera->orthographicSize += (_targetZoom - _camera->orthographicSize) * t;
    _width = _camera->HalfWidth();
}

void CameraManager::Move(CameraEvokerType evoker)
{
    // The real half width, so a zoom of the flight or a wide screen never shows past the edges.
    _width = _camera->HalfWidth();
    const float size = _camera->orthographicSize;
    const float top = _edges.y + _edges.h, bottom = _edges.y, right = _edges.x + _edges.w, left = _edges.x;
    // Corrects the target, not the position, so the camera glides back inside. With the top at 10
    // and a size of 4, a target y of 8 becomes 6 less _threshold. The bottom and left tests come
    // after their opposites, so they win when the view is larger than the area.
    if (target.y + size > top) target = {target.x, top - size - _threshold, _zDistance};
    if (target.y - size < bottom) target = {target.x, bottom + size + _threshold, _zDistance};
    if (target.x + _width > right) target = {right - _width - _threshold, target.y, _zDistance};
    if (target.x - _width < left) target = {left + _width + _threshold, target.y, _zDistance};
    const float dt = GetWorld().GetClock().DeltaTime();
    if (evoker == CameraEvokerType::Manager) {
        const float speed = _movementSpeed == -1 ? _defaultMovementSpeed : _movementSpeed;
        // A flight moves at a steady speed, while the player's branch below eases in by a share of
        // the remaining way each frame.
        SetPosition(engine::MoveTowards(Position(), target, dt * speed));
        return;
    }
    // Clamped to 1, so a long frame reaches the target and does not swing past it.
    const float t = engine::Clamp01(dt * _deltaSpeed);
    SetPosition(engine::Lerp(Position(), target, t));
}
