/*
 * Draws a world in two stages. World drawers are gathered from the object tree into a flat list,
 * sorted and drawn through the camera; canvas trees are then walked directly, so hierarchy order
 * alone decides what covers what. Sprite names are prefetched after sorting and before the first
 * draw.
 */
#include "engine/ui/DrawList.hpp"

#include "engine/camera/Camera.hpp"
#include "engine/draw/Drawer.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiRect.hpp"

#include <algorithm>

namespace engine {

void DrawList::Draw(const World& world, const Graphics& graphics)
{
    if (!graphics.renderer) return;
    const DrawContext context{*graphics.renderer, graphics, Camera::Main(),
                              [](const SceneObject& object) { return UiRect::LayoutOf(object).frame; }};

    _world.clear();
    for (const SceneObject* root : world.Roots()) CollectWorld(*root);
    std::sort(_world.begin(), _world.end(), [](const Entry& a, const Entry& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        // std::sort does not keep the order of equal entries, so ties are settled here to hold the
        // drawing order steady between frames.
        return a.creation < b.creation;
    });
    if (graphics.sprites) {
        _spriteNames.clear();
        for (const Entry& e : _world)
            if (const std::string_view name = e.drawer->SpriteToPrefetch(context); !name.empty()) _spriteNames.push_back(name);
        graphics.sprites->Prefetch(_spriteNames);
    }
    // Only the world stage needs a camera; the canvases below are drawn without one.
    if (context.camera)
        for (const Entry& e : _world) e.drawer->Draw(context);

    UiCanvas::Sorted(world, _canvases);
    for (const UiCanvas* canvas : _canvases) DrawScreenTree(canvas->Object(), context);
}

void DrawList::CollectWorld(const SceneObject& object)
{
    // Returning here skips the children too, so an inactive object hides its whole subtree and a
    // canvas tree is left to DrawScreenTree.
    if (!object.ActiveInHierarchy() || object.IsDestroyed() || object.GetComponent<UiCanvas>()) return;
    for (const auto& c : object.Components()) {
        auto* d = dynamic_cast<Drawer*>(c.get());
        if (d && !d->IsDestroyed() && d->Enabled() && d->Space() == DrawSpace::World)
            _world.push_back({d, d->sortingOrder, object.GetTransform().Position().z, d->CreationIndex()});
    }
    for (const SceneObject* child : object.Children()) CollectWorld(*child);
}

void DrawList::DrawScreenTree(const SceneObject& object, const DrawContext& context)
{
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    for (const auto& c : object.Components()) {
        auto* d = dynamic_cast<Drawer*>(c.get());
        if (d && !d->IsDestroyed() && d->Enabled() && d->Space() == DrawSpace::Screen) d->Draw(context);
    }
    for (const SceneObject* child : object.Children()) DrawScreenTree(*child, context);
}

} // namespace engine
