/*
 * Builds one canvas that holds a sentence card, a coin picture, a tap counter and an animated
 * panel. Build first sees to the coin sprite, then creates its objects through Element, Label and
 * MakeButton, where Label rests on Element and MakeButton on both. The tap count lives in the
 * preferences and not in the scene, so it is read for the first text and again at every press. The
 * two panel buttons share no state but one bool on the panel's animator.
 */
#include "game/scenes/DemoScene.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorControllerLibrary.hpp"
#include "engine/draw/Graphics.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/render/ArtKit.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/Texture.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextBox.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiRect.hpp"

namespace DemoScene {
namespace {

using namespace engine;

// Swaps each decimal digit for its Persian form and keeps a minus sign as it is, so -12 gives
// "-۱۲". std::to_string of an int yields nothing but digits and '-', which keeps the index c - '0'
// between 0 and 9.
std::string PersianDigits(int value)
{
    // Strings and not chars, because each of these digits takes more than one byte in UTF-8.
    static const char* digits[] = {"۰", "۱", "۲", "۳", "۴", "۵", "۶", "۷", "۸", "۹"};
    std::string text = std::to_string(value);
    std::string out;
    for (char c : text) out += c == '-' ? std::string("-") : std::string(digits[c - '0']);
    return out;
}

std::string CounterText(int value) { return "تعداد ضربه‌ها: " + PersianDigits(value); }

// Callers may pass a zero size when they stretch the rect afterwards, as Build does for the
// background.
SceneObject& Element(World& world, const char* name, SceneObject& parent, Vec2 position, Vec2 size)
{
    auto& object = world.CreateObject(name, &parent);
    auto& rect = object.AddComponent<UiRect>();
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return object;
}

// Starts centred and without a shadow setting; callers adjust the returned box, as Build does to
// align the sentence right.
TextBox& Label(World& world, const char* name, SceneObject& parent, Vec2 position, Vec2 size, std::string text, int pixels,
               Color color)
{
    auto& object = Element(world, name, parent, position, size);
    auto& box = object.AddComponent<TextBox>();
    box.text = std::move(text);
    box.style.pixelSize = pixels;
    box.style.color = color;
    box.style.align = TextAlign::Center;
    return box;
}

// The caption is a child of the plate, smaller than its fixed 520 by 150. The Button is returned
// without a listener, so the caller must add one for a press to have an effect.
Button& MakeButton(World& world, const char* name, SceneObject& parent, Vec2 position, std::string caption, Color top, Color bottom)
{
    auto& object = Element(world, name, parent, position, {520, 150});
    auto& image = object.AddComponent<Image>();
    image.shape.radius = 60;
    image.shape.top = top;
    image.shape.bottom = bottom;
    image.shape.shadowBlur = 14;
    image.shape.shadowOffsetY = 8;
    image.shape.gloss = true;
    auto& button = object.AddComponent<Button>();
    auto& label = Label(world, "Label", object, {0, 4}, {480, 120}, std::move(caption), 56, Color::White());
    label.style.shadowY = 3;
    return button;
}

// Does nothing without a renderer or a sprite library. The Has check keeps a second Build from
// drawing and uploading the coin again.
void AddSprites()
{
    const Graphics& g = Graphics::Current();
    if (!g.renderer || !g.sprites || g.sprites->Has("Coin")) return;
    auto coin = Texture::FromSurface(*g.renderer, *ArtKit::Coin(256));
    g.sprites->Add("Coin", std::make_shared<Texture>(std::move(coin)), 100.0f);
}

} // namespace

void Build(World& world, const AnimatorControllerLibrary* animations)
{
    AddSprites();

    auto& canvasObject = world.CreateObject("Canvas");
    canvasObject.AddComponent<UiCanvas>();
    auto& canvas = canvasObject;

    auto& background = Element(world, "Background", canvas, {0, 0}, {0, 0});
    background.GetComponent<UiRect>()->Stretch();
    auto& sky = background.AddComponent<Image>();
    sky.shape.radius = 0;
    sky.shape.top = {255, 214, 153, 255};
    sky.shape.bottom = {240, 128, 96, 255};
    sky.raycastTarget = false;

    auto& card = Element(world, "Card", canvas, {0, 560}, {920, 420});
    auto& cardImage = card.AddComponent<Image>();
    cardImage.shape.radius = 48;
    cardImage.shape.shadowBlur = 24;
    cardImage.shape.shadowOffsetY = 10;
    cardImage.raycastTarget = false;
    auto& sentence = Label(world, "Sentence", card, {0, 0}, {820, 360},
                           "سلام! به زولان خوش آمدی. امروز ۱۲۳ سکه و یک Bonus هدیه داری.", 60, {110, 62, 32, 255});
    sentence.style.align = TextAlign::Right;

    auto& coin = Element(world, "Coin", canvas, {0, 80}, {260, 260});
    auto& coinImage = coin.AddComponent<Image>();
    coinImage.spriteName = "Coin";
    coinImage.preserveAspect = true;

    // The default 0 covers the first run, when nothing has been stored yet.
    const int startCount = Preferences::GetInt(kCounterKey, 0);
    auto& counter = Label(world, "Counter", canvas, {0, -300}, {900, 110}, CounterText(startCount), 58, {255, 255, 255, 255});
    counter.style.shadowY = 3;

    auto& press = MakeButton(world, "DemoButton", canvas, {0, -470}, "بزن!", {130, 214, 92, 255}, {62, 160, 52, 255});
    // Reads the stored count again at each press instead of capturing startCount, which would stay
    // at its first value: with 4 stored, a press stores and shows 5. The text box is captured by
    // reference, so it must live as long as this button.
    press.AddListener([&counter] {
        // Written at once: the store makes it durable before the call returns.
        const int value = Preferences::GetInt(kCounterKey, 0) + 1;
        Preferences::SetInt(kCounterKey, value);
        counter.text = CounterText(value);
    });

    auto& panel = Element(world, "Panel", canvas, {0, 200}, {860, 700});
    auto& panelImage = panel.AddComponent<Image>();
    panelImage.shape.radius = 56;
    panelImage.shape.top = {255, 250, 240, 255};
    panelImage.shape.bottom = {255, 232, 205, 255};
    panelImage.shape.shadowBlur = 30;
    panelImage.shape.shadowOffsetY = 14;
    Label(world, "PanelText", panel, {0, 120}, {760, 300}, "این پنجره با نرمی باز و بسته می‌شود.", 56, {110, 62, 32, 255});
    auto& animator = panel.AddComponent<Animator>();
    // Without a library the animator gets no controller here, yet both listeners still set the
    // bool on it.
    if (animations) animator.controller = animations->Find("Panel");
    auto& close = MakeButton(world, "CloseButton", panel, {0, -200}, "بستن", {255, 170, 90, 255}, {232, 112, 52, 255});
    // The animator is a component of the panel that holds this button, so the captured reference
    // points at the button's own parent object.
    close.AddListener([&animator] { animator.SetBool("IsShow", false); });

    auto& open = MakeButton(world, "PanelButton", canvas, {0, -650}, "نمایش پنجره", {102, 178, 255, 255}, {52, 112, 220, 255});
    open.AddListener([&animator] { animator.SetBool("IsShow", true); });
}

} // namespace DemoScene
