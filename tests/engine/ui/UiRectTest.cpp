/*
 * Checks where a UI rectangle lands on the screen, from its anchors, pivot, position and size
 * through its parents to the canvas scale. Each table row gives a screen, a placement and the
 * expected pixels; the test builds a fresh world, applies the placement, lets the row adjust it,
 * and then reads ScreenRect. Canvas coordinates go up from the bottom-left, while the expected
 * rectangles go down from the top-left, so heights are turned over along the way.
 */
#include "engine/ui/UiRect.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/UiCanvas.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {

// Anchors are fractions of the parent, and the position is the offset from the anchors to the
// pivot. The size is added to the span between the anchors, so it is the whole size only where
// both anchors coincide.
struct Placement {
    Vec2 anchorMin, anchorMax, pivot, position, size;
};

constexpr Placement kCentre{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}};
constexpr Placement kTopRight{{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}};
constexpr Placement kBottomLeft{{0, 0}, {0, 0}, {0, 0}, {5, 5}, {100, 100}};

struct RectCase {
    const char* title;
    int screenWidth, screenHeight;
    Placement placement;
    Rect expected; // screen pixels, top-left
    // Runs after the placement is applied and may override it; rows that leave it out keep an
    // empty function, which the test skips.
    std::function<void(UiCanvas&, UiRect&)> adjust = {};
};

void Apply(UiRect& r, const Placement& p)
{
    r.anchorMin = p.anchorMin;
    r.anchorMax = p.anchorMax;
    r.pivot = p.pivot;
    r.anchoredPosition = p.position;
    r.sizeDelta = p.size;
}

class UiRectTest : public ::testing::TestWithParam<RectCase> {
protected:
    // The screen size is static and outlives a test. The hit test at the end of the file sets none
    // and counts on 1080 x 1920.
    void TearDown() override { Camera::SetScreenSize(1080, 1920); }
};

TEST_P(UiRectTest, ScreenRectFollowsAnchorsPivotAndCanvasScale)
{
    const RectCase& c = GetParam();
    Camera::SetScreenSize(c.screenWidth, c.screenHeight);
    World world;
    SceneObject& canvasObject = world.CreateObject("Canvas");
    auto& canvas = canvasObject.AddComponent<UiCanvas>();
    auto& rect = world.CreateObject("Element", &canvasObject).AddComponent<UiRect>();
    Apply(rect, c.placement);
    // Some rows create a parent object in here, so the references to the canvas and the rectangle
    // must stay valid while the world grows.
    if (c.adjust) c.adjust(canvas, rect);

    const Rect r = rect.ScreenRect();
    EXPECT_NEAR(r.x, c.expected.x, 0.01f);
    EXPECT_NEAR(r.y, c.expected.y, 0.01f);
    EXPECT_NEAR(r.w, c.expected.w, 0.01f);
    EXPECT_NEAR(r.h, c.expected.h, 0.01f);
}

const Placement kStretch{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

// The canvas is designed for 1080 x 1920. At 540 x 960 the scale is 0.5, so the centred 200 x 100
// becomes 100 x 50 at 270 - 50 = 220 and 480 - 25 = 455. At 1080 x 2400 the width still gives 1,
// and only the anchors move: the centre is at y 1200, the top edge at 1150.
INSTANTIATE_TEST_SUITE_P(
    UiRect, UiRectTest,
    ::testing::Values(RectCase{"StretchFillsCanvas", 1080, 1920, kStretch, {0, 0, 1080, 1920}},
                      RectCase{"StretchWithInsets",
                               1080,
                               1920,
                               kStretch,
                               {10, 40, 1040, 1860},
                               [](UiCanvas&, UiRect& r) { r.Stretch(10, 20, 30, 40); }},
                      RectCase{"StretchInsetsWithCornerPivot",
                               1080,
                               1920,
                               kStretch,
                               {10, 40, 1040, 1860},
                               [](UiCanvas&, UiRect& r) {
                                   // Set before Stretch, which has to work out its offsets for
                                   // this pivot. The insets are left, bottom, right and top, so
                                   // the result is 1080 - 10 - 30 wide and 1920 - 20 - 40 high, as
                                   // with a central pivot.
                                   r.pivot = {1, 0};
                                   r.Stretch(10, 20, 30, 40);
                               }},
                      RectCase{"TopRightCorner", 1080, 1920, kTopRight, {970, 20, 100, 50}},
                      RectCase{"BottomLeftCorner", 1080, 1920, kBottomLeft, {5, 1815, 100, 100}},
                      RectCase{"CentrePivotHalf", 1080, 1920, kCentre, {440, 910, 200, 100}},
                      RectCase{"CentrePivotZero",
                               1080,
                               1920,
                               kCentre,
                               {540, 860, 200, 100},
                               [](UiCanvas&, UiRect& r) {
                                   // The bottom-left corner now sits on the screen's centre, so
                                   // the rectangle reaches up from y 960 to 860.
                                   r.pivot = {0, 0};
                               }},
                      RectCase{"CentrePivotOne",
                               1080,
                               1920,
                               kCentre,
                               {340, 960, 200, 100},
                               [](UiCanvas&, UiRect& r) {
                                   // The top-right corner sits on the centre, so the rectangle
                                   // reaches left to 540 - 200 = 340 and down from 960.
                                   r.pivot = {1, 1};
                               }},
                      RectCase{"TransformOffsetAddsToPosition",
                               1080,
                               1920,
                               kCentre,
                               {450, 890, 200, 100},
                               [](UiCanvas&, UiRect& r) {
                                   // Up is positive here too: x goes from 440 to 450, but y from
                                   // 910 to 890.
                                   r.GetTransform().localPosition = {10, 20, 0};
                               }},
                      RectCase{"NestedQuadrantOfParent",
                               1080,
                               1920,
                               kCentre,
                               {340, 960, 200, 200},
                               [](UiCanvas& canvas, UiRect& r) {
                                   auto& parent = r.GetWorld().CreateObject("Parent", &canvas.Object()).AddComponent<UiRect>();
                                   // The parent covers x 340 to 740 and y 760 to 1160, so its
                                   // lower-left quadrant starts at 340, 960.
                                   parent.sizeDelta = {400, 400};
                                   r.Object().SetParent(&parent.Object());
                                   r.SetAnchors({0, 0}, {0.5f, 0.5f});
                                   // Leaves just the span of the anchors, 200 x 200; the
                                   // placement's own 200 x 100 would be added to it.
                                   r.sizeDelta = {0, 0};
                               }},
                      RectCase{"HalfSizeScreenScalesDown", 540, 960, kCentre, {220, 455, 100, 50}},
                      RectCase{"HalfSizeScreenCorner", 540, 960, kTopRight, {485, 10, 50, 25}},
                      RectCase{"TallScreenFitsWidth", 1080, 2400, kCentre, {440, 1150, 200, 100}},
                      RectCase{"TallScreenBottomCorner", 1080, 2400, kBottomLeft, {5, 2295, 100, 100}},
                      RectCase{"TallScreenStretchCoversAll", 1080, 2400, kStretch, {0, 0, 1080, 2400}},
                      RectCase{"TallScreenMatchHeight",
                               1080,
                               2400,
                               kCentre,
                               {415, 1137.5f, 250, 125},
                               [](UiCanvas& canvas, UiRect&) {
                                   canvas.scaling = CanvasScaling::MatchWidthOrHeight;
                                   // Follows the height alone: 2400 / 1920 = 1.25, so 200 x 100
                                   // becomes 250 x 125 and the top is 1200 - 62.5.
                                   canvas.match = 1;
                               }},
                      RectCase{"ScaleGrowsAwayFromPivot",
                               1080,
                               1920,
                               kBottomLeft,
                               {5, 1715, 200, 200},
                               [](UiCanvas&, UiRect& r) {
                                   // The pivot is the bottom-left corner at 5, 1915 and stays
                                   // there, so the doubled height puts the top at 1715.
                                   r.GetTransform().localScale = {2, 2, 1};
                               }},
                      RectCase{"QuarterTurnAboutPivot",
                               1080,
                               1920,
                               kCentre,
                               {490, 860, 100, 200},
                               [](UiCanvas&, UiRect& r) {
                                   // Width and height change places about the centre: 540 - 50 =
                                   // 490 and 960 - 100 = 860.
                                   r.GetTransform().localEulerAngles = {0, 0, 90};
                               }},
                      RectCase{"ParentScaleCarriesChild",
                               1080,
                               1920,
                               kBottomLeft,
                               {10, 1710, 200, 200},
                               [](UiCanvas& canvas, UiRect& r) {
                                   auto& parent = r.GetWorld().CreateObject("Parent", &canvas.Object()).AddComponent<UiRect>();
                                   parent.Stretch();
                                   parent.pivot = {0, 0};
                                   // Doubles the child's offset as well as its size, measured from
                                   // the parent's corner pivot: 5 becomes 10 and 100 becomes 200,
                                   // so the top is 1920 - 10 - 200 = 1710.
                                   parent.GetTransform().localScale = {2, 2, 1};
                                   r.Object().SetParent(&parent.Object());
                               }}),
    [](const ::testing::TestParamInfo<RectCase>& info) { return std::string(info.param.title); });

TEST(UiRect, HitTestFollowsRotationAndIgnoresPressShrink)
{
    World world;
    SceneObject& canvasObject = world.CreateObject("Canvas");
    canvasObject.AddComponent<UiCanvas>();
    auto& rect = world.CreateObject("Bar", &canvasObject).AddComponent<UiRect>();
    rect.sizeDelta = {400, 40};
    rect.GetTransform().localEulerAngles = {0, 0, 90}; // now tall and thin
    // The bar now spans x 520 to 560 and y 760 to 1160. The second point would have hit it before
    // the turn.
    EXPECT_TRUE(rect.ContainsScreenPoint({540, 960 - 190}));
    EXPECT_FALSE(rect.ContainsScreenPoint({540 + 190, 960}));

    // Drawn at half size the bar ends at y 860, yet the point at 770 must still hit, or a press
    // near the edge would lose its target by shrinking it.
    rect.pressScale = 0.5f;
    EXPECT_TRUE(rect.ContainsScreenPoint({540, 960 - 190}));
    EXPECT_NEAR(rect.ScreenRect().h, 200, 0.01f);
}

} // namespace
