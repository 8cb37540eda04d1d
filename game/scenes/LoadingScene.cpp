#include "game/scenes/LoadingScene.hpp"

#include "game/scenes/LoadingProgress.hpp"
#include "game/scenes/SceneArt.hpp"
#include "game/scenes/SceneValues.hpp"
#include "game/scenes/UiKit.hpp"

#include "engine/draw/Graphics.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextBox.hpp"
#include "engine/ui/UiCanvas.hpp"

using namespace engine;

namespace LoadingScene {

void Build(World& world, const SceneValues& v)
{
    SceneArt::Generate(Graphics::Current().renderer, Graphics::Current().sprites);
    auto& canvas = world.CreateObject("LoadingCanvas");
    canvas.AddComponent<UiCanvas>();
    auto& back = UiKit::Stretched(world, "Background", canvas);
    UiKit::Face(back, 0, v.Colour("/top", {255, 214, 153, 255}), v.Colour("/bottom", {240, 128, 96, 255}));

    const Vec2 centre{0.5f, 0.5f};
    UiKit::Picture(UiKit::Element(world, "Glow", canvas, centre, {0, 330}, {560, 560}), SceneArt::kGlow);
    UiKit::Picture(UiKit::Element(world, "Emblem", canvas, centre, {0, 330}, {300, 300}), SceneArt::kIconPrefix + std::string("Star"));
    auto& title = UiKit::Element(world, "Title", canvas, centre, {0, 60}, {900, 240});
    UiKit::Label(title, v.Text("/title"), static_cast<int>(v.Number("/titleSize", 170)), Color::White()).style.shadowY = 6;

    const Vec2 barSize = v.Vector("/barSize", {700, 56});
    auto& track = UiKit::Element(world, "ProgressBar", canvas, {0.5f, 0}, {0, 420}, barSize);
    UiKit::Face(track, barSize.y / 2, v.Colour("/barBack", {255, 255, 255, 102}), v.Colour("/barBack", {255, 255, 255, 102}));
    auto& fillObject = UiKit::Stretched(world, "Fill", track);
    auto& fill = UiKit::Face(fillObject, barSize.y / 2, v.Colour("/barTop", {141, 218, 92, 255}), v.Colour("/barBottom", {62, 158, 54, 255}));
    fill.fillMethod = FillMethod::Horizontal;
    fill.fillFromEnd = true;  // right to left, as the player reads
    fill.fillAmount = 0;
    auto& text = UiKit::Element(world, "Text", canvas, {0.5f, 0}, {0, 330}, {900, 90});
    UiKit::Label(text, v.Text("/text"), static_cast<int>(v.Number("/textSize", 52)), Color::White());

    auto& loader = world.CreateObject("Loader");
    loader.AddComponent<LoadingProgress>().bar = &fill;
}

} // namespace LoadingScene
