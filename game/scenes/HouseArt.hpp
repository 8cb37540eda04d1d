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

// Returns how many pictures were loaded; nothing without a renderer.
int Load(engine::Renderer* renderer, engine::SpriteLibrary* sprites, const engine::Path& contentFolder);

} // namespace HouseArt
