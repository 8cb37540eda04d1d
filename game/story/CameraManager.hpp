#pragma once

#include "game/common/Singleton.hpp"
#include "game/shell/GameStatus.hpp"
#include "game/story/StoryEvents.hpp"

#include "engine/core/Math.hpp"

#include <functional>

namespace engine {
class Camera;
}

enum class CameraEvokerType : std::int32_t { User = 0, Manager = 1 };

// The story camera. At Idle the player pans with one finger and zooms with two; during a
// Camera event (and a job's or a long press's flight) the camera flies to its targets and
// reports arrival. It always stays inside the house's edges. Zoom is the orthographic size.
class CameraManager : public ZelvoTool::Helper::Singleton<CameraManager>, public IEventManager {
public:
    static constexpr float _threshold = 0.1f; // margin kept inside the edges
    static constexpr float _zDistance = -100;
    static constexpr float _defaultAspect = 9.0f / 16.0f;
    static constexpr float kArrivalDistance = 0.01f;
    static constexpr float kMinimumFlightSeconds = 0.2f;

    float _defaultMovementSpeed = 5; // world units per second
    float _defaultZoomSpeed = 0.5f;  // size units per second
    float _deltaSpeed = 5;           // gesture sensitivity and smoothing
    float _height = 9.5f;            // the closest a player may zoom (the house sets both)
    float _defaultZoomOut = 20;      // the widest zoom
    engine::Rect _edges{-13, -26, 26, 52};
    engine::Vec3 target{0, 0, _zDistance}; // where the camera is heading

    // On arrival of an event that asks for it, the repair or look panel of a piece.
    std::function<void(SpecialData::HouseItemName)> openRepairPanel;
    std::function<void(SpecialData::HouseItemName)> openSelectPanel;

    void ApplyEvent(const BaseEvent& baseEvent, std::function<void()> startNextEvent) override;
    void ChangeMoveTarget(engine::Vec2 newTargetMove);
    void ChangeZoomTarget(float newTargetZoom);
    void Zoom(CameraEvokerType evoker, float deltaMagnitudeDiff = 0);
    void ResetTargetPosition();

    float TargetZoom() const { return _targetZoom; }
    bool IsFlying() const { return _moveWaiting || _zoomWaiting; }
    engine::Camera* GetCamera() const { return _camera; }

    void Update() override;
    void LateUpdate() override;

protected:
    void OnAwake() override;

private:
    bool MayAct() const;
    bool Arrived() const;
    void Complete();
    void Remember() const;
    void Move(CameraEvokerType evoker);
    void HandleTouches();
    engine::Vec3 Position() const;
    void SetPosition(engine::Vec3 position);

    engine::Camera* _camera = nullptr;
    GameStatus _previousGameStatus = GameStatus::Idle;
    CameraEvent _cameraEvent;
    std::function<void()> _startNextEvent;
    bool _moveWaiting = false, _zoomWaiting = false;
    double _flightStart = 0;
    float _movementSpeed = -1, _zoomSpeed = -1;
    float _targetZoom = 9.6f;
    float _width = 9.5f * _defaultAspect;
    float _maxZoomOut = 20;
    engine::Vec2 _firstPosition;
    bool _panning = false;
};
