#pragma once

#include "engine/draw/Graphics.hpp"
#include "engine/draw/ScreenFrame.hpp"
#include "engine/scene/Component.hpp"

#include <cstdint>
#include <string_view>

namespace engine {

class Camera;
class Renderer;

enum class DrawSpace { World, Screen };

// What a drawer gets for one frame's drawing.
struct DrawContext {
    Renderer& renderer;
    const Graphics& graphics;
    const Camera* camera = nullptr; // the main camera; null when there is none
    // Where a screen-space object sits, as the interface's layout places it; set by the draw
    // list, which knows the interface (null outside a frame).
    ScreenFrame (*screenFrameOf)(const SceneObject& object) = nullptr;
};

// Base of everything drawn. World drawers are drawn through the main camera in
// sortingOrder; screen drawers belong to a UiCanvas and are drawn in hierarchy order.
class Drawer : public Component {
public:
    int sortingOrder = 0;

    // Called once a frame while the drawer is active and enabled.
    virtual void Draw(const DrawContext& context) = 0;
    virtual DrawSpace Space() const { return DrawSpace::World; }
    // The library sprite this drawer is about to draw by name, if any: a frame's drawers ask
    // for theirs together, so pictures not made yet are decoded side by side.
    virtual std::string_view SpriteToPrefetch(const DrawContext&) const { return {}; }

    // Ties of the drawing order go to the earlier drawer.
    std::uint64_t CreationIndex() const { return _creationIndex; }

protected:
    Drawer();
    // Alpha of every AlphaGroup above this drawer; 0 means nothing to draw.
    float Alpha() const;

private:
    std::uint64_t _creationIndex;
};

} // namespace engine
