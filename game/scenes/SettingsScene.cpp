/*
 * Builds the settings overlay on its own canvas and puts the button that opens it on the story
 * canvas. Install lays out the veil, card and title, attaches a SettingsPanel and hands it texts
 * and callbacks. Each switch row gets one callback that reads the present state and one that flips
 * it, and the shared managers are looked up when a callback runs rather than captured. The button
 * and the panel meet in GameManager's canClickButtons flag, which the panel's callback writes and
 * the button's listener tests.
 */
#include "game/scenes/SettingsScene.hpp"

#include "game/puzzle/LargeText.hpp"
#include "game/services/AudioManager.hpp"
#include "game/shell/GameManager.hpp"
#include "game/ui/CodeEntryPanel.hpp"
#include "game/ui/MessageViewKit.hpp"
#include "game/ui/SceneValues.hpp"
#include "game/ui/SettingsPanel.hpp"
#include "game/ui/UiKit.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorControllerLibrary.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextBox.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiRect.hpp"

using namespace engine;
using ZelvoTool::Client::Sound::AudioManager;

namespace SettingsScene {
namespace {

// Over the story's own interface and the header, under toasts and message boxes.
constexpr int kSettingsCanvas = 25;
constexpr float kCardWidth = 900;

// Kept at the card's top edge however many rows the card grows to hold.
void TopAnchored(SceneObject& child, Vec2 position)
{
    // The child must already carry a UiRect, because the result is used without a check.
    auto* rect = child.GetComponent<UiRect>();
    // Both anchors sit on the middle of the top edge, so position is an offset from there and a
    // negative y hangs below the edge.
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->anchoredPosition = position;
}

void OpenButton(World& world, SceneObject& storyCanvas, const SceneValues& v, SettingsPanel& panel)
{
    const Vec2 size = v.Vector("/button/size", {240, 110});
    auto& object = UiKit::Element(world, "SettingsButton", storyCanvas, {1, 1}, v.Vector("/button/position", {-150, -250}), size);
    UiKit::Face(object, size.y / 2, v.Colour("/button/top", {143, 199, 255, 255}),
                v.Colour("/button/bottom", {79, 134, 217, 255}));
    UiKit::Label(UiKit::Stretched(world, "Caption", object), v.Text("/button/caption"),
                 static_cast<int>(v.Number("/button/captionSize", 44)), Color::White());
    // The press does nothing while canClickButtons is off or no GameManager exists. The panel is
    // held by reference, so it has to live as long as this button.
    object.AddComponent<Button>().AddListener([&panel] {
        if (const auto* game = GameManager::Instance(); game && game->canClickButtons) panel.Show();
    });
}

} // namespace

SettingsPanel& Install(World& world, SceneObject& storyCanvas, const SceneValues& v, const AnimatorControllerLibrary* animations)
{
    using namespace MessageViewKit;
    auto& canvas = UiCanvas::Create(world, "SettingsCanvas", nullptr, kSettingsCanvas);
    auto& root = UiKit::Stretched(world, "SettingsPanel", canvas);
    Veil(root, "Veil", {46, 24, 10, 150});
    auto& card = Element(root, "Card", {0, 0}, {kCardWidth, 400});
    Card(card, 64);
    TopAnchored(*TitleRibbon(card, {}, v.Text("/title"), 62).Object().Parent(), {0, -20});

    auto& panel = root.AddComponent<SettingsPanel>();
    panel.card = &card;
    panel.onText = v.Text("/on");
    panel.offText = v.Text("/off");
    panel.setCanClickButtons = [](bool allowed) {
        if (auto* game = GameManager::Instance()) game->canClickButtons = allowed;
    };
    panel.panel = &root.AddComponent<Animator>(AnimatorControllerLibrary::Find(animations, "Panel"));
    DeactivateWhenHidden(*panel.panel);

    auto& close = CloseButton(card, "SettingsCloseButton", {}, 120);
    // With a card 900 wide, x is -450 + 40 = -410: 40 units in from the left edge and 40 below the
    // top.
    TopAnchored(close.Object(), {-kCardWidth / 2 + 40, -40});
    close.AddListener([&panel] { panel.Hide(); });

    panel.AddSwitch(
        "MusicRow", v.Text("/music"),
        [] {
            auto* audio = AudioManager::Instance();
            return audio && audio->musicControllerButton.state;
        },
        [] {
            // The change flips, saves and applies the state in AudioManager, so the getter above
            // gives the new value on its next call.
            if (auto* audio = AudioManager::Instance()) audio->ChangeMusicState();
        });
    panel.AddSwitch(
        "SoundsRow", v.Text("/sounds"),
        [] {
            auto* audio = AudioManager::Instance();
            return audio && audio->soundsControllerButton.state;
        },
        [] {
            if (auto* audio = AudioManager::Instance()) audio->ChangeSoundsState();
        });
    // LargeText is set to an explicit value, so the row makes its own toggle by writing the
    // opposite of what it reads.
    panel.AddSwitch(
        "LargeTextRow", v.Text("/largeText"), [] { return LargeText::IsOn(); }, [] { LargeText::Set(!LargeText::IsOn()); });
    // Hidden only after the rows and callbacks are in place; from here the overlay waits for the
    // button's press.
    root.SetActive(false);
    OpenButton(world, storyCanvas, v, panel);
    CodeEntryPanel::Build(world, {v.Text("/entrySubmit"), v.Text("/entryCancel")});
    return panel;
}

} // namespace SettingsScene
