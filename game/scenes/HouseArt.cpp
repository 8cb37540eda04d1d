#include "game/scenes/HouseArt.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/Texture.hpp"
#include "engine/platform/Assets.hpp"

#include <memory>
#include <sstream>

namespace HouseArt {

int Load(engine::Renderer* renderer, engine::SpriteLibrary* sprites, const engine::Path& contentFolder)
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
        std::string folder;
        float pixelsPerUnit = 0;
        if (!(fields >> folder) || folder.starts_with('#') || !(fields >> pixelsPerUnit) || pixelsPerUnit <= 0) continue;
        for (const auto& file : engine::Assets::List(root / folder)) {
            if (file.extension() != ".png") continue;
            // Decoded when first drawn: most looks of most pieces are never shown in a session,
            // and a piece away from the view waits until the camera nears it (its size, read
            // from the file's header, says where it reaches).
            sprites->AddDecoding(file.stem().string(), *renderer, [file] { return engine::DecodePng(file); }, pixelsPerUnit,
                                 "Image could not be read: " + file.string(), engine::PngSize(file).value_or(SDL_Point{0, 0}));
            ++loaded;
        }
    }
    if (loaded == 0) engine::Log::Error("[HouseArt] no house pictures under " + root.string() + " (build the house_art target)");
    return loaded;
}

} // namespace HouseArt
