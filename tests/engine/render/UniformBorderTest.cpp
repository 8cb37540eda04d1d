/*
 * Checks the search for a picture's one-colour border and for the smallest rectangle that holds
 * the pixels differing from it. A table of 10 x 8 pictures, each with its expected rectangle, runs
 * through one parameterised test, and a separate test covers buffers too small to search.
 */
#include "engine/render/UniformBorder.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

constexpr Color kVeil{31, 16, 8, 158};

// A 10 x 8 picture of the veil's colour with the given pixels of another.
std::vector<uint8_t> Picture(std::initializer_list<SDL_Point> others)
{
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 10 * 8; ++i) rgba.insert(rgba.end(), {kVeil.r, kVeil.g, kVeil.b, kVeil.a});
    // Only the alpha byte is changed, so a difference in alpha alone must count as another colour.
    for (const SDL_Point p : others) rgba[(p.y * 10 + p.x) * 4 + 3] = 0;
    return rgba;
}

struct BorderCase {
    // Also becomes the test's name, so it must be unique and free of spaces.
    const char* title;
    std::vector<uint8_t> rgba;
    std::optional<SDL_Rect> middle; // nullopt: no uniform border
};

class UniformBorderCases : public ::testing::TestWithParam<BorderCase> {};

TEST_P(UniformBorderCases, TheMiddleHoldsEveryOtherPixel)
{
    const BorderCase& c = GetParam();
    const std::optional<UniformBorder> border = FindUniformBorder(c.rgba, 10, 8);
    ASSERT_EQ(border.has_value(), c.middle.has_value());
    // Both sides are known to agree by now, so past this line the expected rectangle holds a value
    // too.
    if (!border) return;
    EXPECT_EQ(border->color, kVeil);
    EXPECT_TRUE(SDL_RectEquals(&border->middle, &*c.middle))
        << border->middle.x << "," << border->middle.y << " " << border->middle.w << "x" << border->middle.h;
}

// In the first case the odd pixels span x 3 to 5 and y 3 to 4, hence 3 x 2 at (3, 3). A picture of
// one colour has an empty middle. Odd pixels in two opposite corners stretch the middle over the
// whole picture, which leaves no border.
INSTANTIATE_TEST_SUITE_P(UniformBorder, UniformBorderCases,
                         ::testing::Values(BorderCase{"AHoleInTheMiddle", Picture({{4, 3}, {5, 4}, {3, 4}}),
                                                      SDL_Rect{3, 3, 3, 2}},
                                           BorderCase{"OneColourAllOver", Picture({}), SDL_Rect{0, 0, 0, 0}},
                                           BorderCase{"AMiddleAtAnEdge", Picture({{9, 2}, {7, 5}}), SDL_Rect{7, 2, 3, 4}},
                                           BorderCase{"NoBorderLeft", Picture({{0, 7}, {9, 0}}), std::nullopt}),
                         [](const auto& info) { return std::string(info.param.title); });

TEST(UniformBorder, TooFewPixelsHaveNoBorder)
{
    // One byte short of the 320 that 10 x 8 pixels need.
    EXPECT_FALSE(FindUniformBorder(std::vector<uint8_t>(10 * 8 * 4 - 1), 10, 8));
    EXPECT_FALSE(FindUniformBorder({}, 0, 0));
}

} // namespace
