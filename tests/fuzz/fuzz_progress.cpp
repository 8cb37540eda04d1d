// A saved progress record: refused or read, then held against a level, never a crash; what
// comes out fits the level.

#include "tests/fuzz/FuzzInput.hpp"

#include "game/puzzle/ProgressData.hpp"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace {

// A 4 x 2 board with six lettered cells and two empty ones. Stars has one flag for each of the
// eight cells.
GameLevel TheLevel()
{
    GameLevel level;
    level.X = 4;
    level.Y = 2;
    level.Word = "کتاب";
    level.ValidWords = "کتاب|تاب|باک";
    level.Map = {"ک", "ت", "ا", "ب", "", "ا", "", "ک"};
    level.ExtraWords = {"کاب"};
    level.Stars = std::vector<bool>(8, false);
    return level;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto saved = Data::FromJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!saved) return 0;
    // Compares optionals, so text that cannot be read back fails as well as a changed record.
    fuzz::Require(Data::FromJson(saved->ToJson()) == saved, "a record does not read back as written");
    // Built once and shared by later runs; the level comes first because the fresh record is made
    // from it.
    static const GameLevel level = TheLevel();
    static const Data fresh = Data::FromLevel(level);
    std::string mended;
    const Data fitted = Data::Fitted(*saved, fresh, level, mended);
    // An empty text means nothing was mended; the checks below hold only for mended records.
    if (mended.empty()) return 0;
    fuzz::Require(fitted.answers.size() + fitted.findedAnswers.size() == fresh.answers.size(), "a mended record lost answers");
    // Hints are numbered within the six lettered cells, not the eight of the board.
    fuzz::Require(std::all_of(fitted.hints.begin(), fitted.hints.end(), [](int tile) { return tile >= 0 && tile < 6; }),
                  "a mended record kept a hint off the board");
    fuzz::Require(fitted.Stars.size() == fresh.Stars.size(), "a mended record has the wrong coin flags");
    return 0;
}
