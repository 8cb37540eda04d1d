#pragma once

#include "engine/draw/Drawer.hpp"
#include "engine/render/ArtKit.hpp"
#include "engine/render/Color.hpp"

#include <SDL_rect.h>

#include <memory>
#include <string>

namespace engine {

struct Sprite;
class Texture;

enum class FillMethod {
    Horizontal,  // from the left (fillFromEnd: from the right)
    Vertical,    // from the bottom (fillFromEnd: from the top)
    Radial,      // from twelve o'clock, clockwise (fillFromEnd: counter-clockwise)
};

// A picture filling its UiRect: a sprite, or without one a rounded panel
// (shape: corner radius, gradient, border, shadow, in canvas units) so panels
// look finished without art. color tints either.
class Image : public Drawer {
public:
    std::string spriteName;
    const Sprite* sprite = nullptr;  // used instead of the name when set
    Color color = Color::White();
    float fillAmount = 1.0f;         // 0..1
    FillMethod fillMethod = FillMethod::Horizontal;
    bool fillFromEnd = false;
    bool preserveAspect = false;     // sprite keeps its shape, centred in the rect
    bool raycastTarget = true;       // blocks the pointer (see UiRaycast)
    PanelStyle shape = PlainShape();
    // Multiplies color; a Button sets it for its pressed and disabled looks.
    Color stateTint = Color::White();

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

    std::shared_ptr<Texture> _panel;
    Renderer* _panelRenderer = nullptr;
    int _panelWidth = 0, _panelHeight = 0;
    PanelStyle _panelStyle;
};

} // namespace engine
