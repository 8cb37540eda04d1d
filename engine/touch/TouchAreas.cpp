/*
 * Picks the topmost touch area under a point in one pass over the shared registry, keeping the
 * best candidate so far.
 */
#include "engine/touch/TouchAreas.hpp"

#include "engine/draw/Drawer.hpp"
#include "engine/scene/World.hpp"
#include "engine/touch/TouchArea.hpp"

namespace engine {
namespace {

int OrderOf(const TouchArea& area)
{
    const auto* drawer = area.Object().GetComponent<Drawer>();
    return drawer ? drawer->sortingOrder : 0;
}

} // namespace

TouchArea* TouchAreas::FirstHitAt(Vec2 world)
{
    const World* current = World::Current();
    return current ? FirstHitAt(*current, world) : nullptr;
}

// If the areas hit have orders 0, 2, 2, 1 in creation order, the third is returned.
TouchArea* TouchAreas::FirstHitAt(const World& world, Vec2 point)
{
    TouchArea* best = nullptr;
    int bestOrder = 0;
    for (TouchArea* area : TouchArea::All()) {
        // The registry spans worlds, so areas of other worlds are dropped here.
        if (&area->GetWorld() != &world || !area->IsActiveAndEnabled() || !area->OverlapPoint(point)) continue;
        // The first hit is taken whatever its order, so a negative order can still win.
        const int order = OrderOf(*area);
        // All() runs in creation order, so a later equal wins.
        if (!best || order >= bestOrder) {
            best = area;
            bestOrder = order;
        }
    }
    return best;
}

} // namespace engine
