/*
 * Paints the scenes' icons, buttons and house picture in code and registers them as sprites under
 * fixed names. Generate is the entry: for each name it hands Add a painter, which draws in pixels,
 * y growing downward, and returns a surface that Add turns into a texture. The small helpers paint
 * straight onto the canvas they are given, so the order of calls within a picture is its depth
 * order, later shapes covering earlier ones.
 */
#include "game/scenes/SceneArt.hpp"

#include "game/common/SpecialData.hpp"

#include "engine/render/ArtKit.hpp"
#include "engine/render/Canvas.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/Texture.hpp"

#include <functional>
#include <memory>

using namespace engine;

namespace {

// Paints only what the library lacks: both scenes ask, the first one paints.
void Add(Renderer& renderer, SpriteLibrary& sprites, const std::string& name, const std::function<SurfacePtr()>& paint, float pixelsPerUnit)
{
    if (sprites.Has(name)) return;
    const SurfacePtr surface = paint();
    // A painter that returns null leaves the name absent, so the next Generate tries it again.
    if (surface) sprites.Add(name, std::make_shared<Texture>(Texture::FromSurface(renderer, *surface)), pixelsPerUnit);
}

// The result is dereferenced without a test, so hex must be a string FromHex can parse.
Color Hex(const char* hex) { return *Color::FromHex(hex); }

// Takes corners and converts them to the centre and half sizes RoundedBox wants: the door's 85,
// 630 to 160, 790 becomes centre 122.5, 710 with halves 37.5 and 80. The gradient runs exactly
// from y0 to y1, so a box shows both colours whatever its height.
void Box(Canvas& c, float x0, float y0, float x1, float y1, float radius, Color top, Color bottom)
{
    c.Fill(shape::RoundedBox((x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2, radius),
           paint::VerticalGradient(top, bottom, y0, y1));
}

// w and h measure the glass; the white surround adds 6 pixels on each side, so a 64 x 70 window
// covers 76 x 82. The bars go last to lie over the glass.
void Window(Canvas& c, float cx, float cy, float w, float h)
{
    Box(c, cx - w / 2 - 6, cy - h / 2 - 6, cx + w / 2 + 6, cy + h / 2 + 6, 8, Hex("#FFFFFF"), Hex("#EADBC8"));
    Box(c, cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2, 5, Hex("#BFE8FF"), Hex("#7CC4EE"));
    c.Fill(shape::RoundedBox(cx, cy, 2.5f, h / 2, 1), Hex("#FFFFFF"));
    c.Fill(shape::RoundedBox(cx, cy, w / 2, 2.5f, 1), Hex("#FFFFFF"));
}

// x and w give the back's extent, and the arms stick out 10 pixels beyond it on either side. The
// seat follows the arms to cover their inner edges by 8 pixels. The feet end at y + 16, so y sits
// above the floor line, not on it.
void Sofa(Canvas& c, float x, float y, float w, Color top, Color bottom)
{
    Box(c, x, y - 46, x + w, y - 12, 14, top, bottom);
    Box(c, x - 10, y - 30, x + 14, y + 6, 10, top, bottom);
    Box(c, x + w - 14, y - 30, x + w + 10, y + 6, 10, top, bottom);
    Box(c, x + 6, y - 16, x + w - 6, y + 6, 8, top, bottom);
    c.Fill(shape::RoundedBox(x + 8, y + 10, 3, 6, 2), Hex("#5B3A22"));
    c.Fill(shape::RoundedBox(x + w - 8, y + 10, 3, 6, 2), Hex("#5B3A22"));
}

// Measured upward from floorY: the pole rises 90 pixels and the shade hides its top 2. The glow is
// painted over both, so its colour has to stay translucent.
void Lamp(Canvas& c, float x, float floorY)
{
    c.Fill(shape::RoundedBox(x, floorY - 45, 2.5f, 45, 1), Hex("#6B4A30"));
    c.Fill(shape::Polygon({{x - 20, floorY - 88}, {x + 20, floorY - 88}, {x + 13, floorY - 116}, {x - 13, floorY - 116}}),
           paint::VerticalGradient(Hex("#FFE9A8"), Hex("#F7C45A"), floorY - 116, floorY - 88));
    c.Fill(shape::Circle(x, floorY - 90, 46), Hex("#FFE9A840"), 40);
    c.Fill(shape::RoundedBox(x, floorY - 2, 14, 3, 2), Hex("#6B4A30"));
}

// Unlike Window, w and h include the border: 56 x 44 leaves a 44 x 32 picture inside the 6-pixel
// wood.
void Frame(Canvas& c, float cx, float cy, float w, float h, Color art)
{
    Box(c, cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2, 4, Hex("#C58A4A"), Hex("#96602E"));
    Box(c, cx - w / 2 + 6, cy - h / 2 + 6, cx + w / 2 - 6, cy + h / 2 - 6, 2, art, Hex("#FFF4DE"));
}

// A cut-away of the house at 540 x 960 pixels: entrance and living room downstairs, two
// rooms upstairs, under a tiled roof on a grassy hill.
SurfacePtr House()
{
    const float W = 540, H = 960;
    Canvas c(static_cast<int>(W), static_cast<int>(H));
    // RoundedBox takes half sizes, so W and H overshoot the canvas on every side (x runs from -270
    // to 810) and leave no gap at the edges.
    c.Fill(shape::RoundedBox(W / 2, H / 2, W, H, 0), paint::VerticalGradient(Hex("#8FD3F4"), Hex("#FFE7C4"), 0, H * 0.8f));
    c.Fill(shape::Circle(440, 150, 60), Hex("#FFF3B0C0"), 50);
    c.Fill(shape::Circle(440, 150, 34), Hex("#FFF6C8"));
    for (auto [x, y, s] : {std::tuple{90.0f, 120.0f, 1.0f}, {300.0f, 80.0f, 0.8f}}) {
        // Ellipse and circle are joined before filling, so the translucent white is laid once and
        // their overlap does not show as a brighter patch.
        c.Fill(shape::Union(shape::Ellipse(x, y, 46 * s, 18 * s), shape::Circle(x + 12 * s, y - 12 * s, 22 * s)), Hex("#FFFFFFE0"), 2);
    }
    // Hills and ground.
    c.Fill(shape::Ellipse(120, 900, 330, 170), Hex("#8CCB6A"), 2);
    c.Fill(shape::Ellipse(470, 930, 300, 160), Hex("#7BBE5C"), 2);
    Box(c, 0, 820, W, H, 0, Hex("#7DBF5E"), Hex("#5FA446"));

    // Walls, rooms and floors follow these lines: upstairs rooms span y 312 to 534, downstairs 550
    // to 790, with the floor slab between. Most furniture below uses absolute pixels, so changing
    // a line here means moving the furniture by hand.
    const float left = 50, right = 490, roofBase = 300, floorMid = 540, floorLow = 790;
    // Roof and chimney.
    Box(c, 380, 170, 420, 270, 4, Hex("#B8553A"), Hex("#93402B"));
    // Painted after the chimney to hide the part below the slope, which is at about y 219 where x
    // is 380.
    c.Fill(shape::Polygon({{20, roofBase + 6}, {270, 150}, {520, roofBase + 6}}), paint::VerticalGradient(Hex("#E0734F"), Hex("#B94E33"), 150, roofBase));
    c.Fill(shape::Outline(shape::Polygon({{20, roofBase + 6}, {270, 150}, {520, roofBase + 6}}), 6), Hex("#8E3B26"));
    Window(c, 270, 245, 50, 40);
    // Outer walls, then the rooms cut open.
    Box(c, left - 10, roofBase, right + 10, floorLow + 14, 6, Hex("#F3D9B5"), Hex("#E2BE92"));
    Box(c, left + 8, roofBase + 12, 265, floorMid - 6, 4, Hex("#FBE3C8"), Hex("#F2CFA8"));        // bedroom
    Box(c, 277, roofBase + 12, right - 8, floorMid - 6, 4, Hex("#E2F0D8"), Hex("#C9E2BA"));       // study
    Box(c, left + 8, floorMid + 10, 195, floorLow, 4, Hex("#F6E7D0"), Hex("#E8CFAE"));            // entrance
    Box(c, 207, floorMid + 10, right - 8, floorLow, 4, Hex("#FFE6CF"), Hex("#F6CDA6"));            // living room
    // Floors.
    Box(c, left - 10, floorMid - 6, right + 10, floorMid + 10, 3, Hex("#A8764A"), Hex("#8A5D36"));
    Box(c, left - 10, floorLow, right + 10, floorLow + 16, 3, Hex("#A8764A"), Hex("#7E5330"));
    // The inner walls fill the 12-pixel gaps left between neighbouring rooms, so their x values
    // must match the room edges above.
    Box(c, 265, roofBase + 12, 277, floorMid - 6, 0, Hex("#E2BE92"), Hex("#D6AF80"));
    Box(c, 195, floorMid + 10, 207, floorLow, 0, Hex("#E2BE92"), Hex("#D6AF80"));

    // Bedroom: window, bed, frame.
    Window(c, 110, 390, 64, 70);
    Box(c, 150, 470, 255, 520, 10, Hex("#7FA7E0"), Hex("#5B84C4"));
    Box(c, 150, 450, 172, 528, 6, Hex("#A0693E"), Hex("#7E4F2C"));
    Box(c, 176, 458, 214, 476, 8, Hex("#FFFFFF"), Hex("#E8E8F0"));
    Frame(c, 205, 385, 56, 44, Hex("#9FD39A"));
    // Study: bookshelf, desk, plant.
    Box(c, 290, 350, 360, 528, 4, Hex("#B07A4A"), Hex("#8A5A32"));
    // Each y is a shelf board's centre. Books stand on its top edge, 3 pixels higher, and five at
    // a step of 12 run from x 297 to 355, inside the board's 293 to 357.
    for (float y : {390.0f, 440.0f, 490.0f}) {
        c.Fill(shape::RoundedBox(325, y, 32, 3, 1), Hex("#6B4426"));
        float x = 297;
        for (Color book : {Hex("#E46B5A"), Hex("#5A9BE4"), Hex("#F2C14E"), Hex("#6BC48A"), Hex("#B57AD9")}) {
            Box(c, x, y - 34, x + 10, y - 3, 2, book, book);
            x += 12;
        }
    }
    Box(c, 380, 470, 470, 482, 3, Hex("#B07A4A"), Hex("#8A5A32"));
    Box(c, 386, 482, 394, 528, 2, Hex("#8A5A32"), Hex("#6B4426"));
    Box(c, 456, 482, 464, 528, 2, Hex("#8A5A32"), Hex("#6B4426"));
    Box(c, 400, 440, 440, 470, 4, Hex("#4A5568"), Hex("#2D3748"));
    Window(c, 425, 385, 56, 58);
    // Entrance: door, mat, coat hooks.
    Box(c, 85, 630, 160, 790, 10, Hex("#B5713F"), Hex("#8C5128"));
    c.Fill(shape::Circle(148, 715, 5), Hex("#F2C14E"));
    Box(c, 80, 782, 165, 792, 4, Hex("#D35D4A"), Hex("#B84A3A"));
    Window(c, 122, 600, 40, 26);
    // Living room: sofa, lamp, rug, window, frame.
    Window(c, 300, 640, 80, 74);
    Frame(c, 420, 630, 70, 52, Hex("#F7B267"));
    // The rug comes before the sofa so that the sofa's feet stand on it.
    c.Fill(shape::Ellipse(345, 784, 110, 10), Hex("#D9825B"));
    Sofa(c, 255, 776, 150, Hex("#E07A5F"), Hex("#C0583F"));
    Lamp(c, 455, floorLow);
    // Front steps and bushes.
    Box(c, 70, floorLow + 16, 175, floorLow + 30, 3, Hex("#C9B69A"), Hex("#A8957A"));
    // Bushes come last to overlap the house's lower corners: the left one reaches x 60, while the
    // wall starts at 40.
    c.Fill(shape::Circle(30, floorLow + 14, 30), Hex("#5DA544"), 2);
    c.Fill(shape::Circle(510, floorLow + 12, 34), Hex("#5DA544"), 2);
    return c.ToSurface();
}

// Proportions are fractions of size, so the arrow scales with it. Three capsules share the tip at
// 0.30, 0.5, which is pixel 38.4, 64 at size 128.
SurfacePtr BackArrow(int size)
{
    Canvas c(size, size);
    const float s = static_cast<float>(size);
    const Shape arrow = shape::Union(shape::Capsule(s * 0.30f, s * 0.5f, s * 0.72f, s * 0.5f, s * 0.07f),
                                     shape::Union(shape::Capsule(s * 0.30f, s * 0.5f, s * 0.50f, s * 0.30f, s * 0.07f),
                                                  shape::Capsule(s * 0.30f, s * 0.5f, s * 0.50f, s * 0.70f, s * 0.07f)));
    // The shadow is the same shape moved down 3% of the size, about 4 pixels at 128, and must be
    // filled before the white arrow.
    c.Fill(shape::Moved(arrow, 0, s * 0.03f), Hex("#00000040"), 4);
    c.Fill(arrow, Color::White());
    return c.ToSurface();
}

// The rollers are painted after the sheet to cover its top and bottom ends, and reach 4% of the
// size further out on each side. Each row is a line with a dot to its right.
SurfacePtr QuestScroll(int size)
{
    Canvas c(size, size);
    const float s = static_cast<float>(size);
    Box(c, s * 0.22f, s * 0.16f, s * 0.78f, s * 0.84f, s * 0.06f, Hex("#FFF6DF"), Hex("#F2DDB0"));
    c.Fill(shape::Capsule(s * 0.18f, s * 0.16f, s * 0.82f, s * 0.16f, s * 0.06f), Hex("#C58A4A"));
    c.Fill(shape::Capsule(s * 0.18f, s * 0.84f, s * 0.82f, s * 0.84f, s * 0.06f), Hex("#C58A4A"));
    for (float y : {0.36f, 0.50f, 0.64f}) {
        c.Fill(shape::Capsule(s * 0.34f, s * y, s * 0.58f, s * y, s * 0.025f), Hex("#B07A4A"));
        c.Fill(shape::Circle(s * 0.66f, s * y, s * 0.035f), Hex("#6BC48A"));
    }
    return c.ToSurface();
}

} // namespace

void SceneArt::Generate(Renderer* renderer, SpriteLibrary* sprites)
{
    // Without a renderer or library nothing is painted or registered.
    if (!renderer || !sprites) return;
    Renderer& r = *renderer;
    const std::string prefix = kIconPrefix;
    Add(r, *sprites, prefix + "Coin", [] { return ArtKit::Coin(256); }, 100);
    Add(r, *sprites, prefix + "Money", [] { return ArtKit::Money(300, 200); }, 100);
    Add(r, *sprites, prefix + "Star", [] { return ArtKit::Star(256, Hex("#FFE27A"), Hex("#F5B425"), Hex("#C77F12")); }, 100);
    Add(r, *sprites, prefix + "Hint01", [] { return ArtKit::Bulb(256); }, 100);
    Add(r, *sprites, prefix + "Hint02", [] { return ArtKit::Magnifier(256); }, 100);
    Add(r, *sprites, prefix + "Hint03", [] { return ArtKit::Rocket(256); }, 100);
    Add(r, *sprites, kGlow, [] { return ArtKit::Glow(64, Hex("#FFF2B0")); }, 100);
    Add(r, *sprites, kBackArrow, [] { return BackArrow(128); }, 100);
    Add(r, *sprites, kQuestScroll, [] { return QuestScroll(160); }, 100);
    // The 540 must equal W in House: pixels divided by pixels per unit then make the sprite
    // kHouseWidth units wide.
    Add(r, *sprites, kHouse, [] { return House(); }, 540 / kHouseWidth);
}
