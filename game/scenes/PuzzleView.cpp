/*
 * Passes the level flow's requests on to the board, the wheel and the number text, and quietly
 * skips a request whose target was not set.
 */
#include "game/scenes/PuzzleView.hpp"

#include "game/puzzle/BoardBuilder.hpp"
#include "game/puzzle/LargeText.hpp"
#include "game/puzzle/PlaceManager.hpp"
#include "game/puzzle/ProgressData.hpp"
#include "game/puzzle/WheelController.hpp"

#include "engine/scene/SceneObject.hpp"
#include "engine/ui/TextBox.hpp"

void PuzzleView::ShowLevelNumber(int levelNumber)
{
    if (!levelNumberText) return;
    std::string text = levelNumberFormat;
    // Replaces the first "{0}" and no other: "Level {0}" with 12 gives "Level 12", and a format
    // without it is shown as it stands.
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(levelNumber));
    levelNumberText->text = text;
}

bool PuzzleView::SendBoardAway()
{
    // False means there were no tiles to send off. True means tiles exist, even if all were
    // inactive and none was told to hide.
    if (!board || board->PlaceCharacters().empty()) return false;
    for (PlaceManager* tile : board->PlaceCharacters())
        if (tile->Object().ActiveSelf()) tile->GoHide();
    return true;
}

void PuzzleView::BuildBoard(const GameLevel& level, Data& progress)
{
    if (!board) return;
    // The board keeps a pointer into progress, so progress must outlive the board's use of it.
    board->stars = &progress.Stars;
    if (board->_placeCharacterControllerParent) board->_placeCharacterControllerParent->SetActive(true);
    board->Build(level, progress.findedAnswers, progress.hints);
}

void PuzzleView::SetUpWheel(std::string_view word)
{
    if (!wheel) return;
    wheel->ManageInputCharacters(std::string(word));
    LargeText::Apply(*wheel);
}
