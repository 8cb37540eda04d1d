/*
 * Queues pointer and touch events into the static Input class and checks what each frame reports,
 * then checks a camera's conversions between screen pixels, viewport fractions and world units.
 * Queued events become visible through BeginFrame, so a test queues, begins a frame and then
 * reads. Input's state is shared by the whole process, which is why each input test starts with
 * Reset.
 */
#include "engine/input/Input.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/scene/World.hpp"

#include <gtest/gtest.h>

using namespace engine;

TEST(Input, EachEdgeIsSeenInExactlyOneFrame)
{
    Input::Reset();
    // A press and release queued together still land in two frames.
    Input::QueuePointerDown({10, 20});
    Input::QueuePointerUp({10, 20});
    struct Frame {
        bool down, held, up;
    };
    std::vector<Frame> seen;
    // Two events, three frames: frame 0 takes the press, frame 1 the release, and frame 2 shows
    // that the edges clear without a further event.
    for (int i = 0; i < 3; ++i) {
        Input::BeginFrame();
        seen.push_back({Input::GetMouseButtonDown(), Input::GetMouseButton(), Input::GetMouseButtonUp()});
    }
    EXPECT_TRUE(seen[0].down && seen[0].held && !seen[0].up);
    EXPECT_TRUE(!seen[1].down && !seen[1].held && seen[1].up);
    EXPECT_TRUE(!seen[2].down && !seen[2].held && !seen[2].up);
    EXPECT_EQ(Input::MousePosition(), Vec2(10, 20));
}

TEST(Input, MovesAfterAPressWaitForTheNextFrame)
{
    Input::Reset();
    Input::QueuePointerDown({1, 1});
    Input::QueuePointerMove({5, 5});
    Input::QueuePointerMove({9, 9});
    Input::BeginFrame();
    EXPECT_EQ(Input::MousePosition(), Vec2(1, 1));
    // The first frame stopped at the press, so both moves are still queued; this one takes them
    // together and ends on the last.
    Input::BeginFrame();
    EXPECT_EQ(Input::MousePosition(), Vec2(9, 9));
    EXPECT_TRUE(Input::GetMouseButton());
}

TEST(Input, TouchPhasesAndMovement)
{
    Input::Reset();
    Input::QueueTouch(0, TouchPhase::Began, {100, 100});
    Input::QueueTouch(1, TouchPhase::Began, {200, 200});
    Input::BeginFrame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::QueueTouch(1, TouchPhase::Moved, {210, 190});
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    // The delta is measured against the previous frame: 210 - 200 = 10 and 190 - 200 = -10.
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vec2(10, -10));
    Input::QueueTouch(0, TouchPhase::Ended, {100, 100});
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch stays listed for the frame that reports it and is gone in the next, leaving
    // the second finger.
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 1);
    Input::Reset();
}

TEST(Camera, ScreenWorldViewportConversions)
{
    World world;
    Camera::SetScreenSize(1080, 1920);
    auto& object = world.CreateObject("cam");
    object.GetTransform().localPosition = {2, 3, -10};
    auto& camera = object.AddComponent<Camera>();
    camera.orthographicSize = 8;
    EXPECT_EQ(Camera::Main(), &camera);

    struct Case {
        Vec2 screen;
        Vec2 world;
    };
    // orthographicSize is half the view's height in world units, so half the width is 8 * 1080 /
    // 1920 = 4.5, and the top-left corner lies at (-2.5, 11).
    const float halfWidth = 8.0f * 1080.0f / 1920.0f;
    const Case cases[] = {
        {{540, 960}, {2, 3}},                   // centre
        {{0, 0}, {2 - halfWidth, 3 + 8}},       // top-left
        {{1080, 1920}, {2 + halfWidth, 3 - 8}}, // bottom-right
        {{540, 1920}, {2, -5}},
    };
    for (const auto& c : cases) {
        const Vec2 w = camera.ScreenToWorld(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4);
        EXPECT_NEAR(w.y, c.world.y, 1e-4);
        const Vec2 s = camera.WorldToScreen(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3);
    }
    const Vec2 v = camera.ScreenToViewport({270, 480});
    EXPECT_NEAR(v.x, 0.25, 1e-6);
    // Viewport y runs upwards while screen y runs down: 480 of 1920 from the top is 1 - 0.25 =
    // 0.75.
    EXPECT_NEAR(v.y, 0.75, 1e-6);
    // 1920 pixels cover 2 * 8 = 16 units, which gives 120 pixels each.
    EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), 120.0f);

    object.SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}
