/*
 * Fits the puzzle camera to the screen's shape and places anchored objects on their screen points.
 * Each activation runs FitToScreen, which finds missing components, sets the camera size, then
 * converts each anchor's viewport point to a world point. SavePostion goes the other way and
 * records where the objects stand now. The remaining methods drive the two animators and do
 * nothing to them when they are missing.
 */
#include "game/puzzle/GamePlayCameraManager.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/App.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/Transform.hpp"

#include <algorithm>

namespace {
constexpr int kNeverSleep = -1;
constexpr int kFrameRate = 60;
} // namespace

void GamePlayCameraManager::OnEnable()
{
    FitToScreen();
}

void GamePlayCameraManager::FitToScreen()
{
    if (!movementController) movementController = Object().GetComponent<engine::Animator>();
    if (!mainCamera) mainCamera = Object().GetComponent<engine::Camera>();
    engine::App::SetSleepTimeout(kNeverSleep);
    if (!mainCamera) return;

    const char* name = "";
    size = SizeForAspect(mainCamera->Aspect(), &name);
    engine::Log::Info(name);
    // A desktop window keeps the size the player gave it: no full-screen request here.
    engine::App::SetTargetFrameRate(kFrameRate);
    // Set before the anchors are placed, because the world point under a viewport point depends on
    // the camera's size.
    mainCamera->orthographicSize = size;

    for (Postion& anchor : postions) {
        if (!anchor.transform) continue;
        const engine::Vec2 world = mainCamera->ViewportToWorld(anchor.position);
        anchor.vector = {world.x, world.y, 0};
        // Only x and y follow the screen; the object keeps its own z, and with it its depth.
        const engine::Vec3 now = anchor.transform->Position();
        anchor.transform->SetPosition({world.x, world.y, now.z});
    }
}

float GamePlayCameraManager::SizeForAspect(float aspect, const char** name) const
{
    const auto pick = [name](float value, const char* label) {
        if (name) *name = label;
        return Limited(value);
    };
    // Tested from the narrowest shape up, so each limit belongs to the next band. 1080 x 2340 is
    // about 0.46 and takes size19_9, 1080 x 1920 is 0.5625 and takes size16_9, and 3:4 is 0.75 and
    // takes the default.
    if (aspect < 0.55f) return pick(size19_9, "19-9");
    if (aspect < 0.6f) return pick(size16_9, "16-9");
    if (aspect < 0.63f) return pick(size16_10, "16-10");
    return pick(sizeDefault, "Default");
}

void GamePlayCameraManager::SavePostion()
{
    if (!mainCamera) return;
    for (Postion& anchor : postions)
        if (anchor.transform) anchor.position = mainCamera->WorldToViewport(anchor.transform->Position().XY());
}

engine::Routine GamePlayCameraManager::PlayAnimation(std::function<void()> _action)
{
    if (aniChangePage) aniChangePage->Rebind();
    // The wait and the action do not depend on the animator: without one, _action still runs after
    // a quarter of a second.
    co_await engine::WaitSeconds(0.25);
    if (_action) _action();
}

void GamePlayCameraManager::Vibration()
{
    if (movementController) movementController->SetTrigger("Vibration");
}

void GamePlayCameraManager::ZoomIn()
{
    if (movementController) movementController->SetTrigger("ZoomIn");
}

void GamePlayCameraManager::ZoomOut()
{
    if (movementController) movementController->SetTrigger("ZoomOut");
}

float GamePlayCameraManager::Limited(float value)
{
    return std::clamp(value, 1.0f, 180.0f);
}
