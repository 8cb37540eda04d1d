/*
 * Puts a playable crossword scene under a test's control: a small shipped store, the built world,
 * and helpers that step it frame by frame and feed it pointer input. A test calls StartScene and
 * then EnterPuzzle; the second fills wheel and board, which Trace, Group and BoardReady read. All
 * the helpers advance the world through Frames, so a run is governed by frame counts and a fixed
 * random seed, not by the wall clock.
 */
#pragma once

#include "tests/game/puzzle/LevelStoreFixture.hpp"

#include "game/currency/CurrencyManager.hpp"
#include "game/persistence/SaveLoadHandler.hpp"
#include "game/puzzle/BoardBuilder.hpp"
#include "game/puzzle/EndLevelPanel.hpp"
#include "game/puzzle/ExtraWordsJar.hpp"
#include "game/puzzle/ExtraWordsPanel.hpp"
#include "game/puzzle/JudgementScene.hpp"
#include "game/puzzle/PlaceManager.hpp"
#include "game/puzzle/TraceAction.hpp"
#include "game/puzzle/WheelController.hpp"
#include "game/puzzle/WordJudge.hpp"
#include "game/scenes/MainScene.hpp"
#include "game/shell/GameManager.hpp"
#include "game/ui/Message.hpp"
#include "game/ui/SceneValues.hpp"
#include "game/ui/ShowMessagesManager.hpp"

#include "engine/anim/AnimatorControllerLibrary.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/core/Random.hpp"
#include "engine/input/Input.hpp"

#include <filesystem>
#include <string>
#include <vector>

// The main scene with the judgement installed, on a level store holding one crossword
// level, stepped at 60 frames a second. The board (five columns, three rows):
//
//     row 0:  م ا ب . .     "بام" across, read from the right
//     row 1:  . . ا م د     "دما" across
//     row 2:  م ا ر . .     "رام" across
//
// Column 2 reads "بار" downwards: its three letters all belong to the across words.
class JudgeSceneFixture : public LevelStoreFixture {
protected:
    using CurrencyManager = ZelvoTool::Currency::CurrencyManager;

    static GameLevel CrossingLevel(int section, int levelIndex)
    {
        GameLevel level;
        // Numbers count from 1 inside a section: section 0, index 2 gives 3, and section 4, index
        // 0 gives 401.
        level.level = section * 100 + levelIndex + 1;
        level.sectionIndex = section;
        level.levelIndex = levelIndex;
        level.gameTypeIndex = 0;
        level.X = 5;
        level.Y = 3;
        level.Word = "بامرد";
        // BoardReady expects one group for each of these four words, so a change in their number
        // must be matched there.
        level.ValidWords = "بام|دما|رام|بار";
        // Row by row, X cells to a row: row 1, column 2 is index 1 * 5 + 2 = 7, the middle letter
        // of the downward word. Map and Stars both hold X * Y = 15 entries.
        level.Map = {"م", "ا", "ب", "", "", "", "", "ا", "م", "د", "م", "ا", "ر", "", ""};
        level.ExtraWords = {"مرد", "دام", "برد", "ابر"};
        level.Stars = std::vector<bool>(15, false);
        return level;
    }

    void SetUp() override
    {
        LevelStoreFixture::SetUp();
        // The random generator, input and screen size are static state shared by the whole
        // process, so they are set to known values before anything is built.
        engine::Random::Seed(11);
        engine::Input::Reset();
        engine::Camera::SetScreenSize(1080, 1920);
        std::vector<GameLevel> levels;
        // Three opening levels plus one in each of sections 1 to 6, so play can go on past the
        // opening section.
        for (int i = 0; i < 3; ++i) levels.push_back(CrossingLevel(0, i));
        for (int s = 1; s <= 6; ++s) levels.push_back(CrossingLevel(s, 0));
        Ship(levels);
        std::filesystem::create_directories(contentFolder / "scenes");
        // copy_file without options fails when the target exists, so this relies on a content
        // folder that has no judgement.json yet.
        std::filesystem::copy_file(std::filesystem::path(ZOLAN_SOURCE_DIR) / "content/scenes/judgement.json",
                                   contentFolder / "scenes/judgement.json");
    }

    void TearDown() override
    {
        engine::Input::Reset();
        LevelStoreFixture::TearDown();
    }

    // The main scene, then the puzzle half with its level laid out.
    void StartScene()
    {
        const std::string source = ZOLAN_SOURCE_DIR;
        animations.LoadFolder(std::string(ZOLAN_TEST_CONTENT_DIR) + "/animations");
        animations.LoadFolder(std::string(ZOLAN_TEST_CONTENT_DIR) + "/animations/puzzle");
        world = std::make_unique<engine::World>();
        MainScene::Build(*world, SceneValues::Load(source + "/content/scenes/main.json"), &animations);
        parts = JudgementScene::Install(*world, &animations);
        Frames(2);
    }

    void EnterPuzzle()
    {
        GameManager::Instance()->LoadGamePlayButton();
        // 1.5 s is 90 frames. The components are looked up only afterwards, so a second call in
        // the same test picks up the current ones.
        Seconds(1.5); // the curtain, then an earlier board leaves
        wheel = world->FindComponent<WheelController>();
        board = world->FindComponent<BoardBuilder>();
        ASSERT_NE(wheel, nullptr);
        // Waits at most 600 frames, ten seconds of game time, so a board that never settles fails
        // the assertion below instead of hanging the test.
        for (int i = 0; i < 600 && !(wheel->AtRest() && GameManager::Instance()->canClickButtons && BoardReady()); ++i) Frames(1);
        ASSERT_TRUE(BoardReady());
    }

    bool BoardReady() const { return board && board->Groups().size() == 4; }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            engine::Input::BeginFrame();
            world->Step(engine::Clock::FromSeconds(1.0 / 60.0));
        }
    }
    // Adding 0.5 before the cast rounds to the nearest frame: 1.5 s gives 90.5, cut to 90 frames.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    // Drags over the wheel letters of word and lets go, one pointer event a frame.
    void Trace(const std::string& word)
    {
        // Needs the wheel found by EnterPuzzle. A word that cannot be planned ends only this
        // helper with a failure; the calling test runs on.
        std::vector<engine::Vec2> points;
        const auto error = TraceAction::PlanTrace(*wheel, word, points);
        ASSERT_FALSE(error.has_value()) << *error;
        const engine::Camera& camera = *wheel->camera;
        // The pointer gets a frame over the first letter before it is pressed. A path of three
        // points takes five frames: move, press, two moves, release.
        engine::Input::QueuePointerMove(camera.WorldToScreen(points.front()));
        Frames(1);
        engine::Input::QueuePointerDown(camera.WorldToScreen(points.front()));
        Frames(1);
        for (std::size_t i = 1; i < points.size(); ++i) {
            engine::Input::QueuePointerMove(camera.WorldToScreen(points[i]));
            Frames(1);
        }
        engine::Input::QueuePointerUp(camera.WorldToScreen(points.back()));
        Frames(1);
    }

    const GroupPlace* Group(const std::string& text) const
    {
        // The board keeps ownership of the group returned; the result is null when no group has
        // exactly this text.
        for (const auto& group : board->Groups())
            if (group->text == text) return group.get();
        return nullptr;
    }

    std::vector<std::string> ToastTexts() const
    {
        std::vector<std::string> texts;
        // Messages whose show animation flag is off are left out, and without a message manager
        // the list is empty.
        if (auto* toasts = ShowMessagesManager::Instance())
            for (const Message* message : toasts->Messages())
                if (message->isShowAnimation) texts.push_back(message->Text());
        return texts;
    }

    static std::uint32_t Count(SpecialData::CurrencyName currency)
    {
        return CurrencyManager::Instance()->CountCurrency(currency);
    }

    // The scene is given a pointer to this library, so it must outlive the world; the base
    // TearDown resets the world before the fixture's members are destroyed.
    engine::AnimatorControllerLibrary animations;
    JudgementScene parts;
    // Owned by the world: null until EnterPuzzle, and not to be used once the world is reset.
    WheelController* wheel = nullptr;
    BoardBuilder* board = nullptr;
};
