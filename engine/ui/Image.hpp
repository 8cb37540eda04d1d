#pragma once

#include "engine/core/Math.hpp"
#include "engine/draw/Drawer.hpp"
#include "engine/render/ArtKit.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/UniformBorder.hpp"

#include <SDL_rect.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {

struct ScreenFrame;
struct Sprite;
class Texture;

enum class FillMethod {
    Horizontal, // from the left (fillFromEnd: from the right)
    Vertical,   // from the bottom (fillFromEnd: from the top)
    Radial,     // from twelve o'clock, clockwise (fillFromEnd: counter-clockwise)
};

// A picture filling its UiRect: a sprite, or without one a rounded panel
// (shape: corner radius, gradient, border, shadow, in canvas units) so panels
// look finished without art. color tints either.
class Image : public Drawer {
public:
    std::string spriteName;
    const Sprite* sprite = nullptr; // used instead of the name when set
    Color color = Color::White();
    float fillAmount = 1.0f; // 0..1
    FillMethod fillMethod = FillMethod::Horizontal;
    bool fillFromEnd = false;
    bool preserveAspect = false; // sprite keeps its shape, centred in the rect
    bool raycastTarget = true;   // blocks the pointer (see UiRaycast)
    PanelStyle shape = PlainShape();
    // Multiplies color; a Button sets it for its pressed and disabled looks.
    Color stateTint = Color::White();
    // For a large picture that is one colour round a middle part (a veil with a hole): that
    // colour is filled round the middle, which is all that is drawn from the picture. Read
    // from the picture itself when first drawn; an upright sprite drawn whole only.
    bool fillsUniformBorder = false;

    Image() = default;
    explicit Image(std::string name) : spriteName(std::move(name)) {}

    // A white square-cornered rectangle without gradient or shadow: color alone decides.
    static PanelStyle PlainShape();
    const Sprite* Resolve(const Graphics& graphics) const;

    DrawSpace Space() const override { return DrawSpace::Screen; }
    void Draw(const DrawContext& context) override;

private:
    // The panel texture for this size, baked again when size or shape change.
    const Texture* Panel(Renderer& renderer, int width, int height, const PanelStyle& scaled);

    // False when the picture has no uniform border to fill (or the frame is turned).
    bool DrawAroundBorder(Renderer& renderer, const Texture& texture, const SDL_Rect& src, const Rect& local,
                          const ScreenFrame& frame, Color tint);

    struct BorderOf {
        std::uint64_t texture = 0;
        SDL_Rect src{0, 0, 0, 0};
        std::optional<UniformBorder> border;
    };
    BorderOf _border;
    std::shared_ptr<Texture> _panel;
    Renderer* _panelRenderer = nullptr;
    int _panelWidth = 0, _panelHeight = 0;
    PanelStyle _panelStyle;
};

} // namespace engine
