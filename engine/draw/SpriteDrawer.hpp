#pragma once

#include "engine/core/Math.hpp"
#include "engine/draw/Drawer.hpp"
#include "engine/draw/ScreenFrame.hpp"
#include "engine/render/Color.hpp"

#include <string>

namespace engine {

struct Sprite;

// A sprite in the world: src pixels / pixelsPerUnit world units, times the
// transform's scale, turned with it, mirrored under a half turn about y.
class SpriteDrawer : public Drawer {
public:
    std::string spriteName;         // looked up in the sprite library
    const Sprite* sprite = nullptr; // used instead of the name when set
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    SpriteDrawer() = default;
    explicit SpriteDrawer(std::string name) : spriteName(std::move(name)) {}

    // The sprite drawn: the pointer, else the named one; null when neither exists.
    const Sprite* Resolve(const Graphics& graphics) const;
    // Drawn size in world units, without the transform's scale (0, 0 when no sprite).
    Vec2 LocalSize(const Graphics& graphics = Graphics::Current()) const;

    // Whether the drawn sprite, grown by margin (a share of the screen's size on each side),
    // reaches the screen. True when its size cannot be known without making the picture.
    bool NearScreen(const DrawContext& context, float margin) const;

    void Draw(const DrawContext& context) override;
    std::string_view SpriteToPrefetch(const DrawContext& context) const override;

private:
    // Pictures this close to the view are made before they show, so a short pan finds them ready.
    static constexpr float kPrefetchMargin = 0.1f;

    // Where the sprite lands on screen, and its rectangle in the frame's units.
    ScreenFrame Frame(const DrawContext& context, const Sprite& s, Rect& local) const;
};

} // namespace engine
