/*
 * Starts a puzzle at a given level of the shipped content and checks which seasonal decoration is
 * active and what colour the sky takes. The test runs once per SeasonCase: it looks the level up,
 * saves its position as the current one, starts the puzzle and reads the scene objects after 90
 * frames.
 */
#include "tests/support/ShippedSceneFixture.hpp"

#include "game/persistence/SaveLoadHandler.hpp"
#include "game/puzzle/DataHandler.hpp"
#include "game/puzzle/JudgementScene.hpp"
#include "game/scenes/MainScene.hpp"
#include "game/shell/GameManager.hpp"
#include "game/ui/SceneValues.hpp"

#include "engine/anim/AnimatorControllerLibrary.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/draw/SpriteDrawer.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct SeasonCase {
    int level;
    const char* shown;
    engine::Color sky;
};

// The shipped seasons dress the puzzle's backdrop by the level in play.
class SeasonBackdrop : public ShippedSceneFixture, public testing::WithParamInterface<SeasonCase> {};

TEST_P(SeasonBackdrop, TheLevelInPlayPicksItsSeason)
{
    BuildMainScene();
    // The game resumes by section and level index, not by level number, so the number has to be
    // searched for. The break leaves just the inner loop; placed ends the outer one.
    bool placed = false;
    for (int section = 0; section < 7 && !placed; ++section)
        for (const GameLevel& level : DataHandler::GetLevels(section))
            if (level.level == GetParam().level) {
                SaveLoadHandler::SetSectionIndex(level.sectionIndex);
                SaveLoadHandler::SetLevelIndex(level.levelIndex);
                placed = true;
                break;
            }
    ASSERT_TRUE(placed) << "no shipped level " << GetParam().level;
    StartPuzzle();
    Frames(90);

    // All three decorations are checked, so one left on from another season fails too.
    for (const char* decoration : {"Leaves", "Snow", "Blossoms"})
        EXPECT_EQ(world->FindObject("GamePlay")->Find(decoration)->ActiveSelf(), std::string(decoration) == GetParam().shown)
            << decoration;
    const auto* sky = world->FindObject("Sky")->GetComponent<engine::SpriteDrawer>();
    EXPECT_EQ(sky->color, GetParam().sky);
}

// The decoration's name becomes the suffix of the test's name, so it must be unique among the
// cases and free of spaces.
INSTANTIATE_TEST_SUITE_P(Seasons, SeasonBackdrop,
                         testing::Values(SeasonCase{4, "Leaves", {0xFF, 0xE2, 0xB8, 255}},
                                         SeasonCase{40, "Snow", {0xDC, 0xEB, 0xFA, 255}},
                                         SeasonCase{100, "Blossoms", {0xCD, 0xEF, 0xFF, 255}}),
                         [](const auto& info) { return std::string(info.param.shown); });

} // namespace
