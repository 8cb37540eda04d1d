/*
 * Registers the hint sprites as painting functions keyed by name, each with the pixel density that
 * gives it its world width. Nothing is drawn here: the library runs a function when its sprite is
 * first needed, so each one must carry all it uses.
 */
#include "game/puzzle/HintArt.hpp"

#include "engine/render/ArtKit.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/Surface.hpp"
#include "engine/render/Texture.hpp"

#include <SDL_surface.h>

#include <functional>
#include <memory>
#include <string>

using namespace engine;

namespace {

constexpr int kButtonPixels = 220;

// Painted when first drawn, shown worldWidth units wide.
void Add(Renderer& renderer, SpriteLibrary& sprites, const std::string& name, int pixelWidth, std::function<SurfacePtr()> paint,
         float worldWidth)
{
    // The last argument is pixels per world unit: a 220-pixel plate shown 1.25 units wide gives
    // 176.
    sprites.AddPainting(name, renderer, std::move(paint), static_cast<float>(pixelWidth) / worldWidth);
}

// A plate in the hint's colours with its icon a little above the centre (the lip sits below).
SurfacePtr Plate(Color top, Color bottom, SurfacePtr icon)
{
    SurfacePtr plate = ArtKit::Button(kButtonPixels, kButtonPixels, top, bottom);
    // With a 150-pixel square icon on the 220-pixel plate, the offsets are 35 across and 25 down.
    if (icon) BlendOver(*plate, *icon, (plate->w - icon->w) / 2, (plate->h - icon->h) / 2 - 10);
    return plate;
}

} // namespace

void HintArt::Generate(Renderer& renderer, SpriteLibrary& sprites)
{
    // A constant known at compile time, which is why the lambdas below can read it without
    // capturing it.
    const int icon = 150;
    const std::function<SurfacePtr()> buttons[] = {
        [] {
            return Plate({255, 214, 92, 255}, {244, 152, 38, 255}, ArtKit::Bulb(icon));
        },
        [] {
            return Plate({128, 206, 255, 255}, {54, 132, 222, 255}, ArtKit::Magnifier(icon));
        },
        [] {
            return Plate({255, 148, 128, 255}, {222, 70, 78, 255}, ArtKit::Rocket(icon));
        },
    };
    for (int i = 0; i < 3; ++i)
        Add(renderer, sprites, kButtonPrefix + std::to_string(i + 1), kButtonPixels, buttons[i], kButtonUnits);

    Add(
        renderer, sprites, kCountBadge, 84,
        [] {
            return ArtKit::Disc(84, {255, 96, 82, 255}, {214, 40, 46, 255}, {255, 255, 255, 255}, 6);
        },
        kBadgeUnits);

    // Captured by value further down, since the panel is painted after this function has returned.
    // At 170 pixels for 0.95 units, its 64-pixel height comes to about 0.36 units.
    PanelStyle pill;
    pill.radius = 30;
    pill.top = {122, 70, 38, 240};
    pill.bottom = {86, 44, 22, 240};
    pill.border = {255, 224, 168, 255};
    pill.borderWidth = 3;
    Add(
        renderer, sprites, kPricePill, 170, [pill] { return ArtKit::Panel(170, 64, pill); }, kPillWidthUnits);
    Add(
        renderer, sprites, kPriceCoin, 72, [] { return ArtKit::Coin(72); }, kCoinUnits);
    Add(
        renderer, sprites, kRocket, 200, [] { return ArtKit::Rocket(200); }, kRocketUnits);
    Add(
        renderer, sprites, kSpark, 64,
        [] {
            return ArtKit::Glow(64, {255, 214, 120, 255});
        },
        0.5f);
}
