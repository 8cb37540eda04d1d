/*
 * Assembles the widgets of the message panels from a few primitives. Element makes the positioned
 * object, and the other builders add images, text or a button to it. The helpers at the end tie a
 * panel's active state to its animator: DeactivateWhenHidden is registered once when the panel is
 * built, and ShowPanel then opens and closes it.
 */
#include "game/ui/MessageViewKit.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextBox.hpp"
#include "engine/ui/UiRect.hpp"

namespace MessageViewKit {

using namespace engine;

SceneObject& Element(SceneObject& parent, const char* name, Vec2 position, Vec2 size)
{
    auto& object = parent.GetWorld().CreateObject(name, &parent);
    auto& rect = object.AddComponent<UiRect>();
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return object;
}

Image& Veil(SceneObject& parent, const char* name, Color color)
{
    auto& object = Element(parent, name, {0, 0}, {0, 0});
    // The zero size passed to Element does not matter, since the rect is stretched over the
    // parent.
    object.GetComponent<UiRect>()->Stretch();
    auto& image = object.AddComponent<Image>();
    image.color = color;
    return image;
}

TextBox& TitleRibbon(SceneObject& card, Vec2 position, std::string title, int pixels)
{
    auto& ribbon = Element(card, "TitleRibbon", position, {640, 140});
    auto& image = ribbon.AddComponent<Image>();
    image.shape.radius = 60;
    image.shape.top = {255, 176, 92, 255};
    image.shape.bottom = {236, 114, 48, 255};
    image.shape.border = {255, 240, 214, 255};
    image.shape.borderWidth = 6;
    image.shape.shadowBlur = 14;
    image.shape.shadowOffsetY = 7;
    image.shape.gloss = true;
    // The label is a child of the ribbon, so it moves and hides with it, and its 560 width leaves
    // 40 units free at each side of the 640 ribbon.
    auto& text = Label(ribbon, "Title", {0, 4}, {560, 110}, std::move(title), pixels, Color::White());
    text.style.shadowY = 3;
    text.style.shadowColor = {150, 60, 20, 140};
    return text;
}

Image& Card(SceneObject& object, float radius)
{
    auto& image = object.AddComponent<Image>();
    image.shape.radius = radius;
    image.shape.top = {255, 251, 241, 255};
    image.shape.bottom = {255, 231, 200, 255};
    image.shape.border = {232, 176, 118, 255};
    image.shape.borderWidth = 6;
    image.shape.shadowBlur = 34;
    image.shape.shadowOffsetY = 16;
    return image;
}

TextBox& Label(SceneObject& parent, const char* name, Vec2 position, Vec2 size, std::string text, int pixels, Color color)
{
    auto& box = Element(parent, name, position, size).AddComponent<TextBox>();
    box.text = std::move(text);
    box.style.pixelSize = pixels;
    box.style.color = color;
    box.style.align = TextAlign::Center;
    box.bestFit = true;
    // Integer arithmetic, multiplied before dividing: 56 pixels may shrink to 37. Writing 2 / 3
    // first would give 0.
    box.minPixelSize = pixels * 2 / 3;
    return box;
}

Button& CandyButton(SceneObject& parent, const char* name, Vec2 position, Vec2 size, Color top, Color bottom, std::string caption)
{
    auto& object = Element(parent, name, position, size);
    auto& image = object.AddComponent<Image>();
    // Sizes follow the button's height: at 160 the corner radius is 67.2, a little under the half
    // height of 80, and the caption starts at 64 pixels.
    image.shape.radius = size.y * 0.42f;
    image.shape.top = top;
    image.shape.bottom = bottom;
    // Border and caption shadow are darkened from the bottom colour, so a new colour pair needs no
    // further shades.
    image.shape.border = Color::Lerp(bottom, Color::Black(), 0.18f);
    image.shape.borderWidth = 4;
    image.shape.shadowBlur = 16;
    image.shape.shadowOffsetY = 9;
    image.shape.gloss = true;
    auto& button = object.AddComponent<Button>();
    // The name "Text" is what Caption looks up, so the two must change together. A 520 by 160
    // button leaves its caption 460 by 130.
    auto& label = Label(object, "Text", {0, 4}, {size.x - 60, size.y - 30}, std::move(caption), static_cast<int>(size.y * 0.4f),
                        Color::White());
    label.style.shadowY = 3;
    label.style.shadowColor = Color::Lerp(bottom, Color::Black(), 0.45f).WithAlpha(150);
    return button;
}

Button& CloseButton(SceneObject& parent, const char* name, Vec2 position, float diameter)
{
    auto& object = Element(parent, name, position, {diameter, diameter});
    auto& image = object.AddComponent<Image>();
    image.shape.radius = diameter / 2;
    image.shape.top = kRedTop;
    image.shape.bottom = kRedBottom;
    image.shape.border = Color::White();
    image.shape.borderWidth = 6;
    image.shape.shadowBlur = 12;
    image.shape.shadowOffsetY = 6;
    image.shape.gloss = true;
    // Two bars turned 45 degrees either way make the cross. For a diameter of 120 each is 62.4 by
    // 14.4, with a radius of 7.2, half its thickness, for round ends.
    for (float turn : {45.0f, -45.0f}) {
        auto& bar = Element(object, "Cross", {0, 0}, {diameter * 0.52f, diameter * 0.12f});
        bar.GetTransform().localEulerAngles = {0, 0, turn};
        auto& stroke = bar.AddComponent<Image>();
        stroke.shape = Image::PlainShape();
        stroke.shape.radius = diameter * 0.06f;
        // The strokes do not take the pointer, so a press on the cross goes to the round button
        // beneath it.
        stroke.raycastTarget = false;
    }
    return object.AddComponent<Button>();
}

void DeactivateWhenHidden(Animator& panel)
{
    // The callback keeps a reference to the animator, so the animator must outlive its use.
    panel.OnStateEnter([&panel](const std::string& state) {
        if (state == "Hidden") panel.Object().SetActive(false);
    });
}

// Opening activates the object at once. Closing normally leaves it active so the animation can
// play, and the "Hidden" callback switches it off at the end. Without a controller there is no
// such state to wait for, so the object is switched directly.
void ShowPanel(Animator& panel, bool show)
{
    // The first parameter set enters the default "Hidden" state, which deactivates: set it
    // before activating.
    panel.SetBool("IsShow", show);
    // Hidden again before the animator ever left "Hidden" (shown and closed within a frame),
    // no state is entered to deactivate it: it would stay, unseen, taking every press.
    if (show || !panel.controller || panel.CurrentStateName() == "Hidden") panel.Object().SetActive(show);
}

// Finds the caption by its child name; a button without a "Text" child, such as one from
// CloseButton, gives null.
TextBox* Caption(Button& button)
{
    SceneObject* text = button.Object().Find("Text");
    return text ? text->GetComponent<TextBox>() : nullptr;
}

} // namespace MessageViewKit
