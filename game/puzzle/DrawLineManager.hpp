#pragma once

#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"
#include "game/puzzle/ColorType.hpp"

#include <vector>

namespace engine {
class Camera;
class LineDrawer;
} // namespace engine

// The line that follows the pointer from letter to letter, smoothed into curves, and
// flashes the judgement's colour after a release.
class DrawLineManager : public engine::Component {
public:
    struct Rgba {
        float r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Rgba&) const = default;
    };

    static DrawLineManager* Instance() { return _instance; }

    int lengthOflineRenderer = 1;
    engine::LineDrawer* lineRenderer = nullptr;
    float width = 0.2f;
    float time = -5; // seconds left of a judgement flash; 0 or less follows the pointer
    Rgba normalColor{1, 1, 1, 1};
    Rgba rightColor{0, 1, 0, 1};
    Rgba errorColor{1, 0, 0, 1};
    Rgba extraColor{0, 0, 1, 1};
    Rgba repeatColor{1, 0.92156863f, 0.015686275f, 1};
    Rgba hideColor{0, 0, 0, 0};
    Rgba targetColor{0, 0, 0, 0};
    Rgba nowColor{0, 0, 0, 0};
    float offsetZ = -5;
    int BezierPointCount = 10;
    engine::Camera* camera = nullptr; // the main camera when none is set
    // The selection's anchors plus the live point (the wheel owns them).
    std::vector<engine::Vec3>* linePositions = nullptr;

    void SetColor(ColorType typeColor);
    // The anchors smoothed into the points the line draws (depth 0).
    const std::vector<engine::Vec3>& SmoothPath(const std::vector<engine::Vec3>& anchors);

    // Set-up waits for the first frame, so the scene has wired the line drawer by then.
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void AddQuadratic(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c);
    void AddCubic(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Vec2 d);

    // Working lists, refilled every frame.
    std::vector<engine::Vec2> m_ControlPoints, m_MidMidPoints, m_MidPoints;
    std::vector<engine::Vec3> m_Paths;
    static inline DrawLineManager* _instance = nullptr;
};
