#pragma once

#include "engine/core/Math.hpp"
#include "engine/draw/ScreenFrame.hpp"
#include "engine/scene/Component.hpp"

namespace engine {

class SceneObject;

// Where an element lies: its rectangle in its own local units (canvas units,
// y up, origin at the pivot) and the frame that puts those on screen.
struct UiLayout {
    ScreenFrame frame;
    Rect rect;             // x, y = bottom-left corner relative to the pivot
    float canvasScale = 1; // screen pixels per canvas unit, without any transform scale
};

// A rectangle of the screen-space interface, placed inside its parent's
// rectangle (or the canvas). Anchors and pivot are fractions of the parent
// from its bottom-left; positions and sizes are canvas units, y up.
// The transform's local position adds to anchoredPosition (animation offsets);
// its local scale and z rotation act about the pivot, and scale the children.
class UiRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};
    // Extra scale a pressed button shows; not used for hit tests.
    float pressScale = 1.0f;

    void SetAnchors(Vec2 min, Vec2 max)
    {
        anchorMin = min;
        anchorMax = max;
    }
    // Fills the parent, inset by the margins (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // As drawn this frame.
    UiLayout Layout() const { return Compute(true); }
    // Axis-aligned bounds on screen, pixels, x, y = top-left.
    Rect ScreenRect() const;
    bool ContainsScreenPoint(Vec2 screen) const;

    // The layout children of an object are placed in: its own UiRect, the canvas
    // it is, or its nearest such ancestor's (a default 1080 x 1920 fitted canvas
    // when there is none).
    static UiLayout LayoutOf(const SceneObject& object, bool withPress = true);

private:
    UiLayout Compute(bool withPress) const;
};

} // namespace engine
