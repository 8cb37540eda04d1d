#pragma once

#include "engine/core/Math.hpp"
#include "engine/draw/Drawer.hpp"
#include "engine/render/Color.hpp"

#include <string>

namespace engine {

struct Sprite;

// A sprite in the world: src pixels / pixelsPerUnit world units, times the
// transform's scale, turned with it, mirrored under a half turn about y.
class SpriteDrawer : public Drawer {
public:
    std::string spriteName;          // looked up in the sprite library
    const Sprite* sprite = nullptr;  // used instead of the name when set
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    SpriteDrawer() = default;
    explicit SpriteDrawer(std::string name) : spriteName(std::move(name)) {}

    // The sprite drawn: the pointer, else the named one; null when neither exists.
    const Sprite* Resolve(const Graphics& graphics) const;
    // Drawn size in world units, without the transform's scale (0, 0 when no sprite).
    Vec2 LocalSize(const Graphics& graphics = Graphics::Current()) const;

    void Draw(const DrawContext& context) override;
    std::string_view SpriteName() const override { return sprite ? std::string_view() : std::string_view(spriteName); }
};

} // namespace engine
