#pragma once

#include "engine/core/Math.hpp"
#include "engine/draw/ScreenFrame.hpp"
#include "engine/scene/Component.hpp"

#include <string>
#include <vector>

namespace engine {

class SceneObject;
class World;

enum class CanvasScaling {
    Fit,                // the whole reference rectangle stays on screen
    MatchWidthOrHeight, // blend of width and height matching by `match`
};

// Root of a screen-space tree. Canvas units are reference pixels; the canvas
// covers the whole screen, so on a screen taller than 9:16 it is taller than
// the reference and stretched anchors follow it.
class UiCanvas : public Component {
public:
    Vec2 referenceResolution{1080, 1920};
    CanvasScaling scaling = CanvasScaling::Fit;
    float match = 0; // 0 = match the width, 1 = the height
    int sortingOrder = 0;

    // Screen pixels per canvas unit on the current screen.
    float ScaleFactor() const;
    // A new object holding a canvas drawn at this sorting order.
    static SceneObject& Create(World& world, std::string name, SceneObject* parent, int sortingOrder);
    static float ScaleFactor(Vec2 reference, CanvasScaling scaling, float match, int screenWidth, int screenHeight);
    // The canvas rectangle in canvas units, x, y = bottom-left (0, 0).
    Rect Bounds() const;
    // Canvas units to screen pixels: origin at the bottom-left of the screen.
    ScreenFrame RootFrame() const;

    // Active canvases of the world that are not inside another canvas, in
    // drawing order: sortingOrder, ties in the order they became active.
    static void Sorted(const World& world, std::vector<UiCanvas*>& out);

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
