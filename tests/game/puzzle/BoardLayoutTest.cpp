/*
 * Lays boards out in the main scene and checks in screen pixels that their tiles stay clear of the
 * controls. The fixture builds the scene at the parameter's screen size and keeps pointers to its
 * board, layout and camera. LayOut places one level, then Tiles and Controls turn the two sides
 * into boxes that Overlap compares. Tiles measures whatever was laid out last, so LayOut has to
 * come first. One suite walks the levels of sections 0 to 6, the other fills boards of the largest
 * allowed size.
 */
#include "tests/support/ShippedSceneFixture.hpp"

#include "game/puzzle/BoardBuilder.hpp"
#include "game/puzzle/BoardLimits.hpp"
#include "game/puzzle/DataHandler.hpp"
#include "game/puzzle/HintManager.hpp"
#include "game/puzzle/JudgementScene.hpp"
#include "game/puzzle/PlaceManager.hpp"
#include "game/puzzle/PuzzleLayout.hpp"
#include "game/puzzle/SpriteRendererButton.hpp"
#include "game/scenes/MainScene.hpp"
#include "game/shell/GameManager.hpp"
#include "game/ui/SceneValues.hpp"

#include "engine/anim/AnimatorControllerLibrary.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/core/Random.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/touch/BoxArea.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiRect.hpp"

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

struct Screen {
    int width, height;
};

// Names a case after its size, such as 1080x1920. GoogleTest wants names of letters, digits and
// underscores, and unique within a suite, so one size cannot be listed twice.
std::string ScreenName(const testing::TestParamInfo<Screen>& info)
{
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// Screen rectangles, pixels, origin top-left.
struct Box {
    std::string name;
    float left, top, right, bottom;
};

// The comparisons are strict, so boxes that only share an edge do not overlap: a right side at 100
// against a left side at 100 gives false.
bool Overlap(const Box& a, const Box& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The main scene on the shipped content, in the puzzle half, at the screen size of the test.
class BoardLayout : public ShippedSceneFixture, public testing::WithParamInterface<Screen> {
protected:
    void SetUp() override
    {
        ShippedSceneFixture::SetUp();
        // Seed and screen size come before the scene is built, so that building already works with
        // them and each run draws the same random numbers.
        engine::Random::Seed(3);
        engine::Camera::SetScreenSize(GetParam().width, GetParam().height);
        BuildMainScene();
        StartPuzzle();
        Frames(120);
        board = world->FindComponent<BoardBuilder>();
        layout = world->FindComponent<PuzzleLayout>();
        camera = &*world->FindObject("PuzzleCamera")->GetComponent<engine::Camera>();
        ASSERT_NE(board, nullptr);
        ASSERT_NE(layout, nullptr);
    }

    // Lays the level out at once: every tile's wait passes in a frame.
    void LayOut(const GameLevel& level)
    {
        world->GetClock().SetTimeScale(100);
        board->Build(level, {}, {});
        // One frame for each map cell and four to spare: a 4 x 4 map gets 20 frames.
        Frames(static_cast<int>(level.Map.size()) + 4);
        // The scale stays on the world's clock, so it has to go back to 1 before other frames are
        // run.
        world->GetClock().SetTimeScale(1);
    }

    Box ScreenBox(const std::string& name, const engine::UiRect& rect) const
    {
        const engine::Rect r = rect.ScreenRect();
        return {name, r.x, r.y, r.x + r.w, r.y + r.h};
    }
    // World y grows upwards and screen y downwards, so the top-left corner is centre.x - half.x
    // with centre.y + half.y. For centre (0, 0) and half (1, 1) the corners taken are (-1, 1) and
    // (1, -1).
    Box WorldBox(const std::string& name, engine::Vec2 centre, engine::Vec2 half) const
    {
        const engine::Vec2 a = camera->WorldToScreen({centre.x - half.x, centre.y + half.y});
        const engine::Vec2 b = camera->WorldToScreen({centre.x + half.x, centre.y - half.y});
        return {name, a.x, a.y, b.x, b.y};
    }

    // Everything a tile must leave free: the header, the wheel and the controls around it.
    std::vector<Box> Controls() const
    {
        std::vector<Box> boxes;
        // The header band is 170 units high on the 1080 x 1920 reference canvas. At that size the
        // factor is 1 and the band takes 170 pixels.
        const float header =
            170 * engine::UiCanvas::ScaleFactor({1080, 1920}, engine::CanvasScaling::Fit, 0, GetParam().width, GetParam().height);
        boxes.push_back({"header", 0, 0, static_cast<float>(GetParam().width), header});
        for (const char* name : {"LevelNumberText", "ShuffleButton", "ExtraWords"})
            boxes.push_back(ScreenBox(name, *world->FindObject(name)->GetComponent<engine::UiRect>()));
        const engine::Transform& wheel = world->FindObject("Wheel")->GetTransform();
        // The wheel counts as the square around its radius, so the square's corners are kept free
        // as well.
        boxes.push_back(WorldBox("wheel", wheel.Position().XY(), {layout->wheelRadius, layout->wheelRadius}));
        const HintManager* hints = world->FindComponent<HintManager>(true);
        for (const SpriteRendererButton* button : {hints->_hint01SRButton, hints->_hint02SRButton, hints->_hint03SRButton}) {
            const engine::Transform& t = button->GetTransform();
            // The touch area is what must stay free, not the picture. Its size is in the button's
            // own units, so it is scaled to world units and halved: size 2 at scale 0.5 gives a
            // half extent of 0.5.
            const engine::Vec2 size = button->_collider->size;
            boxes.push_back(WorldBox("hint", t.Position().XY(), {size.x * t.LossyScale().x / 2, size.y * t.LossyScale().y / 2}));
        }
        return boxes;
    }

    // Gives one box for each of the first Counter() tiles, in the board's own order, which the
    // cell width check below relies on.
    std::vector<Box> Tiles(const GameLevel& level) const
    {
        std::vector<Box> tiles;
        const engine::Transform& parent = *layout->tiles;
        const float scale = parent.LossyScale().x;
        for (int i = 0; i < board->Counter(); ++i) {
            const PlaceManager& tile = *board->PlaceCharacters()[static_cast<std::size_t>(i)];
            // The target is used instead of the current position, so a tile still on its way is
            // measured where it will come to rest.
            const engine::Vec3 target = tile.TargetPosition();
            // Applies the parent's transform by hand, with its x scale for both axes, so it holds
            // for an even scale without rotation. A parent at (0, 1) with scale 0.5 puts target
            // (2, -4) at (1, -1).
            const engine::Vec2 centre{parent.Position().x + scale * target.x, parent.Position().y + scale * target.y};
            const float half = scale * tile.GetTransform().localScale.x / 2;
            tiles.push_back(WorldBox("level " + std::to_string(level.level), centre, {half, half}));
        }
        return tiles;
    }

    // Borrowed from the world in SetUp; they are good only as long as that world lives.
    BoardBuilder* board = nullptr;
    PuzzleLayout* layout = nullptr;
    engine::Camera* camera = nullptr;
};

// Two empty classes over one fixture, because screen sizes are given per suite name and the two
// suites run on different lists.
class ShippedBoards : public BoardLayout {};
class LargestBoards : public BoardLayout {};

TEST_P(ShippedBoards, EveryLevelFitsBetweenTheHeaderAndTheWheelControls)
{
    const std::vector<Box> controls = Controls();
    const float width = static_cast<float>(GetParam().width);
    int levels = 0;
    for (int section = 0; section < 7; ++section) {
        for (const GameLevel& level : DataHandler::GetLevels(section)) {
            // A level beyond the limits ends the test here, before it is laid out.
            ASSERT_TRUE(BoardLimits::Fits(level.X, level.Y)) << "level " << level.level;
            LayOut(level);
            ++levels;
            for (const Box& tile : Tiles(level)) {
                // The sides need a check of their own: no control box stands along the left and
                // right edges of the screen.
                EXPECT_GE(tile.left, 0) << tile.name;
                EXPECT_LE(tile.right, width) << tile.name;
                for (const Box& control : controls)
                    ASSERT_FALSE(Overlap(tile, control)) << tile.name << " overlaps " << control.name;
            }
        }
    }
    // Without levels the loops above would check nothing and pass, so the count proves that the
    // store was really read.
    EXPECT_GT(levels, 600);
}

// The largest boards the limits allow keep readable cells.
TEST_P(LargestBoards, KeepReadableCellsOnEveryScreenShape)
{
    // The smallest cell is given in reference pixels. On 540 x 960 both ratios are 0.5, so half of
    // kMinCellPixels is enough there.
    const float reference =
        engine::UiCanvas::ScaleFactor({1080, 1920}, engine::CanvasScaling::Fit, 0, GetParam().width, GetParam().height);
    for (const int gameType : {0, 1}) {
        GameLevel level;
        level.X = BoardLimits::kMaxColumns;
        level.Y = BoardLimits::kMaxRows;
        level.gameTypeIndex = gameType;
        // A letter in each cell leaves no gaps, so the outermost rows and columns have tiles to
        // measure.
        level.Map.assign(static_cast<std::size_t>(level.X * level.Y), "ا");
        LayOut(level);
        const std::vector<Box> tiles = Tiles(level);
        // Distance from one left edge to the next, so a gap between tiles counts as part of the
        // cell. It needs the first two tiles to be neighbours in a row, the second to the right of
        // the first.
        const float cell = (tiles[1].left - tiles[0].left);
        EXPECT_GE(cell, BoardLimits::kMinCellPixels * reference) << "game type " << gameType;
        for (const Box& tile : tiles)
            for (const Box& control : Controls())
                ASSERT_FALSE(Overlap(tile, control)) << "game type " << gameType << " overlaps " << control.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, ShippedBoards, testing::Values(Screen{1080, 1920}, Screen{1080, 2400}), ScreenName);
// 9:16, 9:20, 9:21, the desktop window and a landscape window.
INSTANTIATE_TEST_SUITE_P(Screens, LargestBoards,
                         testing::Values(Screen{1080, 1920}, Screen{1080, 2400}, Screen{1080, 2520}, Screen{540, 960},
                                         Screen{1280, 800}),
                         ScreenName);

} // namespace
