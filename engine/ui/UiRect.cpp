/*
 * Computes where an element lies by recursing up the tree: Compute asks LayoutOf for the parent's
 * layout, and LayoutOf finds the nearest canvas or UiRect, whose own Compute climbs further. The
 * climb ends at a canvas or, without one, at a default layout. Nothing is cached, so changes to
 * anchors or transforms count at the next call, and each call costs a walk to the root.
 */
#include "engine/ui/UiRect.hpp"

#include "engine/camera/Camera.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/UiCanvas.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

UiLayout CanvasLayout(const UiCanvas& canvas)
{
    return {canvas.RootFrame(), canvas.Bounds(), canvas.ScaleFactor()};
}

UiLayout DefaultLayout()
{
    const int w = Camera::ScreenWidth(), h = Camera::ScreenHeight();
    const float s = UiCanvas::ScaleFactor({1080, 1920}, CanvasScaling::Fit, 0, w, h);
    return {{{0, static_cast<float>(h)}, 0, {s, s}}, {0, 0, w / s, h / s}, s};
}

} // namespace

void UiRect::Stretch(float left, float bottom, float right, float top)
{
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // With left 20, right 40 and a centred pivot in a parent 1080 wide, the size becomes 1080 - 60
    // = 1020 and the position 10 - 20 = -10. The pivot lands at 530, so the edges lie at 20 and
    // 1040.
    sizeDelta = {-(left + right), -(bottom + top)};
    // The pivot sits between the insets, whatever its fraction.
    anchoredPosition = {left * (1 - pivot.x) - right * pivot.x, bottom * (1 - pivot.y) - top * pivot.y};
}

UiLayout UiRect::LayoutOf(const SceneObject& object, bool withPress)
{
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        // The canvas is checked first: on an object holding both, the canvas decides the layout.
        if (const auto* canvas = o->GetComponent<UiCanvas>()) return CanvasLayout(*canvas);
        if (const auto* rect = o->GetComponent<UiRect>()) return rect->Compute(withPress);
    }
    return DefaultLayout();
}

UiLayout UiRect::Compute(bool withPress) const
{
    if (const auto* canvas = Object().GetComponent<UiCanvas>()) return CanvasLayout(*canvas);
    const SceneObject* parentObject = Object().Parent();
    const UiLayout parent = parentObject ? LayoutOf(*parentObject, withPress) : DefaultLayout();
    const Rect& p = parent.rect;

    const Vec2 lo{p.x + anchorMin.x * p.w, p.y + anchorMin.y * p.h};
    const Vec2 hi{p.x + anchorMax.x * p.w, p.y + anchorMax.y * p.h};
    // sizeDelta is added to the span between the anchors, so with equal anchors it is the size
    // itself.
    const Vec2 size{hi.x - lo.x + sizeDelta.x, hi.y - lo.y + sizeDelta.y};
    const Transform& t = GetTransform();
    const Vec2 at{lo.x + (hi.x - lo.x) * pivot.x + anchoredPosition.x + t.localPosition.x,
                  lo.y + (hi.y - lo.y) * pivot.y + anchoredPosition.y + t.localPosition.y};

    Vec2 scale{t.localScale.x, t.localScale.y};
    // A half turn about y or x shows the element mirrored, which a flat frame expresses as a
    // negative scale.
    if (Transform::IsHalfTurn(t.localEulerAngles.y)) scale.x = -scale.x;
    if (Transform::IsHalfTurn(t.localEulerAngles.x)) scale.y = -scale.y;
    if (withPress) scale = scale * pressScale;

    UiLayout layout;
    layout.frame = parent.frame.Child(at, t.localEulerAngles.z, scale);
    layout.rect = {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
    // Passed on without the transform's scale, so scaling an element does not change the pixel
    // size TextBox fits its text at.
    layout.canvasScale = parent.canvasScale;
    return layout;
}

Rect UiRect::ScreenRect() const
{
    const UiLayout l = Layout();
    const Rect& r = l.rect;
    const Vec2 corners[4] = {l.frame.Apply({r.x, r.y}), l.frame.Apply({r.x + r.w, r.y}), l.frame.Apply({r.x, r.y + r.h}),
                             l.frame.Apply({r.x + r.w, r.y + r.h})};
    // Rotation or mirroring can make any corner the outermost one, so all four are compared.
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool UiRect::ContainsScreenPoint(Vec2 screen) const
{
    // Leaves out pressScale here and in the ancestors, so a button shrinking under the pointer
    // does not lose it.
    const UiLayout l = Compute(false);
    // Testing in local units stays exact for turned elements, where the ScreenRect bounds would be
    // too large.
    return l.rect.Contains(l.frame.Inverse(screen));
}

} // namespace engine
