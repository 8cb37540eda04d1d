#include "engine/app/Runtime.hpp"

#include "engine/render/Renderer.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

using namespace engine;

namespace {

// An idle window must not keep a core busy: a frame that would look like the last one
// presented is not drawn again.
TEST(Runtime, AWindowDrawsOnlyTheFramesThatChange)
{
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    Runtime::Options options;
    options.width = 64;
    options.height = 48;
    options.framesPerSecond = 1000;
    Runtime runtime(options);
    ASSERT_TRUE(runtime.Start());
    Color fill{200, 40, 40, 255};
    SDL_FRect box{4, 4, 10, 10};
    runtime.draw = [&] { runtime.GetRenderer()->FillRect(box, fill); };

    runtime.Run(5);
    EXPECT_EQ(runtime.DrawnFrames(), 1);
    fill = {40, 40, 200, 255};
    runtime.Run(3);
    EXPECT_EQ(runtime.DrawnFrames(), 2);
    box.x = 5;
    runtime.Run(3);
    EXPECT_EQ(runtime.DrawnFrames(), 3);

    // A screenshot is always of a frame drawn for it.
    const auto shot = std::filesystem::path(testing::TempDir()) / "zolan-runtime-shot.png";
    runtime.RequestScreenshot(shot);
    runtime.RunFrame();
    EXPECT_EQ(runtime.DrawnFrames(), 4);
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::filesystem::remove(shot);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

} // namespace
