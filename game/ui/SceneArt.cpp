/*
 * Registers the shell's sprites under fixed names, each with a function that paints it on demand.
 * Generate passes them through Add, which leaves a name already in the library alone, so repeated
 * calls are harmless and a picture loaded earlier keeps its place. The back arrow and the scroll
 * are drawn here from simple shapes; the others come from ArtKit.
 */
#include "game/ui/SceneArt.hpp"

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

// Both scenes ask; each picture is painted the first time it is drawn.
void Add(Renderer& renderer, SpriteLibrary& sprites, const std::string& name, std::function<SurfacePtr()> paint,
         float pixelsPerUnit)
{
    if (!sprites.Has(name)) sprites.AddPainting(name, renderer, std::move(paint), pixelsPerUnit);
}

Color Hex(const char* hex)
{
    // The result is dereferenced unchecked, so pass only well-formed colour literals.
    return *Color::FromHex(hex);
}

// Takes corner coordinates and converts them to the centre and half extents RoundedBox expects:
// 0.22 to 0.78 becomes centre 0.50 and half width 0.28. The gradient runs over the same height.
void Box(Canvas& c, float x0, float y0, float x1, float y1, float radius, Color top, Color bottom)
{
    c.Fill(shape::RoundedBox((x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2, radius),
           paint::VerticalGradient(top, bottom, y0, y1));
}

SurfacePtr BackArrow(int size)
{
    Canvas c(size, size);
    // Shapes are given as fractions of the size, so the picture scales with it.
    const float s = static_cast<float>(size);
    // Three capsules meet at (0.30, 0.50): the shaft runs right and the two shorter strokes form a
    // head pointing left.
    const Shape arrow = shape::Union(shape::Capsule(s * 0.30f, s * 0.5f, s * 0.72f, s * 0.5f, s * 0.07f),
                                     shape::Union(shape::Capsule(s * 0.30f, s * 0.5f, s * 0.50f, s * 0.30f, s * 0.07f),
                                                  shape::Capsule(s * 0.30f, s * 0.5f, s * 0.50f, s * 0.70f, s * 0.07f)));
    // The shadow goes first so the white arrow covers it; at size 128 it is shifted by 3.84
    // pixels.
    c.Fill(shape::Moved(arrow, 0, s * 0.03f), Hex("#00000040"), 4);
    c.Fill(arrow, Color::White());
    return c.ToSurface();
}

SurfacePtr QuestScroll(int size)
{
    Canvas c(size, size);
    const float s = static_cast<float>(size);
    Box(c, s * 0.22f, s * 0.16f, s * 0.78f, s * 0.84f, s * 0.06f, Hex("#FFF6DF"), Hex("#F2DDB0"));
    // The rollers are drawn after the sheet and reach 0.04 of the size past each side, covering
    // its top and bottom edges.
    c.Fill(shape::Capsule(s * 0.18f, s * 0.16f, s * 0.82f, s * 0.16f, s * 0.06f), Hex("#C58A4A"));
    c.Fill(shape::Capsule(s * 0.18f, s * 0.84f, s * 0.82f, s * 0.84f, s * 0.06f), Hex("#C58A4A"));
    // Each pass draws one row, a line with a green dot to its right.
    for (float y : {0.36f, 0.50f, 0.64f}) {
        c.Fill(shape::Capsule(s * 0.34f, s * y, s * 0.58f, s * y, s * 0.025f), Hex("#B07A4A"));
        c.Fill(shape::Circle(s * 0.66f, s * y, s * 0.035f), Hex("#6BC48A"));
    }
    return c.ToSurface();
}

} // namespace

void SceneArt::Generate(Renderer* renderer, SpriteLibrary* sprites)
{
    if (!renderer || !sprites) return;
    Renderer& r = *renderer;
    // A std::string, so the literals below can be appended; the resulting names are the keys by
    // which the icons are found.
    const std::string prefix = kIconPrefix;
    Add(
        r, *sprites, prefix + "Coin", [] { return ArtKit::Coin(256); }, 100);
    Add(
        r, *sprites, prefix + "Money", [] { return ArtKit::Money(300, 200); }, 100);
    Add(
        r, *sprites, prefix + "Star", [] { return ArtKit::Star(256, Hex("#FFE27A"), Hex("#F5B425"), Hex("#C77F12")); }, 100);
    Add(
        r, *sprites, prefix + "Hint01", [] { return ArtKit::Bulb(256); }, 100);
    Add(
        r, *sprites, prefix + "Hint02", [] { return ArtKit::Magnifier(256); }, 100);
    Add(
        r, *sprites, prefix + "Hint03", [] { return ArtKit::Rocket(256); }, 100);
    Add(
        r, *sprites, kGlow, [] { return ArtKit::Glow(64, Hex("#FFF2B0")); }, 100);
    Add(
        r, *sprites, kBackArrow, [] { return BackArrow(128); }, 100);
    Add(
        r, *sprites, kQuestScroll, [] { return QuestScroll(160); }, 100);
}
