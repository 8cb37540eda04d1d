/*
 * Times repeated draws of one fixed scene into an offscreen renderer. Setup registers a one-pixel
 * texture and fills a world with a camera, a canvas and pairs of sprite and image objects; the
 * timed loop then hands that unchanged world to a single draw list.
 */
#include "engine/camera/Camera.hpp"
#include "engine/draw/SpriteDrawer.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/Texture.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/DrawList.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiRect.hpp"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

// Cost of collecting, sorting and drawing a busy frame: half world sprites with
// mixed sorting orders, half interface images under one canvas. The sprites are
// tiny so the measure is the draw list, not pixel filling.
static void BM_DrawListFrame(benchmark::State& state)
{
    auto renderer = engine::Renderer::CreateOffscreen(108, 192);
    engine::Camera::SetScreenSize(108, 192);
    engine::SpriteLibrary sprites;
    const std::vector<uint8_t> pixel{255, 200, 120, 255};
    sprites.Add("dot", std::make_shared<engine::Texture>(engine::Texture::FromPixels(*renderer, pixel.data(), 1, 1)));
    // Holds bare pointers, so the renderer and the sprite library must outlive every draw made
    // through it.
    const engine::Graphics graphics{renderer.get(), &sprites, nullptr, nullptr};
    {
        engine::World world;
        world.CreateObject("Camera").AddComponent<engine::Camera>();
        engine::SceneObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<engine::UiCanvas>();
        const int count = static_cast<int>(state.range(0));
        // Each pass adds one sprite and one image, so an argument of 1000 gives 500 of each.
        for (int i = 0; i < count / 2; ++i) {
            auto& o = world.CreateObject("sprite" + std::to_string(i));
            o.GetTransform().localPosition = {static_cast<float>(i % 7) - 3, static_cast<float>(i % 11) - 5, 0};
            // Orders cycle through 13 values from 0 down to -120: i = 14 gives -10, so creation
            // order is not sorting order.
            o.AddComponent<engine::SpriteDrawer>("dot").sortingOrder = -(i % 13) * 10;
            auto& ui = world.CreateObject("image" + std::to_string(i), &canvas);
            ui.AddComponent<engine::UiRect>().sizeDelta = {10, 10};
            ui.AddComponent<engine::Image>("dot");
        }
        // Built before the loop, so its construction is not timed.
        engine::DrawList list;
        for (auto _ : state) {
            list.Draw(world, graphics);
            benchmark::ClobberMemory();
        }
    }
    // The screen size is static state that outlasts this function, so it is set again once the
    // world is gone.
    engine::Camera::SetScreenSize(1080, 1920);
}
BENCHMARK(BM_DrawListFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
