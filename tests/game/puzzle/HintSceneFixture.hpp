/*
 * Builds a playable puzzle half without the level flow: store, game manager, board, wheel and
 * hints, wired by Install in the order they depend on each other. The progress record here takes
 * the place of the manager's, shared by the hints and the board. Tests then act through the
 * helpers, which queue pointer events and step the world at sixty frames a second. Everything but
 * TearDown and Level relies on Install having run first.
 */
#pragma once

#include "tests/support/EconomyFixture.hpp"

#include "engine/anim/AnimatorControllerLibrary.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/core/Random.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"
#include "game/persistence/SaveLoadHandler.hpp"
#include "game/puzzle/BoardBuilder.hpp"
#include "game/puzzle/BoardWheelScene.hpp"
#include "game/puzzle/GameLevel.hpp"
#include "game/puzzle/HintButtons.hpp"
#include "game/puzzle/HintManager.hpp"
#include "game/puzzle/LetterManager.hpp"
#include "game/puzzle/PlaceManager.hpp"
#include "game/puzzle/ProgressData.hpp"
#include "game/puzzle/PuzzlePresentation.hpp"
#include "game/puzzle/SpriteRendererButton.hpp"
#include "game/puzzle/WheelController.hpp"
#include "game/shell/GameManager.hpp"

#include <array>
#include <cstdint>
#include <string>

// A puzzle half in play with the hints installed: the store, the game flow in the puzzle
// half, a laid-out eight-tile board (کتاب across, باد and تاب down) and its wheel.
class HintSceneFixture : public EconomyFixture {
protected:
    // The scene and the hints receive its address, so it is a member and lives as long as the
    // test.
    engine::AnimatorControllerLibrary controllers;
    BoardWheelScene scene;
    PuzzlePresentation presentation;
    Data progress;
    // These three point at components owned by the world and are null until Install.
    HintManager* hints = nullptr;
    CurrencyManager* store = nullptr;
    GameManager* game = nullptr;

    // counts: Star, Coin, Hint01, Hint02, Hint03, Money.
    void Install(std::array<std::uint32_t, 6> counts, int levelNumber = 2)
    {
        // A fixed seed makes the tiles picked by the hints the same on each run.
        engine::Random::Seed(7);
        // Input is shared by the whole process, so presses left from another test are cleared
        // first.
        engine::Input::Reset();
        engine::Camera::SetScreenSize(1080, 1920);
        controllers.LoadFolder(std::string(ZOLAN_TEST_CONTENT_DIR) + "/animations");
        controllers.LoadFolder(std::string(ZOLAN_TEST_CONTENT_DIR) + "/animations/puzzle");
        // Set before the hints are installed, because on level 1 their buttons are hidden; hence
        // the default of 2.
        SaveLoadHandler::SetLevelNumber(levelNumber);
        store = &AddStore(Currencies(counts));
        game = &world->CreateObject("GameManager").AddComponent<GameManager>();
        scene = BoardWheelScene::Build(*world, &controllers);
        engine::SceneObject& puzzle = *world->FindObject("GamePlay");
        presentation = InstallPresentation(*world, puzzle, scene);
        hints = &InstallHints(*world, puzzle, scene, HintPrices{30, 45, 80}, &controllers);
        hints->progress = &progress;
        scene.board->stars = &progress.Stars;
        scene.wheel->isPlaying = [] { return true; };
        scene.wheel->canClickButtons = [this] { return game->canClickButtons; };
        Frames(1);
        game->gameStatus = GameStatus::GamePlay;
        const GameLevel level = Level();
        scene.wheel->ManageInputCharacters(level.Word);
        // The empty lists start the board with nothing found, so its eight tiles are hidden.
        scene.board->Build(level, {}, {});
        // Gives tiles and letters time to reach their places, so that ScreenOf finds them where a
        // press should land.
        Seconds(2.5);
    }
    void TearDown() override
    {
        engine::Input::Reset();
        EconomyFixture::TearDown();
    }

    static GameLevel Level()
    {
        GameLevel level;
        level.X = 4;
        level.Y = 4;
        level.gameTypeIndex = 0;
        level.Word = "کتابد";
        // Four rows of four cells, from left to right. Persian reads from the right, so the first
        // row ب ا ت ک is کتاب. The first column gives باد and the third تاب, and shared letters
        // leave eight filled cells.
        level.Map = {"ب", "ا", "ت", "ک", "ا", "", "ا", "", "د", "", "ب", "", "", "", "", ""};
        return level;
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            // Opens the input frame before the step, so queued events are seen by that step.
            engine::Input::BeginFrame();
            world->Step(engine::Clock::FromSeconds(1.0 / 60.0));
        }
    }
    // Adding a half rounds to the nearest frame, so 0.3 s gives 18 frames even if the product
    // falls just short.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    engine::Vec2 ScreenOf(const engine::SceneObject& object) const
    {
        return scene.camera->WorldToScreen(object.GetTransform().Position().XY());
    }
    // A press, one frame held, and a release at the same point.
    void Tap(engine::Vec2 screen)
    {
        engine::Input::QueuePointerDown(screen);
        Frames(1);
        engine::Input::QueuePointerUp(screen);
        Frames(1);
    }
    std::uint32_t Count(SpecialData::CurrencyName currency)
    {
        return store->CountCurrency(CurrencyManager::CurrencyName(currency));
    }
    // Looks at the first Counter() tiles only; each shown one adds 1.
    int Shown() const
    {
        int shown = 0;
        for (int i = 0; i < scene.board->Counter(); ++i)
            shown += scene.board->PlaceCharacters()[static_cast<std::size_t>(i)]->IsShow();
        return shown;
    }
    // Reveals hidden tiles, as found words would, until only `left` are hidden.
    void LeaveHidden(std::size_t left)
    {
        // The loop ends because RemoveFromHints shortens the list. Nothing is paid or recorded in
        // progress, so the counts in a test come from the hint alone.
        while (scene.board->hintPlaceCharacters.size() > left) {
            PlaceManager* tile = scene.board->hintPlaceCharacters.front();
            tile->Show();
            scene.board->RemoveFromHints(*tile);
        }
    }
};
