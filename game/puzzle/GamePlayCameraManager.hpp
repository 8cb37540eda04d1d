#pragma once

#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

#include <functional>
#include <vector>

namespace engine {
class Animator;
class Camera;
class Transform;
} // namespace engine

// The puzzle camera: fits its size to the screen's shape and keeps screen-anchored
// objects on their screen points, each time the puzzle half is shown.
class GamePlayCameraManager : public engine::Component {
public:
    // One object anchored to a screen point.
    struct Postion {
        engine::Transform* transform = nullptr;
        engine::Vec2 position; // viewport units, 0..1 from the bottom-left
        engine::Vec3 vector;   // the last world point computed from it
    };

    float size = 7;
    float sizeDefault = 7; // aspect (width / height) 0.63 and above
    float size16_9 = 7;    // 0.55 up to 0.6
    float size16_10 = 7;   // 0.6 up to 0.63
    float size19_9 = 7;    // below 0.55
    engine::Animator* aniChangePage = nullptr;
    engine::Animator* movementController = nullptr; // triggers "Vibration", "ZoomIn", "ZoomOut"
    std::vector<Postion> postions;
    engine::Camera* mainCamera = nullptr;

    // The size for a screen of this aspect, and the name logged for it.
    float SizeForAspect(float aspect, const char** name = nullptr) const;

    // The set-up run each time the camera becomes active: size by aspect, anchors placed.
    void FitToScreen();
    void SavePostion();
    engine::Routine PlayAnimation(std::function<void()> _action);
    void Vibration();
    void ZoomIn();
    void ZoomOut();

    void OnEnable() override;

private:
    static float Limited(float value);
};
