/*
 * Finds the interface element under a point by walking the tree in reverse drawing order and
 * stopping at the first hit. TopElementAt goes through the sorted canvases from last to first, and
 * TopIn searches each one's objects depth first. Nested canvases are missing from the sorted list
 * but are reached as children.
 */
#include "engine/ui/UiRaycast.hpp"

#include "engine/input/Input.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextBox.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiRect.hpp"

#include <vector>

namespace engine {
namespace {

// Children are drawn after their parent, later siblings after earlier ones.
SceneObject* TopIn(SceneObject& object, Vec2 screen)
{
    // An inactive object hides its whole subtree from the search.
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return nullptr;
    const auto& children = object.Children();
    // Children are tried before the object's own rectangle is looked at, so a child sticking out
    // of its parent can still be hit.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (SceneObject* hit = TopIn(**it, screen)) return hit;
    if (!UiRaycast::IsTarget(object)) return nullptr;
    // IsTarget has already made sure that the UiRect exists.
    return object.GetComponent<UiRect>()->ContainsScreenPoint(screen) ? &object : nullptr;
}

} // namespace

bool UiRaycast::IsTarget(const SceneObject& object)
{
    if (!object.GetComponent<UiRect>()) return false;
    if (const auto* b = object.GetComponent<Button>(); b && b->IsActiveAndEnabled()) return true;
    if (const auto* i = object.GetComponent<Image>(); i && i->IsActiveAndEnabled() && i->raycastTarget) return true;
    const auto* t = object.GetComponent<TextBox>();
    return t && t->IsActiveAndEnabled() && t->raycastTarget;
}

SceneObject* UiRaycast::TopElementAt(Vec2 screen)
{
    const World* world = World::Current();
    if (!world) return nullptr;
    // Static so its storage is reused between calls; Sorted empties it first.
    static std::vector<UiCanvas*> canvases;
    UiCanvas::Sorted(*world, canvases);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (SceneObject* hit = TopIn((*it)->Object(), screen)) return hit;
    return nullptr;
}

bool UiRaycast::IsPointerOverUi(Vec2 screen)
{
    return TopElementAt(screen) != nullptr;
}
bool UiRaycast::IsPointerOverUi()
{
    return IsPointerOverUi(Input::MousePosition());
}

} // namespace engine
