/*
 * Checks which world points a touch area covers and which area wins where several overlap. Two
 * tests move, scale or turn one object and probe points close to the expected outline. The last
 * stacks four circles on one spot and takes the winner away twice, so the query must fall through
 * to the next in rank.
 */
#include "engine/draw/SpriteDrawer.hpp"
#include "engine/scene/World.hpp"
#include "engine/touch/BoxArea.hpp"
#include "engine/touch/CircleArea.hpp"
#include "engine/touch/TouchAreas.hpp"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct PointCase {
    Vec2 point;
    bool inside;
};

TEST(TouchArea, BoxAreaFollowsOffsetScaleAndTurn)
{
    World world;
    SceneObject& o = world.CreateObject("Button");
    o.GetTransform().localPosition = {10, 0, 0};
    o.GetTransform().localScale = {2, 1, 1};
    o.GetTransform().localEulerAngles = {0, 0, 90};
    auto& box = o.AddComponent<BoxArea>(Vec2{2, 1}, Vec2{1, 0});
    // Local x runs up the world y: the box spans y 0..4 (offset 1 scaled by 2,
    // half-width 1 scaled by 2) and x 9.5..10.5.
    for (const PointCase& c : {PointCase{{10, 2}, true}, PointCase{{10.4f, 3.9f}, true}, PointCase{{10, -0.1f}, false},
                               PointCase{{10.6f, 2}, false}, PointCase{{12, 0}, false}})
        EXPECT_EQ(box.OverlapPoint(c.point), c.inside) << c.point.x << "," << c.point.y;
}

TEST(TouchArea, CircleAreaGrowsWithLargerScale)
{
    World world;
    SceneObject& o = world.CreateObject("Letter");
    o.GetTransform().localPosition = {1, 1, 0};
    o.GetTransform().localScale = {3, 1, 1};
    auto& circle = o.AddComponent<CircleArea>(0.5f, Vec2{0, 1});
    // The centre is (1, 2) and the radius 0.5 * 3 = 1.5: (2.4, 2) lies 1.4 away, (1, 3.6) lies 1.6
    // away.
    for (const PointCase& c : {PointCase{{1, 2}, true}, PointCase{{2.4f, 2}, true}, PointCase{{1, 3.6f}, false},
                               PointCase{{1, 1}, true}, PointCase{{1, 0.4f}, false}})
        EXPECT_EQ(circle.OverlapPoint(c.point), c.inside) << c.point.x << "," << c.point.y;
}

TEST(TouchArea, FirstHitPrefersHigherSortingOrderThenNewest)
{
    World world;
    // The return type must be spelled as a reference: a deduced one would copy the circle, and the
    // address checks need the original. Without a drawer, order is ignored.
    auto make = [&](const char* name, int order, bool drawer) -> TouchArea& {
        SceneObject& o = world.CreateObject(name);
        if (drawer) o.AddComponent<SpriteDrawer>().sortingOrder = order;
        return o.AddComponent<CircleArea>(1.0f);
    };
    TouchArea& high = make("high", 5, true);
    make("low", -1, true);
    TouchArea& plainOld = make("plainOld", 0, false);
    TouchArea& plainNew = make("plainNew", 0, false);

    EXPECT_EQ(TouchAreas::FirstHitAt({0.5f, 0}), &high);
    high.Object().SetActive(false);
    // Both plain areas outrank the drawer at -1, and the newer of the two wins.
    EXPECT_EQ(TouchAreas::FirstHitAt({0.5f, 0}), &plainNew);
    plainNew.SetEnabled(false);
    EXPECT_EQ(TouchAreas::FirstHitAt({0.5f, 0}), &plainOld);
    EXPECT_EQ(TouchAreas::FirstHitAt({5, 5}), nullptr);
}

} // namespace
