#include "tests/support/DrawFixture.hpp"

#include "engine/draw/AlphaGroup.hpp"
#include "engine/draw/SpriteDrawer.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/Surface.hpp"
#include "engine/scene/Transform.hpp"

#include <SDL.h>

using namespace engine;

namespace {

constexpr Color kRed{255, 0, 0, 255};
constexpr Color kBlue{0, 0, 255, 255};

// 100 x 100 screen, 10 pixels per world unit; the sprite is 20 x 10 pixels at
// 10 pixels per unit, so it covers 20 x 10 screen pixels.
class SpriteDrawerTest : public DrawFixture {
protected:
    SpriteDrawerTest()
    {
        AddSprite("flag", 20, 10, kRed, kBlue);
        object = &world->CreateObject("Flag");
        drawer = &object->AddComponent<SpriteDrawer>("flag");
    }
    SceneObject* object;
    SpriteDrawer* drawer;
};

TEST_F(SpriteDrawerTest, SpriteDrawerDrawsAtWorldSize)
{
    Render();
    EXPECT_EQ(Pixel(42, 50), kRed);
    EXPECT_EQ(Pixel(57, 50), kBlue);
    EXPECT_EQ(Pixel(37, 50), kBackground);
    EXPECT_EQ(Pixel(50, 42), kBackground);
}

TEST_F(SpriteDrawerTest, SpriteDrawerMirrorsUnderHalfTurnAboutY)
{
    object->GetTransform().localEulerAngles = {0, 180, 0};
    Render();
    EXPECT_EQ(Pixel(42, 50), kBlue);
    EXPECT_EQ(Pixel(57, 50), kRed);
}

TEST_F(SpriteDrawerTest, SpriteDrawerMirrorsAboutItsPivot)
{
    Sprite edge = *sprites.Find("flag");
    edge.pivot = {0, 0.5f}; // the left edge stands on the position
    sprites.Add("edge", edge);
    drawer->spriteName = "edge";
    Render();
    EXPECT_EQ(Pixel(52, 50), kRed);
    EXPECT_EQ(Pixel(45, 50), kBackground);

    // Turned, the sprite reaches left of the position, red still nearest it.
    object->GetTransform().localEulerAngles = {0, 180, 0};
    Render();
    EXPECT_EQ(Pixel(47, 50), kRed);
    EXPECT_EQ(Pixel(32, 50), kBlue);
    EXPECT_EQ(Pixel(55, 50), kBackground);
}

TEST_F(SpriteDrawerTest, SpriteDrawerScalesWithParentAndFollowsCamera)
{
    SceneObject& parent = world->CreateObject("Parent");
    parent.GetTransform().localScale = {2, 2, 1};
    object->SetParent(&parent);
    camera->GetTransform().localPosition = {1, 0, 0};
    Render();
    EXPECT_EQ(Pixel(21, 50), kRed);
    EXPECT_EQ(Pixel(58, 50), kBlue);
    EXPECT_EQ(Pixel(18, 50), kBackground);
}

TEST_F(SpriteDrawerTest, SpriteDrawerFadesWithAlphaGroupAndSkipsMissingSprites)
{
    object->AddComponent<AlphaGroup>().alpha = 0;
    Render();
    EXPECT_EQ(Pixel(42, 50), kBackground);

    object->GetComponent<AlphaGroup>()->alpha = 1;
    drawer->spriteName = "no such sprite";
    Render();
    EXPECT_EQ(Pixel(42, 50), kBackground);
}

// A picture decoded on first use and known by its size is decoded only once it nears the
// screen (a tenth of the screen ahead), and drawn only once it is on it; one of unknown size
// is decoded as soon as it is drawn, wherever it is.
TEST_F(SpriteDrawerTest, APictureAwayFromTheScreenIsNotDecodedUntilItNearsIt)
{
    int decoded = 0;
    const auto decoding = [&](const std::string& name, SDL_Point size) {
        sprites.AddDecoding(
            name, *renderer,
            [&] {
                ++decoded;
                SurfacePtr surface = CreateRgbaSurface(20, 10);
                SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
                return surface;
            },
            10.0f, "cannot read " + name, size);
    };
    decoding("Far", {20, 10});
    drawer->spriteName = "Far";
    ASSERT_NE(sprites.Outline("Far"), nullptr);
    EXPECT_EQ(sprites.Outline("Far")->src.w, 20);

    Transform& t = object->GetTransform();
    t.localPosition = {20, 0, 0}; // 150 pixels past the right edge
    Render();
    EXPECT_EQ(decoded, 0);
    t.localPosition = {6.5f, 0, 0}; // 5 pixels past the edge: within the margin, not shown
    Render();
    EXPECT_EQ(decoded, 1);
    for (int x = 90; x < 100; ++x) EXPECT_EQ(Pixel(x, 50), kBackground);
    t.localPosition = {0, 0, 0};
    Render();
    EXPECT_EQ(Pixel(50, 50), kRed);
    EXPECT_EQ(decoded, 1);

    decoding("Unknown", {0, 0});
    EXPECT_EQ(sprites.Outline("Unknown"), nullptr);
    drawer->spriteName = "Unknown";
    t.localPosition = {20, 0, 0};
    Render();
    EXPECT_EQ(decoded, 2);
}

} // namespace
