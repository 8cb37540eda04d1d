/*
 * Keeps a list of enabled canvases and works out how canvas units map to the screen. OnEnable and
 * OnDisable maintain the list, and Sorted filters it by world and orders it. Bounds and RootFrame
 * both derive from the same ScaleFactor, so the canvas rectangle put through the root frame covers
 * the screen.
 */
#include "engine/ui/UiCanvas.hpp"

#include "engine/scene/World.hpp"

#include "engine/camera/Camera.hpp"
#include "engine/scene/SceneObject.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::vector<UiCanvas*>& EnabledCanvases()
{
    static std::vector<UiCanvas*> canvases;
    return canvases;
}

// Starts at the parent, so a canvas does not count itself.
bool InsideAnotherCanvas(const UiCanvas& canvas)
{
    for (const SceneObject* o = canvas.Object().Parent(); o; o = o->Parent())
        if (o->GetComponent<UiCanvas>()) return true;
    return false;
}

} // namespace

// A 1080 x 1920 reference on a 1080 x 2400 screen gives 1 by width and 1.25 by height. Fit takes
// 1, and a match of 0.5 gives about 1.118. References below one unit count as one, which avoids
// dividing by zero.
float UiCanvas::ScaleFactor(Vec2 reference, CanvasScaling scaling, float match, int screenWidth, int screenHeight)
{
    const float byWidth = screenWidth / std::max(reference.x, 1.0f);
    const float byHeight = screenHeight / std::max(reference.y, 1.0f);
    if (scaling == CanvasScaling::Fit) return std::min(byWidth, byHeight);
    // Blending in log space keeps a half match fair between shrinking and growing.
    const float t = Clamp01(match);
    return std::exp2(Lerp(std::log2(byWidth), std::log2(byHeight), t));
}

SceneObject& UiCanvas::Create(World& world, std::string name, SceneObject* parent, int sortingOrder)
{
    SceneObject& object = world.CreateObject(std::move(name), parent);
    object.AddComponent<UiCanvas>().sortingOrder = sortingOrder;
    return object;
}

float UiCanvas::ScaleFactor() const
{
    return ScaleFactor(referenceResolution, scaling, match, Camera::ScreenWidth(), Camera::ScreenHeight());
}

Rect UiCanvas::Bounds() const
{
    const float s = ScaleFactor();
    return {0, 0, Camera::ScreenWidth() / s, Camera::ScreenHeight() / s};
}

ScreenFrame UiCanvas::RootFrame() const
{
    const float s = ScaleFactor();
    return {{0, static_cast<float>(Camera::ScreenHeight())}, 0, {s, s}};
}

void UiCanvas::Sorted(const World& world, std::vector<UiCanvas*>& out)
{
    out.clear();
    for (UiCanvas* c : EnabledCanvases())
        if (&c->GetWorld() == &world && c->IsActiveAndEnabled() && !InsideAnotherCanvas(*c)) out.push_back(c);
    // Must stay a stable sort: the list is in enabling order, and that order decides ties.
    std::stable_sort(out.begin(), out.end(),
                     [](const UiCanvas* a, const UiCanvas* b) { return a->sortingOrder < b->sortingOrder; });
}

void UiCanvas::OnEnable()
{
    EnabledCanvases().push_back(this);
}
// Has to run before a canvas is destroyed, since the list holds bare pointers.
void UiCanvas::OnDisable()
{
    std::erase(EnabledCanvases(), this);
}

} // namespace engine
