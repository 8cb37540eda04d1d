/*
 * Draws the puzzle board into an offscreen 1080 x 1920 target. The fixture makes the renderer,
 * fonts and generated sprites current before the puzzle scene is set up, and withdraws them at the
 * end. One test looks up the letter sprites; the other builds a small crossword, lets the tiles
 * arrive, traces a word by script and saves the picture while the word is still held. The
 * picture's pixels are not compared, only that it can be saved.
 */
#include "PuzzleSceneFixture.hpp"

#include "engine/draw/Graphics.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/script/ScriptRunner.hpp"
#include "engine/text/FontLibrary.hpp"
#include "engine/text/TextRenderer.hpp"
#include "engine/ui/DrawList.hpp"
#include "game/puzzle/BoardBuilder.hpp"
#include "game/puzzle/PlaceManager.hpp"
#include "game/puzzle/PuzzleArt.hpp"
#include "game/puzzle/TraceAction.hpp"
#include "game/puzzle/WheelController.hpp"

#include <cstdlib>

namespace {

// Level 1 of a crossword: کتاب across, with باد and تاب crossing it.
GameLevel LevelOne()
{
    GameLevel level;
    level.X = 4;
    level.Y = 4;
    level.gameTypeIndex = 0;
    level.Word = "کتابد";
    // Row by row, four cells each, with the leftmost first. Cells 3, 2, 1, 0 read کتاب, cells 0,
    // 4, 8 read باد downwards and cells 2, 6, 10 read تاب.
    level.Map = {"ب", "ا", "ت", "ک", "ا", "", "ا", "", "د", "", "ب", "", "", "", "", ""};
    return level;
}

class BoardRender : public PuzzleSceneFixture {
protected:
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::CreateOffscreen(1080, 1920);
    engine::FontLibrary fonts;
    std::unique_ptr<engine::TextRenderer> text;
    engine::SpriteLibrary sprites;
    engine::DrawList drawList;

    void SetUp() override
    {
        ASSERT_NE(renderer, nullptr);
        text = std::make_unique<engine::TextRenderer>(*renderer, fonts);
        PuzzleArt::Generate(*renderer, *text, sprites);
        engine::Graphics::SetCurrent({renderer.get(), &sprites, &fonts, text.get()});
        PuzzleSceneFixture::SetUp();
    }
    void TearDown() override
    {
        // The current graphics point at members of this fixture, so they are withdrawn before
        // those members are destroyed.
        engine::Graphics::SetCurrent({});
        PuzzleSceneFixture::TearDown();
    }
    void Draw()
    {
        renderer->Clear({40, 24, 16, 255});
        drawList.Draw(world);
    }
};

TEST_F(BoardRender, EveryLetterHasItsFourSprites)
{
    for (const std::string& letter : PuzzleArt::Letters())
        for (const char* prefix : {"c_", "s_", "se_", "p_"}) EXPECT_TRUE(sprites.Has(prefix + letter)) << prefix << letter;
}

TEST_F(BoardRender, LevelAfterTheSlideAndWhileTracing)
{
    const GameLevel level = LevelOne();
    scene.wheel->isPlaying = [] { return true; };
    scene.wheel->ManageInputCharacters(level.Word);
    scene.board->Build(level, {"باد"}, {});
    Seconds(2.5);
    for (const PlaceManager* tile : scene.board->PlaceCharacters()) {
        EXPECT_FALSE(tile->IsMoving());
        EXPECT_EQ(tile->GetTransform().localPosition, tile->TargetPosition());
    }
    ASSERT_TRUE(scene.wheel->AtRest());

    engine::ScriptRunner runner(world, {});
    TraceAction::Register(runner, [&] { return scene.wheel; });
    ASSERT_TRUE(runner.LoadText(R"([{"trace": "کتاب"}])"));
    for (int i = 0; i < 6; ++i) { // plan, move, press and three moves: the release is still queued
        runner.Tick();
        Frames(1);
    }
    // The runner is not ticked here, so the queued release never comes and the letters stay picked
    // for half a second of scene time.
    for (int i = 0; i < 30; ++i) { // let the picked letters pop and the backing grow, without input
        engine::Input::BeginFrame();
        world.Step(engine::Clock::FromSeconds(1.0 / 60.0));
    }
    EXPECT_EQ(scene.wheel->SelectedText(), "کتاب");
    Draw();
    const char* out = std::getenv("ZOLAN_BOARD_CHECK_PNG");
    EXPECT_TRUE(renderer->SavePng(out ? out : (std::string(testing::TempDir()) + "/board-check.png")));
}

} // namespace
