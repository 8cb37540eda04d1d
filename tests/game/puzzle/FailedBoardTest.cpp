#include "tests/game/puzzle/JudgeSceneFixture.hpp"

#include "game/persistence/SaveLoadHandler.hpp"
#include "game/puzzle/GamePlayManager.hpp"

#include <gtest/gtest.h>

using FailedBoard = JudgeSceneFixture;

// A board that holds no word (its building failed, or the row was empty) has nothing
// left to find, but that is not a win: no end, no pay.
TEST_F(FailedBoard, ABoardWithNoWordIsNeverCountedAsWon)
{
    GameLevel empty = CrossingLevel(0, 0);
    empty.Map.assign(empty.Map.size(), "");
    Ship({empty});
    StartScene();
    GameManager::Instance()->LoadGamePlayButton();
    Seconds(1.5); // the curtain
    wheel = world->FindComponent<WheelController>();
    board = world->FindComponent<BoardBuilder>();
    ASSERT_TRUE(wheel && board);
    for (int i = 0; i < 600 && !(wheel->AtRest() && GameManager::Instance()->canClickButtons); ++i) Frames(1);
    ASSERT_TRUE(board->Groups().empty());

    Trace("بام");
    Trace("مرد");
    Seconds(4);
    EXPECT_FALSE(GamePlayManager::Instance()->IsLevelEnd());
    EXPECT_FALSE(SaveLoadHandler::GetBool("IsLevelEnded", true));
    EXPECT_EQ(SaveLoadHandler::GetLevelNumber(), 1);
}
