/*
 * Drives a button with queued pointer events and counts the clicks that come out, then asks the UI
 * raycast directly what lies under a point. A test queues events, runs a frame so that they take
 * effect, and reads the click count or the button's state. Pointer input and screen size are
 * static state that outlives a test, so the fixture sets both before it creates an object.
 */
#include "engine/ui/Button.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiRaycast.hpp"
#include "engine/ui/UiRect.hpp"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The canvas scale is 1 on this screen, so the button spans x 390 to 690 and y 900 to 1020: the
// first point is its centre, the second misses it on both axes.
constexpr Vec2 kInside{540, 960};
constexpr Vec2 kOutside{100, 100};

// A 1080 x 1920 screen with one canvas and a 300 x 120 button in its centre.
class ButtonFixture : public ::testing::Test {
protected:
    ButtonFixture()
    {
        Camera::SetScreenSize(1080, 1920);
        Input::Reset();
        canvasObject = &world.CreateObject("Canvas");
        canvasObject->AddComponent<UiCanvas>();
        SceneObject& b = world.CreateObject("Button", canvasObject);
        b.AddComponent<UiRect>().sizeDelta = {300, 120};
        b.AddComponent<Image>();
        button = &b.AddComponent<Button>();
        button->AddListener([this] { ++clicks; });
    }
    ~ButtonFixture() override { Input::Reset(); }

    void Frame()
    {
        Input::BeginFrame();
        world.Step(Clock::kTicksPerSecond / 60);
    }
    // Press and release go in separate frames, so the button spends one frame held. The move is
    // queued before the release so that the pointer has left the press point when it lets go.
    void Tap(Vec2 down, Vec2 up)
    {
        Input::QueuePointerDown(down);
        Frame();
        Input::QueuePointerMove(up);
        Input::QueuePointerUp(up);
        Frame();
    }

    World world;
    SceneObject* canvasObject = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

struct TapCase {
    const char* title;
    Vec2 down, up;
    bool interactable;
    int clicks;
};

class ButtonTap : public ButtonFixture, public ::testing::WithParamInterface<TapCase> {};

TEST_P(ButtonTap, ClicksOnlyWhenPressedAndReleasedInsideWhileInteractable)
{
    button->interactable = GetParam().interactable;
    Tap(GetParam().down, GetParam().up);
    EXPECT_EQ(clicks, GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(Button, ButtonTap,
                         ::testing::Values(TapCase{"DownAndUpInside", kInside, kInside, true, 1},
                                           TapCase{"DownOutside", kOutside, kInside, true, 0},
                                           TapCase{"UpOutside", kInside, kOutside, true, 0},
                                           TapCase{"NotInteractable", kInside, kInside, false, 0}),
                         [](const auto& info) { return std::string(info.param.title); });

TEST_F(ButtonFixture, ButtonPressedShowsTintAndShrinksThenRestores)
{
    Input::QueuePointerDown(kInside);
    Frame();
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(button->Object().GetComponent<Image>()->stateTint, button->pressedTint);
    EXPECT_LT(button->Object().GetComponent<UiRect>()->ScreenRect().w, 300.0f);
    Input::QueuePointerUp(kInside);
    Frame();
    EXPECT_FALSE(button->IsPressed());
    EXPECT_FLOAT_EQ(button->Object().GetComponent<UiRect>()->ScreenRect().w, 300.0f);
}

TEST_F(ButtonFixture, ButtonTurnedOffWhilePressedDoesNotClick)
{
    Input::QueuePointerDown(kInside);
    Frame();
    button->interactable = false;
    Input::QueuePointerUp(kInside);
    Frame();
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonFixture, ButtonCoveredByPanelDoesNotClick)
{
    // Created after the button under the same canvas, so it lies on top and its image takes the
    // press.
    SceneObject& cover = world.CreateObject("Cover", canvasObject);
    cover.AddComponent<UiRect>().Stretch();
    cover.AddComponent<Image>();
    Tap(kInside, kInside);
    EXPECT_EQ(clicks, 0);

    // An image that is no raycast target lets the press through, so the second tap alone brings
    // the count to 1.
    cover.GetComponent<Image>()->raycastTarget = false;
    Tap(kInside, kInside);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonFixture, ButtonPressOnChildLabelReachesButton)
{
    // The label's image is now topmost but has no Button of its own, so the press has to climb to
    // the parent.
    SceneObject& label = world.CreateObject("Label", &button->Object());
    label.AddComponent<UiRect>().Stretch();
    label.AddComponent<Image>();
    Tap(kInside, kInside);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonFixture, ButtonListenersCanBeReplacedDuringClick)
{
    button->RemoveAllListeners();
    button->AddListener([this] {
        ++clicks;
        // The listener removes itself while it runs, so this stays its last statement and nothing
        // captured is used afterwards. The second tap finds no listener and the count stays at 1.
        button->RemoveAllListeners();
    });
    Tap(kInside, kInside);
    Tap(kInside, kInside);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonFixture, UiRaycastFindsButtonNotEmptySpaceNorInactiveCanvas)
{
    EXPECT_TRUE(UiRaycast::IsPointerOverUi(kInside));
    EXPECT_EQ(UiRaycast::TopElementAt(kInside), &button->Object());
    EXPECT_FALSE(UiRaycast::IsPointerOverUi(kOutside));
    canvasObject->SetActive(false);
    EXPECT_FALSE(UiRaycast::IsPointerOverUi(kInside));
}

TEST_F(ButtonFixture, UiRaycastTopElementIsOnTheHigherCanvas)
{
    SceneObject& overlay = world.CreateObject("Overlay");
    overlay.AddComponent<UiCanvas>().sortingOrder = 5;
    SceneObject& shade = world.CreateObject("Shade", &overlay);
    shade.AddComponent<UiRect>().Stretch();
    shade.AddComponent<Image>();
    EXPECT_EQ(UiRaycast::TopElementAt(kInside), &shade);
    EXPECT_EQ(UiRaycast::TopElementAt(kOutside), &shade);

    // No frame runs in between, so the new order has to count at the next query. The shade is now
    // under the button but still found beside it.
    overlay.GetComponent<UiCanvas>()->sortingOrder = -5;
    EXPECT_EQ(UiRaycast::TopElementAt(kInside), &button->Object());
    EXPECT_EQ(UiRaycast::TopElementAt(kOutside), &shade);
}

} // namespace
