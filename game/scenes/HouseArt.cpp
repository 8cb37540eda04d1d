#include "game/scenes/HouseArt.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SurfaceShrink.hpp"
#include "engine/render/Texture.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

namespace HouseArt {
namespace {

// Shrinking by less than this saves too little to be worth a resample.
constexpr float kLeastSaving = 0.95f;
// The look and job panels show house pictures in boxes smaller than this, in pixels, on any
// screen small enough for pictures to be shrunk: a picture kept at least this long on one side
// is never blown up there. A smaller one is kept as it is (it saves little anyway).
constexpr int kPanelBox = 256;

} // namespace

float LargestPixelsPerUnit(const engine::Renderer& renderer, float closestZoom)
{
    if (closestZoom <= 0) return 0;
    int tallest = renderer.Height();
    SDL_DisplayMode display{};
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDesktopDisplayMode(0, &display) == 0) tallest = std::max(tallest, display.h);
    return static_cast<float>(tallest) / (2.0f * closestZoom);
}

int Load(engine::Renderer* renderer, engine::SpriteLibrary* sprites, const engine::Path& contentFolder,
         float largestPixelsPerUnit)
{
    if (!renderer || !sprites) return 0;
    const engine::Path root = contentFolder / "art" / "house";
    const auto tableText = engine::Assets::Read(root / "pixels-per-unit.txt");
    if (!tableText) {
        engine::Log::Error("[HouseArt] no " + (root / "pixels-per-unit.txt").string());
        return 0;
    }
    int loaded = 0;
    std::istringstream table(*tableText);
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string folder, seen;
        float pixelsPerUnit = 0;
        if (!(fields >> folder) || folder.starts_with('#') || !(fields >> pixelsPerUnit) || pixelsPerUnit <= 0) continue;
        fields >> seen;
        const bool house = seen == "house";
        if (!seen.empty() && !house)
            engine::Log::Warning("[HouseArt] pixels-per-unit.txt: folder " + folder + " has an unknown mark \"" + seen +
                                 "\"; its pictures are kept as they are");
        const float factor = house && largestPixelsPerUnit > 0 ? std::min(1.0f, largestPixelsPerUnit / pixelsPerUnit) : 1.0f;
        for (const auto& file : engine::Assets::List(root / folder)) {
            if (file.extension() != ".png") continue;
            const SDL_Point size = engine::PngSize(file).value_or(SDL_Point{0, 0});
            const std::string why = "Image could not be read: " + file.string();
            // Decoded when first drawn: most looks of most pieces are never shown in a session,
            // and a piece away from the view waits until the camera nears it (its size, read
            // from the file's header, says where it reaches). A piece of the house is kept at
            // the most pixels this screen ever shows of it: a closer zoom would not show more.
            const SDL_Point kept{static_cast<int>(std::ceil(size.x * factor)), static_cast<int>(std::ceil(size.y * factor))};
            if (factor < kLeastSaving && size.x > 0 && std::max(kept.x, kept.y) >= kPanelBox) {
                sprites->AddDecoding(
                    file.stem().string(), *renderer,
                    [file, kept] {
                        const engine::SurfacePtr whole = engine::DecodePng(file);
                        return whole ? engine::Shrink(*whole, kept.x, kept.y) : nullptr;
                    },
                    pixelsPerUnit * static_cast<float>(kept.x) / static_cast<float>(size.x), why, kept);
            } else {
                sprites->AddDecoding(
                    file.stem().string(), *renderer, [file] { return engine::DecodePng(file); }, pixelsPerUnit, why, size);
            }
            ++loaded;
        }
    }
    if (loaded == 0) engine::Log::Error("[HouseArt] no house pictures under " + root.string() + " (build the house_art target)");
    return loaded;
}

} // namespace HouseArt
