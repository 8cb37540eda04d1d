#include "PuzzleSceneFixture.hpp"

#include "engine/draw/SpriteDrawer.hpp"
#include "game/puzzle/BoardBuilder.hpp"
#include "game/puzzle/PlaceManager.hpp"

#include <algorithm>
#include <cmath>

namespace {

const std::string B = "ب", A = "ا", R = "ر", D = "د", N = "ن", M = "م";

GameLevel Level(int x, int y, int type, std::vector<std::string> map)
{
    GameLevel level;
    level.X = x;
    level.Y = y;
    level.gameTypeIndex = type;
    level.Map = std::move(map);
    return level;
}

GameLevel FullLevel(int x, int y)
{
    return Level(x, y, 1, std::vector<std::string>(static_cast<std::size_t>(x * y), B));
}

class Board : public PuzzleSceneFixture {
protected:
    BoardBuilder& board() { return *scene.board; }
    void BuildAndSettle(const GameLevel& level, std::vector<std::string> found = {}, std::vector<int> hints = {})
    {
        board().Build(level, std::move(found), std::move(hints));
        Seconds(0.1 * level.X * level.Y + 1.0);
    }
    std::vector<std::string> GroupTexts()
    {
        std::vector<std::string> texts;
        for (const auto& g : board().Groups()) texts.push_back(g->text);
        return texts;
    }
};

TEST(BoardLayout, SlideFactorByColumns)
{
    const std::pair<int, float> cases[] = {{2, 20}, {3, 20}, {4, 30}, {5, 40}, {6, 80}, {9, 80}};
    for (const auto& [columns, factor] : cases) EXPECT_EQ(BoardBuilder::SlideFactor(columns), factor) << columns;
}

TEST_F(Board, FiveColumnsUseCellTileScaleAndSlideFactor)
{
    BuildAndSettle(FullLevel(5, 2));
    EXPECT_FLOAT_EQ(board().CharactersSize(), 0.64f);
    EXPECT_FLOAT_EQ(board().CharactersSpeed(), 40.0f);
    ASSERT_EQ(board().PlaceCharacters().size(), 10u);
    const PlaceManager& first = *board().PlaceCharacters()[0];
    EXPECT_NEAR(first.GetTransform().localScale.x, 0.5568f, 1e-5f);
    // Every tile has slid into its cell: x = s*c - 1.75 + s/2, y = 3.3 - s/2 - 1.1*s*r (a row level).
    const PlaceManager& last = *board().PlaceCharacters()[9];
    EXPECT_FALSE(last.IsMoving());
    EXPECT_NEAR(last.GetTransform().localPosition.x, 0.64f * 4 - 1.75f + 0.32f, 1e-4f);
    EXPECT_NEAR(last.GetTransform().localPosition.y, 3.3f - 0.32f - 1.1f * 0.64f, 1e-4f);
    EXPECT_EQ(last.Object().Name(), "1|4" + B);
    EXPECT_EQ(last.Index(), 9);
}

TEST_F(Board, WordsAcrossReadRightToLeftAndDownOnlyOnCrosswords)
{
    // Row 0: ب ا ر across (reads ر ا ب from the right); column 0: ب د ن down; row 2 holds a
    // two-letter run ن م, which is no word.
    const std::vector<std::string> map = {B, A, R, D, "", "", N, M, ""};
    BuildAndSettle(Level(3, 3, 0, map));
    EXPECT_EQ(GroupTexts(), (std::vector<std::string>{R + A + B, B + D + N}));
    const auto& across = *board().Groups()[0];
    ASSERT_EQ(across.places.size(), 3u);
    EXPECT_EQ(across.places[0]->Index(), 2); // first letter first: the rightmost cell
    EXPECT_EQ(across.places[2]->Index(), 0);

    BuildAndSettle(Level(3, 3, 1, map));
    EXPECT_EQ(GroupTexts(), (std::vector<std::string>{R + A + B}));
}

TEST_F(Board, RowLevelsSpaceRowsByOneAndATenthCells)
{
    BuildAndSettle(Level(3, 2, 1, {B, A, R, D, A, N}));
    const auto& tiles = board().PlaceCharacters();
    const float s = 3.2f / 3;
    EXPECT_NEAR(tiles[0]->GetTransform().localPosition.y - tiles[3]->GetTransform().localPosition.y, 1.1f * s, 1e-4f);
    BuildAndSettle(Level(3, 2, 0, {B, A, R, D, A, N}));
    EXPECT_NEAR(tiles[0]->GetTransform().localPosition.y - tiles[3]->GetTransform().localPosition.y, s, 1e-4f);
}

TEST_F(Board, SmallerBoardSendsExtraTilesAwayAndTheySwitchOff)
{
    BuildAndSettle(FullLevel(6, 5));
    const auto& tiles = board().PlaceCharacters();
    ASSERT_EQ(tiles.size(), 30u);
    std::vector<engine::Vec3> cells;
    for (const PlaceManager* tile : tiles) cells.push_back(tile->GetTransform().localPosition);

    board().Build(FullLevel(5, 4), {}, {});
    Seconds(0.25); // inside the first row: nothing has left yet
    for (int i = 20; i < 30; ++i) EXPECT_TRUE(tiles[i]->Object().ActiveSelf()) << i;
    Seconds(3);
    EXPECT_EQ(tiles.size(), 30u); // reused, none made
    for (int i = 0; i < 30; ++i) EXPECT_EQ(tiles[i]->Object().ActiveSelf(), i < 20) << i;
    // They left by steps of 5 units to the right, the left or up (one step a row).
    for (int i = 20; i < 30; ++i) {
        const engine::Vec3 moved = tiles[i]->GetTransform().localPosition - cells[i];
        // A whole number of steps, up to rounding either way (fmod of 4.9999 is not near 0).
        const float steps = (std::abs(moved.x) + std::abs(moved.y)) / 5.0f;
        EXPECT_NEAR(steps, std::round(steps), 2e-4f) << i;
    }
    EXPECT_EQ(board().hintPlaceCharacters.size(), 20u);
}

TEST_F(Board, ResumeShowsFoundWordsAndHintedTiles)
{
    std::vector<bool> stars(9, true);
    board().stars = &stars;
    const std::vector<std::string> map = {B, A, R, D, "", "", N, M, ""};
    // Tile numbers: 0 ب, 1 ا, 2 ر, 3 د, 4 ن, 5 م. Found: ر ا ب; hinted: tile 5 and tile 1 (already shown).
    BuildAndSettle(Level(3, 3, 0, map), {R + A + B}, {5, 1});
    const auto& tiles = board().PlaceCharacters();
    for (int i : {0, 1, 2, 5}) EXPECT_TRUE(tiles[i]->IsShow()) << i;
    for (int i : {3, 4}) EXPECT_FALSE(tiles[i]->IsShow()) << i;
    EXPECT_TRUE(board().Groups()[0]->show);
    EXPECT_FALSE(board().Groups()[1]->show);
    EXPECT_EQ(board().hintPlaceCharacters, (std::vector<PlaceManager*>{tiles[3], tiles[4]}));
    EXPECT_EQ(tiles[5]->letterRenderer->spriteName, "p_" + M);
    // Revealed tiles clear their coin flags by cell index (ن م sit in cells 6 and 7).
    EXPECT_EQ(stars, (std::vector<bool>{false, false, false, true, true, true, true, false, true}));
}

TEST_F(Board, FoundWordFliesInAndReportsWhenFilled)
{
    int filled = 0, ended = 0;
    std::vector<BoardBuilder::Flight> flights;
    board().launchFlight = [&](BoardBuilder::Flight f) { flights.push_back(std::move(f)); };
    board().checkShowWord = [&] { ++filled; };
    board().checkEndGame = [&] { ++ended; };
    BuildAndSettle(Level(3, 1, 1, {B, A, R}));
    board().ShowGroupPlace(R + A + B);
    Seconds(1);
    ASSERT_EQ(flights.size(), 3u);
    EXPECT_EQ(flights[0].spriteName, "p_" + R);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(board().hintPlaceCharacters.empty());
    for (auto& f : flights) f.onArrive();
    EXPECT_EQ(filled, 1);
    for (const PlaceManager* tile : board().PlaceCharacters()) EXPECT_TRUE(tile->IsShow());
}

} // namespace
