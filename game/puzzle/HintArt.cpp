#include "game/puzzle/HintArt.hpp"

#include "engine/render/ArtKit.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/Surface.hpp"
#include "engine/render/Texture.hpp"

#include <SDL_surface.h>

#include <memory>
#include <string>

using namespace engine;

namespace {

constexpr int kButtonPixels = 220;

void Add(Renderer& renderer, SpriteLibrary& sprites, const std::string& name, SDL_Surface& surface, float worldWidth)
{
    Sprite sprite;
    sprite.texture = std::make_shared<Texture>(Texture::FromSurface(renderer, surface));
    sprite.src = {0, 0, surface.w, surface.h};
    sprite.pixelsPerUnit = static_cast<float>(surface.w) / worldWidth;
    sprites.Add(name, std::move(sprite));
}

// A plate in the hint's colours with its icon a little above the centre (the lip sits below).
SurfacePtr Plate(Color top, Color bottom, SurfacePtr icon)
{
    SurfacePtr plate = ArtKit::Button(kButtonPixels, kButtonPixels, top, bottom);
    if (icon) BlendOver(*plate, *icon, (plate->w - icon->w) / 2, (plate->h - icon->h) / 2 - 10);
    return plate;
}

} // namespace

void HintArt::Generate(Renderer& renderer, SpriteLibrary& sprites)
{
    const int icon = 150;
    const SurfacePtr buttons[] = {
        Plate({255, 214, 92, 255}, {244, 152, 38, 255}, ArtKit::Bulb(icon)),
        Plate({128, 206, 255, 255}, {54, 132, 222, 255}, ArtKit::Magnifier(icon)),
        Plate({255, 148, 128, 255}, {222, 70, 78, 255}, ArtKit::Rocket(icon)),
    };
    for (int i = 0; i < 3; ++i) Add(renderer, sprites, kButtonPrefix + std::to_string(i + 1), *buttons[i], kButtonUnits);

    const SurfacePtr badge = ArtKit::Disc(84, {255, 96, 82, 255}, {214, 40, 46, 255}, {255, 255, 255, 255}, 6);
    Add(renderer, sprites, kCountBadge, *badge, kBadgeUnits);

    PanelStyle pill;
    pill.radius = 30;
    pill.top = {122, 70, 38, 240};
    pill.bottom = {86, 44, 22, 240};
    pill.border = {255, 224, 168, 255};
    pill.borderWidth = 3;
    const SurfacePtr price = ArtKit::Panel(170, 64, pill);
    Add(renderer, sprites, kPricePill, *price, kPillWidthUnits);
    const SurfacePtr coin = ArtKit::Coin(72);
    Add(renderer, sprites, kPriceCoin, *coin, kCoinUnits);

    const SurfacePtr rocket = ArtKit::Rocket(200);
    Add(renderer, sprites, kRocket, *rocket, kRocketUnits);
    const SurfacePtr spark = ArtKit::Glow(64, {255, 214, 120, 255});
    Add(renderer, sprites, kSpark, *spark, 0.5f);
}
