/*
 * Draws the pointer's line and fades its colour. SetColor picks a target colour and, for a
 * judgement, a flash time; LateUpdate then moves the colour towards that target each frame. While
 * the flash time runs the drawn points stay frozen, and afterwards LateUpdate writes the pointer
 * into the last entry of the shared position list and rebuilds the curve through SmoothPath. The
 * working lists are members, so a path returned by SmoothPath holds only until its next call.
 */
#include "game/puzzle/DrawLineManager.hpp"

#include "engine/camera/Camera.hpp"
#include "engine/draw/LineDrawer.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/World.hpp"

#include <algorithm>

using engine::Vec2;
using engine::Vec3;

namespace {

engine::Color ToColor(const DrawLineManager::Rgba& c)
{
    // Clamping comes before the cast, as a float outside the range of uint8_t has no defined
    // conversion. Adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

DrawLineManager::Rgba Mix(const DrawLineManager::Rgba& a, const DrawLineManager::Rgba& b, float t)
{
    return {engine::Lerp(a.r, b.r, t), engine::Lerp(a.g, b.g, t), engine::Lerp(a.b, b.b, t), engine::Lerp(a.a, b.a, t)};
}

} // namespace

void DrawLineManager::Start()
{
    // The first instance to start wins. A later one leaves its drawer untouched, and LateUpdate
    // returns early for it.
    if (_instance) return;
    _instance = this;
    if (lineRenderer) {
        lineRenderer->width = width;
        lineRenderer->positions.assign(static_cast<std::size_t>(std::max(lengthOflineRenderer, 0)), Vec3{});
    }
}

void DrawLineManager::OnDestroy()
{
    if (_instance == this) _instance = nullptr;
}

void DrawLineManager::SetColor(ColorType typeColor)
{
    switch (typeColor) {
    case ColorType::Normal:
        // A time of 0 or less ends a running flash at once, so the line follows the pointer again
        // on the next LateUpdate.
        time = -5;
        targetColor = normalColor;
        return;
    case ColorType::True: targetColor = rightColor; break;
    case ColorType::False: targetColor = errorColor; break;
    case ColorType::Repetitive: targetColor = repeatColor; break;
    case ColorType::Extra: targetColor = extraColor; break;
    }
    time = 0.25f;
}

void DrawLineManager::LateUpdate()
{
    if (_instance != this) return;
    const float dt = GetWorld().GetClock().DeltaTime();
    // The clamp keeps a long frame from overshooting: a dt of 0.02 covers a fifth of the remaining
    // distance, 0.1 or more lands on the target.
    nowColor = Mix(nowColor, targetColor, engine::Clamp01(dt * 10));
    if (lineRenderer) lineRenderer->SetColor(ToColor(nowColor));

    if (time > 0) {
        time -= dt;
        // The fade-out starts as the flash ends; from the next frame the points follow the list
        // again while the colour fades.
        if (time <= 0) targetColor = hideColor;
        return;
    }
    const engine::Camera* view = camera ? camera : engine::Camera::Main();
    if (!view || !linePositions || !lineRenderer) return;
    const Vec3 item{view->ScreenToWorld(engine::Input::MousePosition()), offsetZ};
    if (!linePositions->empty()) linePositions->back() = item;
    const auto& path = SmoothPath(*linePositions);
    lineRenderer->positions.resize(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) lineRenderer->positions[i] = {path[i].XY(), offsetZ};
}

const std::vector<Vec3>& DrawLineManager::SmoothPath(const std::vector<Vec3>& anchors)
{
    m_Paths.clear();
    m_MidPoints.clear();
    m_MidMidPoints.clear();
    m_ControlPoints.clear();
    const std::size_t k = anchors.size();
    if (k <= 1) return m_Paths;
    if (k == 2) {
        m_Paths.push_back({anchors[0].XY(), 0});
        m_Paths.push_back({anchors[1].XY(), 0});
        return m_Paths;
    }
    for (std::size_t i = 0; i + 1 < k; ++i) m_MidPoints.push_back((anchors[i].XY() + anchors[i + 1].XY()) * 0.5f);
    for (std::size_t i = 0; i + 1 < m_MidPoints.size(); ++i)
        m_MidMidPoints.push_back((m_MidPoints[i] + m_MidPoints[i + 1]) * 0.5f);
    for (std::size_t i = 1; i + 1 < k; ++i) {
        const Vec2 p = anchors[i].XY();
        // Both control points lie on a line through the anchor, parallel to the one joining the
        // neighbouring midpoints, so the curves meet there without a corner. In one dimension,
        // anchors 0, 2, 6 give midpoints 1 and 4, their middle 2.5, and controls 0.5 and 3.5
        // around the anchor 2.
        m_ControlPoints.push_back(p - m_MidMidPoints[i - 1] + m_MidPoints[i - 1]);
        m_ControlPoints.push_back(p - m_MidMidPoints[i - 1] + m_MidPoints[i]);
    }
    m_Paths.push_back({anchors[0].XY(), 0});
    AddQuadratic(anchors[0].XY(), m_ControlPoints[0], anchors[1].XY());
    // Each inner anchor owns two controls, so the segment from anchor i takes the second of its
    // own and the first of the next. Four anchors give controls 0 to 3: the first curve uses 0,
    // the single cubic 1 and 2, the last curve 3. Three anchors need no cubic.
    for (std::size_t i = 1; i + 2 < k; ++i)
        AddCubic(anchors[i].XY(), m_ControlPoints[2 * i - 1], m_ControlPoints[2 * i], anchors[i + 1].XY());
    AddQuadratic(anchors[k - 2].XY(), m_ControlPoints.back(), anchors[k - 1].XY());
    return m_Paths;
}

// Only the inner samples: the curves' end points are left out, so the line stops short
// of the pointer.
void DrawLineManager::AddQuadratic(Vec2 a, Vec2 b, Vec2 c)
{
    for (int j = 1; j < BezierPointCount; ++j) {
        const float t = static_cast<float>(j) / static_cast<float>(BezierPointCount), u = 1 - t;
        m_Paths.push_back({a * (u * u) + b * (2 * u * t) + c * (t * t), 0});
    }
}

void DrawLineManager::AddCubic(Vec2 a, Vec2 b, Vec2 c, Vec2 d)
{
    for (int j = 1; j < BezierPointCount; ++j) {
        const float t = static_cast<float>(j) / static_cast<float>(BezierPointCount), u = 1 - t;
        m_Paths.push_back({a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t), 0});
    }
}
