/*
 * Paints the puzzle's sprites in code and registers them with the sprite library. The helpers draw
 * shapes on a Canvas and return surfaces; Generate wraps them in callbacks for the library to run.
 * A letter sprite has two layers: a Background is painted once, then each letter is stamped in the
 * middle of its own copy. The callbacks share ownership of the backgrounds and the shadow, but
 * hold the renderer and text renderer by reference, so both must outlive them.
 */
#include "game/puzzle/PuzzleArt.hpp"

#include "engine/render/Canvas.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/Texture.hpp"
#include "engine/text/TextRenderer.hpp"

#include <SDL_surface.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace engine;

namespace {

// Warm casual palette: cream discs with brown letters, orange when picked.
const Color kCream{255, 250, 240, 255};
const Color kCreamEdge{250, 228, 196, 255};
const Color kBrown{112, 62, 34, 255};
const Color kOrangeTop{255, 170, 66, 255};
const Color kOrangeBottom{238, 112, 38, 255};
const Color kShadow{110, 56, 24, 95};

constexpr int kTilePixels = 192;
constexpr int kDiscPixels = 176;

Sprite MakeSprite(Renderer& renderer, SDL_Surface& surface, float worldWidth)
{
    Sprite sprite;
    sprite.texture = std::make_shared<Texture>(Texture::FromSurface(renderer, surface));
    sprite.src = {0, 0, surface.w, surface.h};
    // Dividing by the world width ties the sprite's size to the layout and not to its pixels: a
    // 176-pixel disc 0.62 units wide gets about 284 pixels per unit.
    sprite.pixelsPerUnit = static_cast<float>(surface.w) / worldWidth;
    return sprite;
}

// Bounds of the pixels a glyph really covers, so letters sit in the optical centre of
// their disc whatever the font's ascent and descent.
SDL_Rect InkBounds(const SDL_Surface& surface)
{
    // The bounds start inside out, so the first counted pixel sets all four, and maxX still at -1
    // after the loops means that no pixel counted.
    int minX = surface.w, minY = surface.h, maxX = -1, maxY = -1;
    const auto* pixels = static_cast<const uint8_t*>(surface.pixels);
    // Expects four bytes per pixel with alpha last. Alpha of 24 or less is passed over, so a faint
    // fringe does not widen the bounds. Rows are stepped by pitch, which may be more than width *
    // 4.
    for (int y = 0; y < surface.h; ++y)
        for (int x = 0; x < surface.w; ++x)
            if (pixels[y * surface.pitch + x * 4 + 3] > 24) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    // A blank glyph has no ink to measure, so the whole surface stands in for it.
    if (maxX < 0) return {0, 0, surface.w, surface.h};
    // Both ends are inclusive, hence the + 1: columns 10 to 29 are 20 wide.
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

void StampLetter(SDL_Surface& target, TextRenderer& text, const std::string& letter, int pixelSize, Color color)
{
    TextStyle style;
    style.pixelSize = pixelSize;
    style.color = color;
    style.align = TextAlign::Center;
    SurfacePtr glyph = text.RenderSurface(letter, style);
    // Without a glyph the target keeps its bare background, and the caller still makes a sprite
    // from it.
    if (!glyph) return;
    const SDL_Rect ink = InkBounds(*glyph);
    // Subtracting the ink's own offset centres the ink and not the glyph surface. On a 176-pixel
    // disc, ink 40 wide starting at column 10 gives 68 - 10 = 58, so the ink covers columns 68 to
    // 107.
    const int x = (target.w - ink.w) / 2 - ink.x;
    const int y = (target.h - ink.h) / 2 - ink.y;
    BlendOver(target, *glyph, x, y);
}

SurfacePtr Disc(Color top, Color bottom, Color rim)
{
    Canvas canvas(kDiscPixels, kDiscPixels);
    const float c = kDiscPixels * 0.5f, r = kDiscPixels * 0.5f - 8.0f;
    const Shape body = shape::Circle(c, c - 2.0f, r);
    // Layers go from back to front: the rim at full size, then the face shrunk by 5 pixels so that
    // a rim stays visible, then the sheen.
    canvas.Fill(body, rim);
    canvas.Fill(shape::Grow(body, -5.0f), paint::VerticalGradient(top, bottom, c - r, c + r));
    // A shape is negative inside, so y - c keeps only the part above the middle. The white fades
    // to nothing at c, which hides the cut.
    canvas.Fill(shape::Intersect(shape::Grow(body, -12.0f), [=](float, float y) { return y - c; }),
                paint::VerticalGradient(Color::White().WithAlpha(120), Color::White().WithAlpha(0), c - r, c));
    return canvas.ToSurface();
}

SurfacePtr DiscShadow()
{
    Canvas canvas(kDiscPixels, kDiscPixels);
    const float c = kDiscPixels * 0.5f, r = kDiscPixels * 0.5f - 8.0f;
    // The canvas is the same size as the disc's, so both sprites line up when drawn at one place.
    // The shadow's centre lies 6 pixels below the disc's and its radius is 2 smaller.
    canvas.Fill(shape::Circle(c, c + 4.0f, r - 2.0f), kShadow, 10.0f);
    return canvas.ToSurface();
}

SurfacePtr Tile(Color top, Color bottom, Color border, bool raised)
{
    Canvas canvas(kTilePixels, kTilePixels);
    const float c = kTilePixels * 0.5f, half = kTilePixels * 0.5f - 10.0f;
    const Shape body = shape::RoundedBox(c, c - 3.0f, half, half - 3.0f, 30.0f);
    // The shadow goes down first, since the later fills must cover it. A raised tile gets a lower,
    // softer shadow here and a sheen at the end; the empty tile has neither.
    canvas.Fill(shape::Moved(body, 0.0f, raised ? 7.0f : 3.0f), kShadow, raised ? 12.0f : 6.0f);
    canvas.Fill(body, border);
    canvas.Fill(shape::Grow(body, -5.0f), paint::VerticalGradient(top, bottom, c - half, c + half));
    if (raised)
        canvas.Fill(shape::Intersect(shape::Grow(body, -12.0f), [=](float, float y) { return y - (c - 8.0f); }),
                    paint::VerticalGradient(Color::White().WithAlpha(110), Color::White().WithAlpha(0), c - half, c));
    return canvas.ToSurface();
}

// A letterless background, painted the first time a letter needs it and copied under
// every letter after that.
class Background {
public:
    explicit Background(std::function<SurfacePtr()> paint) : _paint(std::move(paint)) {}

    SurfacePtr Copy()
    {
        // A paint call that gives no surface is not remembered as done, so the next Copy tries
        // again.
        if (!_painted) _painted = _paint();
        // Callers get a duplicate because StampLetter draws into it; stamping the kept surface
        // would pile each letter on the ones before.
        return _painted ? SurfacePtr(SDL_DuplicateSurface(_painted.get())) : nullptr;
    }

private:
    std::function<SurfacePtr()> _paint;
    SurfacePtr _painted;
};

SurfacePtr Plate(int size)
{
    Canvas canvas(size, size);
    // The 24-pixel inset leaves room for the shadow, which is moved down and softened beyond the
    // disc's edge.
    const float c = size * 0.5f, r = size * 0.5f - 24.0f;
    const Shape body = shape::Circle(c, c, r);
    canvas.Fill(shape::Moved(body, 0.0f, 10.0f), Color{110, 56, 24, 80}, 28.0f);
    canvas.Fill(body, Color{255, 236, 208, 255});
    // The gradient's centre lies 0.3 of the radius above the middle, so the plate looks lit from
    // above: at size 640, r is 296 and the light centre is near y = 231.
    canvas.Fill(shape::Grow(body, -10.0f),
                paint::RadialGradient(Color{255, 252, 246, 240}, Color{255, 232, 200, 240}, c, c - r * 0.3f, r * 1.2f));
    canvas.Fill(shape::Outline(shape::Grow(body, -10.0f), 3.0f), Color{232, 186, 132, 200});
    return canvas.ToSurface();
}

// Two curved arrows chasing each other round a circle: the usual "shuffle the letters".
SurfacePtr ShuffleIcon(int size)
{
    Canvas canvas(size, size);
    const float c = size * 0.5f, r = size * 0.5f - 8.0f;
    const Shape body = shape::Circle(c, c - 2.0f, r);
    canvas.Fill(shape::Moved(body, 0.0f, 6.0f), kShadow, 10.0f);
    canvas.Fill(body, Color{206, 96, 30, 255});
    canvas.Fill(shape::Grow(body, -5.0f), paint::VerticalGradient(kOrangeTop, kOrangeBottom, c - r, c + r));
    // Ring and stroke are parts of the radius, so the arrows grow with the icon: at size 160, r is
    // 72, the ring about 37 and thick about 9.
    const float ring = r * 0.52f, thick = r * 0.13f;
    const Shape band = shape::Outline(shape::Circle(c, c - 2.0f, ring), thick * 2.0f);
    // Cut two gaps so the ring reads as two arrows.
    const Shape gaps =
        shape::Union(shape::RoundedBox(c + ring * 0.55f, c - 2.0f - ring * 0.55f, thick * 1.6f, thick * 1.6f, 2.0f),
                     shape::RoundedBox(c - ring * 0.55f, c - 2.0f + ring * 0.55f, thick * 1.6f, thick * 1.6f, 2.0f));
    canvas.Fill(shape::Subtract(band, gaps), Color::White());
    // Adds a triangle with its tip s along (dx, dy) and its base corners s to either side; (nx,
    // ny) is the direction turned a quarter. The direction must have length 1, or the head changes
    // size.
    auto head = [&](float x, float y, float dx, float dy) {
        const float nx = -dy, ny = dx, s = thick * 2.4f;
        canvas.Fill(shape::Polygon({{x + dx * s, y + dy * s}, {x + nx * s, y + ny * s}, {x - nx * s, y - ny * s}}),
                    Color::White());
    };
    // The top head points right, towards the upper right gap, and the bottom one left, towards the
    // lower left gap, so both arrows run clockwise.
    head(c + ring * 0.2f, c - 2.0f - ring, 1.0f, 0.0f);
    head(c - ring * 0.2f, c - 2.0f + ring, -1.0f, 0.0f);
    return canvas.ToSurface();
}

SurfacePtr Backdrop(int width, int height)
{
    Canvas canvas(width, height);
    // A shape that is negative everywhere counts as inside everywhere, so the gradient covers the
    // whole canvas.
    canvas.Fill([](float, float) { return -1.0f; },
                paint::VerticalGradient(Color{255, 214, 160, 255}, Color{246, 150, 110, 255}, 0.0f, static_cast<float>(height)));
    // Soft round lights drifting over the warm sky.
    const float spots[][3] = {{0.15f, 0.12f, 0.16f}, {0.85f, 0.3f, 0.22f}, {0.3f, 0.62f, 0.2f}, {0.9f, 0.85f, 0.18f}};
    // Centres are parts of the width and height, but the radius is a part of the width alone. At
    // 270 by 480 the first light is centred at (40.5, 57.6) with radius 43.2.
    for (const auto& s : spots)
        canvas.Fill(shape::Circle(s[0] * width, s[1] * height, s[2] * width), Color{255, 255, 255, 34}, s[2] * width * 0.6f);
    return canvas.ToSurface();
}

// Rolling hills in light grey, so a season's tint gives them their colour.
SurfacePtr Hills(int width, int height)
{
    Canvas canvas(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // The centres lie close to the bottom edge or below it, so just the upper arcs show as hills.
    const Shape far = shape::Union(shape::Ellipse(w * 0.2f, h * 0.95f, w * 0.45f, h * 0.7f),
                                   shape::Ellipse(w * 0.85f, h * 1.0f, w * 0.5f, h * 0.75f));
    const Shape near = shape::Union(shape::Ellipse(w * 0.55f, h * 1.15f, w * 0.6f, h * 0.7f),
                                    shape::Ellipse(-w * 0.05f, h * 1.2f, w * 0.4f, h * 0.65f));
    // The far hills go first so that the near ones overlap them.
    canvas.Fill(far, Color{226, 226, 226, 190}, 6.0f);
    canvas.Fill(near, paint::VerticalGradient(Color{255, 255, 255, 235}, Color{214, 214, 214, 235}, h * 0.45f, h), 4.0f);
    return canvas.ToSurface();
}

} // namespace

const std::vector<std::string>& PuzzleArt::Letters()
{
    // Built on the first call and kept, so the returned reference stays good. Each entry is a
    // string because these letters take more than one byte in UTF-8.
    static const std::vector<std::string> letters = {"ا", "آ", "ب", "پ", "ت", "ث", "ج", "چ", "ح", "خ", "د", "ذ", "ر",
                                                     "ز", "ژ", "س", "ش", "ص", "ض", "ط", "ظ", "ع", "غ", "ف", "ق", "ک",
                                                     "گ", "ل", "م", "ن", "و", "ه", "ی", "ئ", "ء", "أ", "ؤ"};
    return letters;
}

void PuzzleArt::Generate(Renderer& renderer, TextRenderer& text, SpriteLibrary& sprites)
{
    // The last argument is pixels per unit: 192 pixels over 1 unit.
    sprites.AddPainting(
        kEmptyTile, renderer,
        [] {
            return Tile(Color{255, 246, 232, 235}, Color{250, 226, 198, 235}, Color{230, 180, 130, 255}, false);
        },
        kTilePixels / kTileUnits);
    // A level shows a handful of letters, so each letter's sprites are made when first drawn.
    const auto idle = std::make_shared<Background>([] { return Disc(kCream, kCreamEdge, Color{226, 170, 112, 255}); });
    const auto selected = std::make_shared<Background>([] { return Disc(kOrangeTop, kOrangeBottom, Color{196, 88, 26, 255}); });
    const auto found = std::make_shared<Background>([] {
        return Tile(kOrangeTop, kOrangeBottom, Color{204, 92, 28, 255}, true);
    });
    // Every letter shares one shadow texture.
    const auto shadow = std::make_shared<Sprite>();
    // Returns the maker for one letter and paints nothing itself. The letter is held by value and
    // the background by shared pointer, so the maker can run after Generate has returned. A
    // background that cannot be copied gives an empty sprite.
    const auto lettered = [&renderer, &text](std::shared_ptr<Background> background, std::string letter, int pixelSize, Color ink,
                                             float worldWidth) {
        return [&renderer, &text, background = std::move(background), letter = std::move(letter), pixelSize, ink, worldWidth] {
            const SurfacePtr surface = background->Copy();
            if (!surface) return Sprite{};
            StampLetter(*surface, text, letter, pixelSize, ink);
            return MakeSprite(renderer, *surface, worldWidth);
        };
    };
    for (const std::string& letter : Letters()) {
        sprites.AddMaker("c_" + letter, lettered(idle, letter, 104, kBrown, kDiscUnits));
        sprites.AddMaker("se_" + letter, lettered(selected, letter, 104, Color::White(), kDiscUnits));
        sprites.AddMaker("p_" + letter, lettered(found, letter, 112, Color::White(), kTileUnits));
        // A null texture means that no shadow has been made yet. The first of these makers to run
        // fills the shared sprite, and later ones return copies that point to the same texture.
        sprites.AddMaker("s_" + letter, [&renderer, shadow] {
            if (!shadow->texture) *shadow = MakeSprite(renderer, *DiscShadow(), kDiscUnits);
            return *shadow;
        });
    }
    // From here on, pixels per unit equals the pixel width, so each sprite is 1 unit wide at scale
    // 1; the 270 by 480 backdrop is about 1.78 units tall.
    sprites.AddPainting(
        kWheelPlate, renderer, [] { return Plate(640); }, 640);
    sprites.AddPainting(
        kShuffleIcon, renderer, [] { return ShuffleIcon(160); }, 160);
    sprites.AddPainting(
        kBackdrop, renderer, [] { return Backdrop(270, 480); }, 270);
    sprites.AddPainting(
        kHills, renderer, [] { return Hills(270, 120); }, 270);
}
