#pragma once

#include "engine/draw/Graphics.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class Drawer;
class SceneObject;
class UiCanvas;
class World;
struct DrawContext;

// Draws one frame of a world. First the world drawers through the main camera,
// by sortingOrder, then larger z first (smaller z is nearer a camera at negative
// z, so it lands on top), then creation order. Then the screen-space interface:
// every canvas in its sortingOrder, each drawing its elements depth first in
// hierarchy order (a parent under its children). A world drawer inside a
// canvas tree is not drawn, nor a screen drawer outside one.
// Keep one DrawList and reuse it: its lists keep their memory between frames.
class DrawList {
public:
    void Draw(const World& world, const Graphics& graphics = Graphics::Current());

private:
    struct Entry {
        Drawer* drawer;
        int order;
        float z;
        std::uint64_t creation;
    };

    void CollectWorld(const SceneObject& object);
    void DrawScreenTree(const SceneObject& object, const DrawContext& context);

    std::vector<Entry> _world;
    std::vector<UiCanvas*> _canvases;
    std::vector<std::string_view> _spriteNames;
};

} // namespace engine
