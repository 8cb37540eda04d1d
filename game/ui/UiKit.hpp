#pragma once

#include "engine/core/Math.hpp"
#include "engine/render/Color.hpp"

#include <string>

namespace engine {
class Image;
class SceneObject;
class TextBox;
class World;
} // namespace engine

// Small builders for the scenes' interface elements.
namespace UiKit {

// An element anchored at anchor (a fraction of the parent), placed and sized in canvas units.
engine::SceneObject& Element(engine::World& world, const std::string& name, engine::SceneObject& parent, engine::Vec2 anchor,
                             engine::Vec2 position, engine::Vec2 size);
// An element filling its parent.
engine::SceneObject& Stretched(engine::World& world, const std::string& name, engine::SceneObject& parent);
// A rounded gradient face with a soft shadow; raycastTarget off unless asked.
engine::Image& Face(engine::SceneObject& object, float radius, engine::Color top, engine::Color bottom,
                    bool blocksPointer = false);
engine::Image& Picture(engine::SceneObject& object, const std::string& sprite);
// Centred right-to-left text filling the element.
engine::TextBox& Label(engine::SceneObject& object, std::string text, int pixelSize, engine::Color color);

} // namespace UiKit
