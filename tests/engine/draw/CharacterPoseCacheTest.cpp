#include "engine/draw/CharacterPoseCache.hpp"
#include "engine/render/Renderer.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using namespace engine;

namespace {

struct Placing {
    Vec2 origin;
    Vec2 scale;
    const char* animation;
    int frame;
    bool blinking;
};

// The largest difference of any colour channel, and how many pixels differ by more than a
// rounding of their soft edge.
std::pair<int, int> Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    int largest = 0, count = 0;
    for (std::size_t i = 0; i < a.size(); i += 4) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(a[i + c] - b[i + c]));
        largest = std::max(largest, d);
        count += d > 6;
    }
    return {largest, count};
}

std::vector<uint8_t> Shot(Renderer* renderer, const Placing& p, CharacterPoseCache* cache, int draws)
{
    const ScreenFrame frame{p.origin, 0, p.scale};
    for (int i = 0; i < draws; ++i) {
        renderer->Clear({120, 180, 90, 255});
        if (cache)
            cache->Draw(*renderer, frame, CharacterLook{}, p.animation, p.frame, p.blinking, 1.0f);
        else
            CharacterFigure::Draw(*renderer, frame, CharacterLook{}, CharacterAnimations::FramePose(p.animation, p.frame),
                                  p.blinking, 1.0f);
    }
    return renderer->ReadPixels();
}

} // namespace

// Copied poses differ from the polygons only where soft edges overlap: blending onto a clear
// picture and again onto the screen rounds twice. A pose a pixel off would differ by far more.
TEST(CharacterPoseCache, ACopiedPoseMatchesTheFigureDrawnFromPolygons)
{
    const Placing placings[] = {
        {{100, 180}, {150, -150}, "normal-idle", 0, false},
        {{100.37f, 170.8f}, {120, -120}, "talk", 3, false},
        {{90.5f, 175.25f}, {-140, -140}, "happy-idle", 7, true},
    };
    auto renderer = Renderer::CreateOffscreen(200, 200);
    Renderer* r = renderer.get();
    for (const Placing& p : placings) {
        CharacterPoseCache cache;
        const auto direct = Shot(r, p, nullptr, 1);
        const auto copied = Shot(r, p, &cache, 2);
        EXPECT_GT(cache.KeptBytes(), 0u) << p.animation;
        const auto [largest, count] = Compare(direct, copied);
        EXPECT_LE(largest, 40) << p.animation;
        EXPECT_LT(count, 100) << p.animation;
        EXPECT_GT(Compare(direct, Shot(r, {p.origin, p.scale, "angry", 2, false}, nullptr, 1)).second, 100)
            << "the comparison sees a different pose";
    }
}

// A walking figure lands on a new sub-pixel placing almost every frame: while it moves its
// poses are kept at whole pixels and shared from one step to the next, and where it stops it
// is placed exactly again.
TEST(CharacterPoseCache, AMovingFigureKeepsItsPosesAtWholePixels)
{
    auto renderer = Renderer::CreateOffscreen(200, 200);
    CharacterPoseCache cache;
    const Vec2 scale{150, -150};
    cache.Draw(*renderer, {{100, 180}, 0, scale}, CharacterLook{}, "walk", 0, false, 1.0f);
    const std::size_t first = cache.KeptBytes();
    EXPECT_GT(first, 0u) << "the first placing is kept: most figures stand still";
    std::size_t afterOneLoop = 0;
    for (int i = 1; i <= 8; ++i) {
        cache.Draw(*renderer, {{100 + 0.3f * i, 180}, 0, scale}, CharacterLook{}, "walk", i % 4, false, 1.0f);
        if (i == 4) afterOneLoop = cache.KeptBytes();
    }
    EXPECT_GT(afterOneLoop, first);
    EXPECT_EQ(cache.KeptBytes(), afterOneLoop) << "the second loop paints nothing";

    // In motion it shows where the polygons would at the nearest whole pixel.
    const Placing moved{{102.7f, 180.4f}, scale, "walk", 1, false};
    renderer->Clear({120, 180, 90, 255});
    cache.Draw(*renderer, {moved.origin, 0, scale}, CharacterLook{}, "walk", 1, false, 1.0f);
    const auto walking = renderer->ReadPixels();
    const auto rounded = Shot(renderer.get(), {{103, 180}, scale, "walk", 1, false}, nullptr, 1);
    const auto exact = Shot(renderer.get(), moved, nullptr, 1);
    EXPECT_LT(Compare(rounded, walking).second, 100);
    EXPECT_GT(Compare(exact, walking).second, Compare(rounded, walking).second);

    // Standing still it is placed exactly again.
    const auto standing = Shot(renderer.get(), moved, &cache, 2);
    const auto [largest, count] = Compare(exact, standing);
    EXPECT_LE(largest, 40);
    EXPECT_LT(count, 100);
}

// A figure that zooms shows each size once: none of its sizes is kept.
TEST(CharacterPoseCache, AZoomingFigureIsDrawnFromPolygons)
{
    auto renderer = Renderer::CreateOffscreen(200, 200);
    CharacterPoseCache cache;
    cache.Draw(*renderer, {{100, 180}, 0, {150, -150}}, CharacterLook{}, "walk", 0, false, 1.0f);
    const std::size_t first = cache.KeptBytes();
    for (int i = 1; i < 6; ++i)
        cache.Draw(*renderer, {{100, 180}, 0, {150.0f + i, -150.0f - i}}, CharacterLook{}, "walk", 0, false, 1.0f);
    EXPECT_EQ(cache.KeptBytes(), first);
}

// A figure drawn as large as the dialogue draws it on a 1080 x 1920 screen keeps a whole loop
// of its poses: the second time round nothing is painted again and nothing is let go.
TEST(CharacterPoseCache, ALargeFigureOnALargeScreenKeepsAWholeLoop)
{
    auto renderer = Renderer::CreateOffscreen(1080, 1920);
    CharacterPoseCache cache;
    const ScreenFrame frame{{540, 1800}, 0, {777.6f, -777.6f}};
    const int frames = CharacterAnimations::FrameCount("happy-idle");
    std::size_t kept = 0;
    for (int loop = 0; loop < 2; ++loop) {
        for (int i = 0; i < frames; ++i) cache.Draw(*renderer, frame, CharacterLook{}, "happy-idle", i, false, 1.0f);
        if (loop == 0) kept = cache.KeptBytes();
    }
    EXPECT_GT(kept, std::size_t{16} << 20) << "more than a small screen's budget";
    EXPECT_EQ(cache.KeptBytes(), kept);
    EXPECT_LE(kept, CharacterPoseCache::Budget(*renderer));
}
