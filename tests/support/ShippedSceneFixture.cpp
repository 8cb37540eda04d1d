/*
 * Installs a copy of the shipped content in the test's own folder, builds the main scene from it
 * and steps it frame by frame. SetUp prepares the content and animations, BuildMainScene makes the
 * world, and StartPuzzle, which needs that world, plays on to the puzzle.
 */
#include "tests/support/ShippedSceneFixture.hpp"

#include "game/puzzle/DataHandler.hpp"
#include "game/puzzle/JudgementScene.hpp"
#include "game/scenes/MainScene.hpp"
#include "game/shell/GameManager.hpp"
#include "game/story/DialoguesManager.hpp"
#include "game/ui/SceneValues.hpp"

#include "engine/camera/Camera.hpp"
#include "engine/input/Input.hpp"

#include <filesystem>

void ShippedSceneFixture::SetUp()
{
    // Must come first: it sets up contentFolder, the target of the copy.
    PersistenceFixture::SetUp();
    engine::Input::Reset();
    engine::Camera::SetScreenSize(1080, 1920);
    std::filesystem::copy(ZOLAN_TEST_CONTENT_DIR, contentFolder,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    animations.LoadFolder(contentFolder / "animations");
    animations.LoadFolder(contentFolder / "animations" / "puzzle");
}

void ShippedSceneFixture::TearDown()
{
    // The world goes before the base class closes the stores, as its components may still use
    // them. The input and screen size are shared by the whole program and would otherwise carry
    // over into the next test.
    world.reset();
    DataHandler::UseFolderInPlace({});
    engine::Input::Reset();
    engine::Camera::SetScreenSize(1080, 1920);
    PersistenceFixture::TearDown();
}

void ShippedSceneFixture::BuildMainScene()
{
    world = std::make_unique<engine::World>();
    MainScene::Build(*world, SceneValues::Load(contentFolder / "scenes" / "main.json"), &animations);
    JudgementScene::Install(*world, &animations);
    Frames(2);
}

void ShippedSceneFixture::Frames(int count)
{
    for (int i = 0; i < count; ++i) {
        // Queued input is sampled before the step, so the components see it in this frame.
        engine::Input::BeginFrame();
        world->Step(engine::Clock::FromSeconds(1.0 / 60.0));
    }
}

void ShippedSceneFixture::StartPuzzle()
{
    GameManager& game = *GameManager::Instance();
    // At most 3600 frames, a minute of game time. Dialogues can start one after another, so the
    // skip is tried on each pass.
    for (int frame = 0; frame < 60 * 60 && !game.CanLoadGamePlay(); ++frame) {
        if (auto* dialogues = DialoguesManager::Instance(); dialogues && dialogues->IsRunning()) dialogues->SkipAllDialogues();
        Frames(1);
    }
    // A failed assertion leaves this method alone; the calling test goes on.
    ASSERT_TRUE(game.CanLoadGamePlay()) << "the story never gave the house back";
    game.LoadGamePlayButton();
}
