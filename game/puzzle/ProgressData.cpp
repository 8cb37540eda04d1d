/*
 * Builds, mends and serialises the record of progress through one level. FromLevel makes a record
 * with nothing found: the answers come from the level's valid words, the extra words are those
 * that are not answers. Fitted compares a saved record with such a fresh one and returns the saved
 * one if they agree, else the fresh one with the saved finds moved over. The JSON methods rely on
 * the field list registered below.
 */
#include "game/puzzle/ProgressData.hpp"

#include "engine/json/JsonRecord.hpp"
#include "engine/text/Utf8.hpp"

#include <algorithm>
#include <iterator>

ZOLAN_JSON_RECORD(Data, answers, extraWords, extraWordsFounded, findedAnswers, hints, Stars)

namespace {

constexpr int kFewestWheelLettersInAnswer = 3;

// The result holds at least one piece: empty text gives one empty piece, and "a|b|" gives "a", "b"
// and an empty one. Empty pieces match no wheel letter, so FromLevel drops them.
std::vector<std::string> SplitAtBars(const std::string& text)
{
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (std::size_t bar = text.find('|'); bar != std::string::npos; bar = text.find('|', from)) {
        pieces.push_back(text.substr(from, bar - from));
        from = bar + 1;
    }
    pieces.push_back(text.substr(from));
    return pieces;
}

// How many of the wheel's letters the candidate uses, each candidate letter used once.
int MatchedWheelLetters(const std::u32string& wheel, const std::string& candidate)
{
    std::u32string left = engine::DecodeUtf8(candidate);
    int matched = 0;
    for (const char32_t letter : wheel) {
        const auto at = left.find(letter);
        if (at == std::u32string::npos) continue;
        // A used letter is removed so that a repeated wheel letter cannot match it again: wheel
        // "aab" against "abc" counts one a and the b, giving 2.
        left.erase(at, 1);
        ++matched;
    }
    return matched;
}

// Whether the two lists hold the same words, in any order.
bool SameWords(std::vector<std::string> a, std::vector<std::string> b)
{
    // The lists come in by value, so sorting leaves the caller's order alone. Repeats matter: a
    // word held twice must be twice in the other list too.
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Moves each found word that is still waiting in `waiting` over to `found`; the count of
// those that were not.
int MoveFound(const std::vector<std::string>& savedFound, std::vector<std::string>& waiting, std::vector<std::string>& found)
{
    int dropped = 0;
    for (const std::string& word : savedFound) {
        const auto at = std::find(waiting.begin(), waiting.end(), word);
        if (at == waiting.end()) {
            ++dropped;
            continue;
        }
        // Taking the word out of `waiting` keeps it in one list only. A word saved as found twice
        // moves once and then counts as dropped, unless it was waiting twice.
        waiting.erase(at);
        found.push_back(word);
    }
    return dropped;
}

int TileCount(const GameLevel& level)
{
    // The smaller of the map's length and X * Y bounds the count, so a short map is not read past
    // its end and surplus entries are ignored: a 3 by 2 level with 8 entries looks at the first 6.
    // A negative side counts as 0.
    const auto cells = std::min(level.Map.size(),
                                static_cast<std::size_t>(std::max(level.X, 0)) * static_cast<std::size_t>(std::max(level.Y, 0)));
    return static_cast<int>(std::count_if(level.Map.begin(), level.Map.begin() + static_cast<std::ptrdiff_t>(cells),
                                          [](const std::string& cell) { return !cell.empty(); }));
}

} // namespace

Data Data::Fitted(const Data& saved, Data fresh, const GameLevel& level, std::string& mended)
{
    const int tiles = TileCount(level);
    const auto hintFits = [tiles](std::int32_t tile) { return tile >= 0 && tile < tiles; };
    // Waiting and found words are joined before comparing: saved B waiting with A and C found
    // matches a fresh A, B, C. Only the waiting lists of `fresh` are compared, so it must come
    // with nothing found.
    const bool fits = SameWords(Joined(saved.answers, saved.findedAnswers), fresh.answers) &&
                      SameWords(Joined(saved.extraWords, saved.extraWordsFounded), fresh.extraWords) &&
                      std::all_of(saved.hints.begin(), saved.hints.end(), hintFits) && saved.Stars.size() == fresh.Stars.size();
    mended.clear();
    if (fits) return saved;

    const int answersDropped = MoveFound(saved.findedAnswers, fresh.answers, fresh.findedAnswers);
    const int extrasDropped = MoveFound(saved.extraWordsFounded, fresh.extraWords, fresh.extraWordsFounded);
    std::copy_if(saved.hints.begin(), saved.hints.end(), std::back_inserter(fresh.hints), hintFits);
    // Flags are tied to tiles by position alone, so with a different count they cannot be paired
    // up and the level's own flags stay.
    const bool starsKept = saved.Stars.size() == fresh.Stars.size();
    if (starsKept) fresh.Stars = saved.Stars;
    mended = std::to_string(fresh.findedAnswers.size()) + " found answers kept, " + std::to_string(answersDropped) +
             " dropped; " + std::to_string(fresh.extraWordsFounded.size()) + " extra words kept, " +
             std::to_string(extrasDropped) + " dropped; " + std::to_string(fresh.hints.size()) + " of " +
             std::to_string(saved.hints.size()) + " hints kept; coin flags " + (starsKept ? "kept" : "reset");
    return fresh;
}

Data Data::FromLevel(const GameLevel& level)
{
    Data data;
    const std::u32string wheel = engine::DecodeUtf8(level.Word);
    for (std::string& candidate : SplitAtBars(level.ValidWords))
        if (MatchedWheelLetters(wheel, candidate) >= kFewestWheelLettersInAnswer) data.answers.push_back(std::move(candidate));
    // Needs the answers filled in first. The check is against accepted answers, so an extra word
    // whose ValidWords piece fell short of three letters still counts as extra.
    for (const std::string& word : level.ExtraWords)
        if (std::find(data.answers.begin(), data.answers.end(), word) == data.answers.end()) data.extraWords.push_back(word);
    data.Stars = level.Stars;
    return data;
}

std::string Data::ToJson() const
{
    return engine::WriteJson(*this);
}

std::optional<Data> Data::FromJson(std::string_view text)
{
    return engine::ReadJson<Data>(text);
}
