/*
 * Checks how the puzzle camera takes its orthographic size from the shape of the screen, and where
 * an anchored object ends up. The parameterised test switches on a prepared camera and compares
 * size, log line and position; the last test asks the manager directly for sizes out of range.
 */
#include "engine/camera/Camera.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "game/puzzle/GamePlayCameraManager.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ScreenCase {
    int width, height;
    float size;
    const char* log;
};

class CameraScreens : public testing::TestWithParam<ScreenCase> {};

// Each size is distinct, so the one chosen names its rule.
TEST_P(CameraScreens, AspectPicksItsSizeAndAnchorsFollowTheScreen)
{
    const ScreenCase& c = GetParam();
    engine::Camera::SetScreenSize(c.width, c.height);
    engine::World world;
    engine::SceneObject& cameraObject = world.CreateObject("PuzzleCamera");
    // The object stays off until sizes and anchors are filled in, so the manager starts its work
    // with them at SetActive(true), inside the log capture.
    cameraObject.SetActive(false);
    cameraObject.GetTransform().localPosition = {0, 0, -10};
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    auto& manager = cameraObject.AddComponent<GamePlayCameraManager>();
    manager.sizeDefault = 6;
    manager.size16_9 = 7;
    manager.size16_10 = 6.5f;
    manager.size19_9 = 8.2f;
    engine::SceneObject& anchored = world.CreateObject("Anchored");
    anchored.GetTransform().localPosition = {0, 0, 4};
    manager.postions.push_back({&anchored.GetTransform(), {1, 0}, {}});

    engine::Log::Capture log;
    cameraObject.SetActive(true);

    EXPECT_FLOAT_EQ(manager.size, c.size);
    EXPECT_FLOAT_EQ(camera.orthographicSize, c.size);
    EXPECT_TRUE(log.Contains(c.log));
    // The bottom-right corner of the screen, at the object's own depth.
    const engine::Vec3 at = anchored.GetTransform().Position();
    // The orthographic size is half the visible height; half the width is size times aspect. At
    // 1080 x 1920 and size 7 that is 3.9375.
    EXPECT_NEAR(at.x, c.size * c.width / c.height, 1e-4);
    EXPECT_NEAR(at.y, -c.size, 1e-4);
    EXPECT_FLOAT_EQ(at.z, 4);
    // The screen size is static, so the changed value would otherwise reach later tests.
    engine::Camera::SetScreenSize(1080, 1920);
}

INSTANTIATE_TEST_SUITE_P(Camera, CameraScreens,
                         testing::Values(ScreenCase{1080, 2400, 8.2f, "19-9"}, ScreenCase{1080, 1920, 7, "16-9"},
                                         ScreenCase{1200, 1920, 6.5f, "16-10"}, ScreenCase{1536, 2048, 6, "Default"}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(Camera, SizesAreKeptBetweenOneAndOneHundredEighty)
{
    GamePlayCameraManager manager;
    manager.size16_9 = 0.2f;
    manager.sizeDefault = 500;
    // 0.5625 is 9:16 and picks 0.2, raised to 1; 0.75 falls to the default of 500, cut to 180.
    EXPECT_FLOAT_EQ(manager.SizeForAspect(0.5625f), 1);
    EXPECT_FLOAT_EQ(manager.SizeForAspect(0.75f), 180);
}

} // namespace
