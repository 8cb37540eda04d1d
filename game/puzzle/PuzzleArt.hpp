#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Renderer;
class SpriteLibrary;
class TextRenderer;
} // namespace engine

// The puzzle's generated sprites: for every Persian letter L, "c_" + L (wheel letter on its
// disc), "se_" + L (the same, selected), "s_" + L (the disc's shadow) and "p_" + L (a found
// board tile); plus the empty tile, the wheel plate, the shuffle icon and the backdrop.
// World sizes are set through each sprite's pixels per unit, so every drawer shows them at
// the size the board and wheel lay out for.
class PuzzleArt {
public:
    static constexpr const char* kEmptyTile = "puzzle_tile_empty";
    static constexpr const char* kWheelPlate = "puzzle_wheel_plate";
    static constexpr const char* kShuffleIcon = "puzzle_shuffle";
    // The sky behind the board and the hills along its foot; the seasons tint both.
    static constexpr const char* kBackdrop = "backdrop_sky";
    static constexpr const char* kHills = "backdrop_hills";

    // Every letter a level may show, one text per letter.
    static const std::vector<std::string>& Letters();

    // Adds every sprite above to the library; the letters come from the text renderer's
    // Persian face.
    static void Generate(engine::Renderer& renderer, engine::TextRenderer& text, engine::SpriteLibrary& sprites);

    // World size of one tile and one wheel disc at scale 1.
    static constexpr float kTileUnits = 1.0f;
    static constexpr float kDiscUnits = 0.62f;
};
