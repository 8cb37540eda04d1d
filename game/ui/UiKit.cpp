/*
 * Creates interface objects and dresses them with one component each. Element and Stretched make a
 * child object with a UiRect, and Face, Picture or Label then add a background, a sprite or a text
 * to an object given to them. The returned references let the caller adjust what was built.
 */
#include "game/ui/UiKit.hpp"

#include "engine/scene/World.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextBox.hpp"
#include "engine/ui/UiRect.hpp"

namespace UiKit {

engine::SceneObject& Element(engine::World& world, const std::string& name, engine::SceneObject& parent, engine::Vec2 anchor,
                             engine::Vec2 position, engine::Vec2 size)
{
    auto& object = world.CreateObject(name, &parent);
    auto& rect = object.AddComponent<engine::UiRect>();
    // Both anchors are the same point, so sizeDelta is the element's full size and does not follow
    // the parent's.
    rect.SetAnchors(anchor, anchor);
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return object;
}

engine::SceneObject& Stretched(engine::World& world, const std::string& name, engine::SceneObject& parent)
{
    auto& object = world.CreateObject(name, &parent);
    object.AddComponent<engine::UiRect>().Stretch();
    return object;
}

engine::Image& Face(engine::SceneObject& object, float radius, engine::Color top, engine::Color bottom, bool blocksPointer)
{
    auto& image = object.AddComponent<engine::Image>();
    image.shape.radius = radius;
    image.shape.top = top;
    image.shape.bottom = bottom;
    // The radius also decides the style: above 0 the face gets a shadow and gloss, while 0 leaves
    // a flat rectangle without either.
    image.shape.shadowBlur = radius > 0 ? 14 : 0;
    image.shape.shadowOffsetY = radius > 0 ? 7 : 0;
    image.shape.gloss = radius > 0;
    image.raycastTarget = blocksPointer;
    return image;
}

engine::Image& Picture(engine::SceneObject& object, const std::string& sprite)
{
    auto& image = object.AddComponent<engine::Image>(sprite);
    image.preserveAspect = true;
    // Pictures let the pointer through, so an icon on a button does not take its presses.
    image.raycastTarget = false;
    return image;
}

engine::TextBox& Label(engine::SceneObject& object, std::string text, int pixelSize, engine::Color color)
{
    auto& box = object.AddComponent<engine::TextBox>();
    box.text = std::move(text);
    box.style.pixelSize = pixelSize;
    box.style.color = color;
    box.style.align = engine::TextAlign::Center;
    box.style.shadowY = 3;
    box.style.shadowColor = {90, 40, 10, 90};
    // Long text is not broken to the element's width, so the caller must choose a size that fits.
    box.wrap = false;
    return box;
}

} // namespace UiKit
