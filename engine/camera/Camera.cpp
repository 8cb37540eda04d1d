/*
 * Converts points between pixels, viewport fractions and world units, and tracks the enabled
 * cameras. Screen and world meet through the viewport form, so the vertical flip sits in the
 * screen steps alone. Screen size and camera list are shared, so a new size affects every camera
 * at once.
 */
#include "engine/camera/Camera.hpp"

#include "engine/scene/SceneObject.hpp"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

struct Screen {
    int width = 1080;
    int height = 1920;
};

Screen& TheScreen()
{
    static Screen s;
    return s;
}

std::vector<Camera*>& Cameras()
{
    static std::vector<Camera*> cameras;
    return cameras;
}

} // namespace

void Camera::SetScreenSize(int width, int height)
{
    // At least one pixel each way, because the conversions divide by both.
    TheScreen() = {std::max(1, width), std::max(1, height)};
}
int Camera::ScreenWidth()
{
    return TheScreen().width;
}
int Camera::ScreenHeight()
{
    return TheScreen().height;
}

Camera* Camera::Main()
{
    Camera* best = nullptr;
    // The lowest depth wins; on a tie the camera enabled first stays. Without an active camera the
    // result is null.
    for (Camera* c : Cameras())
        if (c->IsActiveAndEnabled() && (!best || c->depth < best->depth)) best = c;
    return best;
}

void Camera::OnEnable()
{
    Cameras().push_back(this);
}
void Camera::OnDisable()
{
    std::erase(Cameras(), this);
}

float Camera::Aspect() const
{
    const float w = ScreenWidth() * viewport.w;
    const float h = ScreenHeight() * viewport.h;
    return h > 0 ? w / h : 1.0f;
}

float Camera::PixelsPerUnit() const
{
    // For 1920 pixels, a full viewport and size 5 this is 1920 / 10 = 192.
    return ScreenHeight() * viewport.h / (2.0f * orthographicSize);
}

Vec2 Camera::ScreenToViewport(Vec2 s) const
{
    const float nx = s.x / ScreenWidth();
    // Pixel rows count downwards and viewport y upwards: row 0 becomes 1.
    const float ny = 1.0f - s.y / ScreenHeight();
    return {(nx - viewport.x) / viewport.w, (ny - viewport.y) / viewport.h};
}

Vec2 Camera::ViewportToScreen(Vec2 v) const
{
    const float nx = viewport.x + v.x * viewport.w;
    const float ny = viewport.y + v.y * viewport.h;
    return {nx * ScreenWidth(), (1.0f - ny) * ScreenHeight()};
}

Vec2 Camera::ViewportToWorld(Vec2 v) const
{
    const Vec2 c = GetTransform().Position().XY();
    // Viewport 0.5 is the camera's own position, and a full step of 1 spans the whole visible
    // width or height.
    return {c.x + (v.x - 0.5f) * 2.0f * HalfWidth(), c.y + (v.y - 0.5f) * 2.0f * orthographicSize};
}

Vec2 Camera::WorldToViewport(Vec2 w) const
{
    const Vec2 c = GetTransform().Position().XY();
    return {(w.x - c.x) / (2.0f * HalfWidth()) + 0.5f, (w.y - c.y) / (2.0f * orthographicSize) + 0.5f};
}

Vec2 Camera::WorldToScreen(Vec2 w) const
{
    return ViewportToScreen(WorldToViewport(w));
}
Vec2 Camera::ScreenToWorld(Vec2 s) const
{
    return ViewportToWorld(ScreenToViewport(s));
}

} // namespace engine
