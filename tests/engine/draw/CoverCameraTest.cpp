#include "engine/draw/CoverCamera.hpp"
#include "engine/draw/SpriteDrawer.hpp"

#include "tests/support/DrawFixture.hpp"

namespace {

// A wide window: the camera sees 5 units up and down and 10 left and right.
class CoverCamera : public DrawFixture {
protected:
    CoverCamera() : DrawFixture(200, 100) {}
};

} // namespace

TEST_F(CoverCamera, BackdropCoversTheWholeViewWhateverItsShape)
{
    // A portrait backdrop, 2 x 4 units, that alone would leave the sides empty.
    AddSprite("backdrop", 20, 40, {200, 100, 50, 255}, {200, 100, 50, 255});
    auto& object = world->CreateObject("Backdrop");
    object.GetTransform().localPosition = {3, 1, 0};
    object.AddComponent<engine::SpriteDrawer>("backdrop");
    object.AddComponent<engine::CoverCamera>();
    Frame();
    Render();
    for (const auto& [x, y] : {std::pair{0, 0}, {199, 0}, {0, 99}, {199, 99}, {100, 50}})
        EXPECT_EQ(Pixel(x, y), (engine::Color{200, 100, 50, 255})) << x << "," << y;
    // Scaled evenly: the 2-unit width now spans the camera's 20.
    EXPECT_FLOAT_EQ(object.GetTransform().localScale.x, 10.0f);
    EXPECT_FLOAT_EQ(object.GetTransform().localScale.y, 10.0f);
}
