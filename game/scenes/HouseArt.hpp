#pragma once

#include "engine/platform/Files.hpp"

namespace engine {
class Renderer;
class SpriteLibrary;
} // namespace engine

// The house pictures rasterised from content/art/house at build time: every PNG of each
// folder named in pixels-per-unit.txt becomes the sprite of its file name, at that folder's
// pixels per world unit.
namespace HouseArt {

// Returns how many pictures were loaded; nothing without a renderer. A folder rasterised
// finer than largestPixelsPerUnit is decoded down to it (0 keeps every picture as it is).
int Load(engine::Renderer* renderer, engine::SpriteLibrary* sprites, const engine::Path& contentFolder,
         float largestPixelsPerUnit = 0);
// The most screen pixels a world unit of the house ever covers here: the story camera at
// its closest zoom on the tallest screen the window can have (the display's height, or
// the renderer's when that is taller).
float LargestPixelsPerUnit(const engine::Renderer& renderer, float closestZoom);

} // namespace HouseArt
