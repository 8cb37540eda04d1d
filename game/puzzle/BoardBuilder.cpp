/*
 * Turns a level's map into pooled tiles and groups them into words that can be revealed later. The
 * layout runs as one routine: it locks the buttons, deals the tiles row by row while noting which
 * tile number sits in each cell, cuts the words through that table, restores found words and
 * hints, then unlocks the buttons. Word groups and the hint list point at tiles in the shared
 * pool, so a board reuses the tiles of the one before.
 */
#include "game/puzzle/BoardBuilder.hpp"

#include "engine/scene/SceneObject.hpp"
#include "engine/text/Utf8.hpp"
#include "game/common/Yielding.hpp"
#include "game/puzzle/BoardWords.hpp"
#include "game/puzzle/PlaceManager.hpp"
#include "game/puzzle/WheelController.hpp"
#include "game/services/Utility.hpp"

#include <algorithm>

namespace {

// Both letters take two bytes in UTF-8, so the text keeps its length and the search can go on two
// bytes further. Words are cut with the same replacement, which keeps tile letters and group texts
// alike.
std::string PersianYeh(std::string text)
{
    for (std::size_t at = text.find("\xD9\x8A"); at != std::string::npos; at = text.find("\xD9\x8A", at + 2))
        text.replace(at, 2, "\xDB\x8C");
    return text;
}

// Row levels space their rows a little apart.
float RowSpacing(const GameLevel& level)
{
    return level.gameTypeIndex != 0 ? 1.1f : 1.0f;
}

// The first character of a cell, as UTF-8.
std::string FirstCharacter(const std::string& text)
{
    // Decoded first because a Persian letter takes more than one byte; cutting the bytes directly
    // would split it.
    const std::u32string decoded = engine::DecodeUtf8(text);
    return decoded.empty() ? std::string() : engine::EncodeUtf8(decoded.substr(0, 1));
}

} // namespace

engine::RoutineHandle BoardBuilder::Build(const GameLevel& level, std::vector<std::string> findedAnswers, std::vector<int> hints)
{
    return StartRoutine(ManagePlaceCharacter(level, std::move(findedAnswers), std::move(hints)));
}

// Takes its arguments by value, because the routine goes on after Build has returned.
engine::Routine BoardBuilder::ManagePlaceCharacter(GameLevel level, std::vector<std::string> findedAnswers,
                                                   std::vector<int> hints)
{
    // At least one column, since the cell size is a division by X.
    const int X = std::max(level.X, 1), Y = std::max(level.Y, 0);
    _counter = 0;
    _charactersSize = _width / static_cast<float>(X);
    // A short map reads as empty cells rather than breaking the grid.
    std::vector<std::string> cells = level.Map;
    cells.resize(static_cast<std::size_t>(X) * static_cast<std::size_t>(Y));
    const auto grid = Utility::Make2DArray(cells, Y, X);
    // -1 marks a cell without a tile; CutGroups leaves such a cell out of its word.
    auto tileNumbers = Utility::Make2DArray(std::vector<int>(cells.size(), -1), Y, X);

    if (setCanClickButtons) setCanClickButtons(false);
    hintPlaceCharacters.clear();
    ChangeCharactersSpeed(X);
    const float h = RowSpacing(level);
    const float s = _charactersSize;
    // Set before the hook runs, so that CurrentExtent already describes the new board.
    _extent = BoardExtent(level);
    if (fitBoard) fitBoard();

    for (int r = 0; r < Y; ++r) {
        for (int c = 0; c < X; ++c) {
            const std::string cell = PersianYeh(grid[r][c]);
            // Empty cells use up no number: a row of letter, empty, letter gets tiles 0 and 1.
            if (cell.empty()) continue;
            PlaceManager& tile = TileNumber(_counter);
            tile.Object().SetName(std::to_string(r) + "|" + std::to_string(c) + cell);
            tile.stars = stars;
            tile.onPicked = onTilePicked;
            // Born gets the cell's centre. With four columns s is 3.2 / 4 = 0.8, so the first tile
            // lies at -1.75 + 0.4 = -1.35 across and 3.3 - 0.4 = 2.9 up. At spacing 1.1 the next
            // row is 0.88 lower.
            tile.Born(s * c - _startX + s * 0.5f, _startY - s * 0.5f - h * (s * r), s * 0.87f, FirstCharacter(cell), r * X + c,
                      _charactersSpeed);
            hintPlaceCharacters.push_back(&tile);
            co_await Yielding::Get(0.1f);
            tileNumbers[r][c] = _counter;
            ++_counter;
        }
        // Tiles of an earlier, larger board leave.
        for (std::size_t i = static_cast<std::size_t>(_counter); i < _placeCharacters.size(); ++i) _placeCharacters[i]->GoHide();
    }

    co_await Yielding::Get(0.01f);
    if (wheel) wheel->ManageInputButtons(true);

    // Must follow the dealing loop, which fills the table, and precede the restore, which searches
    // the new groups.
    CutGroups(level, tileNumbers);

    // The loop does not stop at a match, so a word that stands twice on the board is restored in
    // both places.
    for (auto it = _groupPlace.rbegin(); it != _groupPlace.rend(); ++it)
        if (std::find(findedAnswers.begin(), findedAnswers.end(), (*it)->text) != findedAnswers.end())
            StartRoutine(RunShowLast(*it, *this));
    for (const int number : hints) {
        // Skips numbers outside the pool. A tile no longer in the hint list is skipped below, as
        // when a number is given twice.
        if (number < 0 || number >= static_cast<int>(_placeCharacters.size())) continue;
        PlaceManager* tile = _placeCharacters[static_cast<std::size_t>(number)];
        auto at = std::find(hintPlaceCharacters.begin(), hintPlaceCharacters.end(), tile);
        if (at == hintPlaceCharacters.end()) continue;
        tile->ShowHint(false);
        hintPlaceCharacters.erase(at);
    }

    if (setCanClickButtons) setCanClickButtons(true);
}

void BoardBuilder::CutGroups(const GameLevel& level, const std::vector<std::vector<int>>& tileNumbers)
{
    _groupPlace.clear();
    const int X = std::max(level.X, 1);
    for (const BoardWord& word : CutBoardWords(level.Map, X, level.Y, level.Gameplay())) {
        auto group = std::make_shared<GroupPlace>();
        group->text = word.text;
        // A cell index splits back into row and column: with five columns, cell 7 is row 1, column
        // 2. Tiles keep the word's reading order.
        for (const int cell : word.cells)
            if (const int number = tileNumbers[cell / X][cell % X]; number >= 0)
                group->places.push_back(_placeCharacters[static_cast<std::size_t>(number)]);
        _groupPlace.push_back(std::move(group));
    }
}

void BoardBuilder::ShowGroupPlace(const std::string& text)
{
    for (auto it = _groupPlace.rbegin(); it != _groupPlace.rend(); ++it)
        if ((*it)->text == text) StartRoutine(RunShow(*it, *this));
}

void BoardBuilder::ShowGroupPlaceAgain(const std::string& text)
{
    for (auto it = _groupPlace.rbegin(); it != _groupPlace.rend(); ++it)
        if ((*it)->text == text) StartRoutine(RunShowAgain(*it));
}

BoardBuilder::Extent BoardBuilder::BoardExtent(const GameLevel& level) const
{
    const int X = std::max(level.X, 1), Y = std::max(level.Y, 1);
    const float s = _width / static_cast<float>(X);
    // Each row but one adds the spaced pitch, and one adds a bare cell: three rows of 0.8 at
    // spacing 1.1 are 0.8 * (2.2 + 1) = 2.56 high.
    return {-_startX, _startY, _width, s * (RowSpacing(level) * static_cast<float>(Y - 1) + 1)};
}

void BoardBuilder::ChangeCharactersSpeed(int columns)
{
    _charactersSpeed = SlideFactor(columns);
}

float BoardBuilder::SlideFactor(int columns)
{
    if (columns < 4) return 20;
    if (columns == 4) return 30;
    if (columns == 5) return 40;
    return 80;
}

void BoardBuilder::Fly(Flight flight)
{
    if (launchFlight) {
        launchFlight(std::move(flight));
        return;
    }
    // Without a launcher the arrival callback runs before Fly returns, so callers must be ready
    // for it at once.
    if (flight.onArrive) flight.onArrive();
}

void BoardBuilder::RemoveFromHints(const PlaceManager& tile)
{
    std::erase(hintPlaceCharacters, &tile);
}

// Numbers must be asked for in rising order: a new tile goes to the end of the pool, which is its
// own number only when that equals the pool's size.
PlaceManager& BoardBuilder::TileNumber(int number)
{
    if (number < static_cast<int>(_placeCharacters.size())) return *_placeCharacters[static_cast<std::size_t>(number)];
    PlaceManager& tile = makeTile(_placeCharacterControllerParent ? *_placeCharacterControllerParent : Object());
    _placeCharacters.push_back(&tile);
    return tile;
}

// The group is held by the routine, so a new board may replace the list meanwhile.
engine::Routine BoardBuilder::RunShow(std::shared_ptr<GroupPlace> group, BoardBuilder& board)
{
    co_await group->Show(board);
}
engine::Routine BoardBuilder::RunShowAgain(std::shared_ptr<GroupPlace> group)
{
    co_await group->ShowAgain();
}
engine::Routine BoardBuilder::RunShowLast(std::shared_ptr<GroupPlace> group, BoardBuilder& board)
{
    co_await group->ShowLast(board);
}
