/*
 * Pins the easing curves by their values at the start, middle and end, then checks how a curve is
 * scaled onto a range and which names the authored files may use. A change in a formula shows at
 * the middle, since the curves share their ends.
 */
#include "engine/anim/Easing.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

TEST(Easing, SamplesAtStartMiddleAndEnd)
{
    struct Case {
        Ease ease;
        float middle; // value at t = 0.5
    };
    // The middles follow from the formulas: CubicIn is 0.5 cubed, 0.125, and SineIn is 1 - cos(45
    // degrees), 0.29289. BackOut and ElasticOut are above 1 here because they overshoot before
    // they settle.
    const std::vector<Case> cases = {
        {Ease::Linear, 0.5f},      {Ease::QuadIn, 0.25f},    {Ease::QuadOut, 0.75f},    {Ease::QuadInOut, 0.5f},
        {Ease::CubicIn, 0.125f},   {Ease::CubicOut, 0.875f}, {Ease::CubicInOut, 0.5f},  {Ease::SineIn, 0.29289f},
        {Ease::SineOut, 0.70711f}, {Ease::SineInOut, 0.5f},  {Ease::BackOut, 1.08770f}, {Ease::ElasticOut, 1.01563f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Tween::Apply(c.ease, 0), 0, 1e-6);
        EXPECT_NEAR(Tween::Apply(c.ease, 0.5f), c.middle, 1e-4);
        EXPECT_NEAR(Tween::Apply(c.ease, 1), 1, 1e-6);
        // Outside 0..1 the curve holds its ends.
        EXPECT_NEAR(Tween::Apply(c.ease, -2), 0, 1e-6);
        EXPECT_NEAR(Tween::Apply(c.ease, 3), 1, 1e-6);
    }
}

TEST(Easing, BetweenMapsOntoTheRange)
{
    EXPECT_FLOAT_EQ(Tween::Between(0.85f, 1.0f, 0, Ease::BackOut), 0.85f);
    // QuadIn gives 0.25 at the middle, so the result is 10 + 0.25 * 10.
    EXPECT_FLOAT_EQ(Tween::Between(10, 20, 0.5f, Ease::QuadIn), 12.5f);
    EXPECT_GT(Tween::Between(0.85f, 1.0f, 0.7f, Ease::BackOut), 1.0f); // the pop overshoots
}

TEST(Easing, NamesAsAuthored)
{
    EXPECT_EQ(Tween::EaseFromName("backOut"), Ease::BackOut);
    EXPECT_EQ(Tween::EaseFromName("sineInOut"), Ease::SineInOut);
    EXPECT_EQ(Tween::EaseFromName("linear"), Ease::Linear);
    // Names are case-sensitive, and an unknown or empty one gives no value instead of a default
    // curve.
    EXPECT_FALSE(Tween::EaseFromName("BackOut").has_value());
    EXPECT_FALSE(Tween::EaseFromName("").has_value());
}
