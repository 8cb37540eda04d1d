/*
 * Checks levels one at a time against the word lists and the limits in level_rules, and can read
 * the whole level store to do so. The constructor turns the lists into lookups that the checks
 * share. CheckLevel goes from the board's size to its cells, its words and what it asks of the
 * player, and leaves early when the size is wrong, because later steps index cells by it.
 * CheckStore reads the sections, adds what only the store can show, such as numbers used twice,
 * and can hand the levels on sorted by number.
 */
#include "tools/level-check/LevelCheck.hpp"

#include "engine/core/Log.hpp"
#include "game/puzzle/BoardWords.hpp"
#include "game/puzzle/DataHandler.hpp"
#include "tools/level-builder/LevelRules.hpp"

#include <algorithm>
#include <map>
#include <set>

using namespace level_rules;

std::vector<std::string> SplitAnswers(const std::string& validWords)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    // A missing '|' is taken as the end of the text. For "ab|cd" the pieces end at 2 and 5, start
    // becomes 3 and then 6, and 6 is past the size of 5. Empty pieces, as in "ab||cd", are
    // dropped.
    while (start <= validWords.size()) {
        const std::size_t end = std::min(validWords.find('|', start), validWords.size());
        if (end > start) out.push_back(validWords.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// An answer as long as the wheel that can also be spelt from it has to use each of its letters, in
// whatever order.
int FullWheelAnswers(const GameLevel& level)
{
    const auto wheel = Letters(level.Word);
    int count = 0;
    for (const auto& answer : SplitAnswers(level.ValidWords))
        count += Letters(answer).size() == wheel.size() && IsFormable(answer, level.Word);
    return count;
}

namespace {

std::string Name(const GameLevel& level)
{
    return "level " + std::to_string(level.level) + " (section " + std::to_string(level.sectionIndex) + ", index " +
           std::to_string(level.levelIndex) + "): ";
}

} // namespace

LevelCheck::LevelCheck(const WordLists& lists)
    : _valid(lists.extras.begin(), lists.extras.end()), _blocked(lists.blocked.begin(), lists.blocked.end())
{
    // _valid begins with the extras and gains the answers here, so a word of either list counts as
    // valid. A word listed twice keeps the tier and late mark of its last entry.
    for (const auto& answer : lists.answers) {
        _answers[answer.text] = {answer.tier, answer.late};
        _valid.insert(answer.text);
        const auto counts = CountLetters(answer.text);
        // _everyday is what CheckWords demands of a level. Blocked words stay out, or a level
        // would be asked to accept a word that CheckWord reports. The letter counts are kept
        // beside the word so that a wheel is tested without cutting the text again.
        if (answer.tier == 1 && counts && Letters(answer.text).size() >= static_cast<std::size_t>(kShortestAnswer) &&
            !_blocked.count(answer.text))
            _everyday.emplace_back(answer.text, *counts);
    }
}

void LevelCheck::CheckWord(const std::string& word, const GameLevel& level, const char* what, std::vector<std::string>& out) const
{
    const std::string head = Name(level) + what + " " + word;
    if (Letters(word).size() < 3) out.push_back(head + " is shorter than three letters");
    if (!IsFormable(word, level.Word)) out.push_back(head + " cannot be spelt from the wheel " + level.Word);
    if (_blocked.count(word)) out.push_back(head + " is a blocked word");
    // The text of what also picks the list: "answer" needs a word of the answer list, while
    // another text, such as "extra word", is content with a word of either list.
    const bool listed = std::string_view(what) == "answer" ? _answers.count(word) > 0 : _valid.count(word) > 0;
    if (!listed) out.push_back(head + " is not in our word lists");
}

std::vector<std::string> LevelCheck::CheckLevel(const GameLevel& level) const
{
    std::vector<std::string> out;
    const std::string name = Name(level);
    const auto cells = static_cast<std::size_t>(std::max(level.X, 0) * std::max(level.Y, 0));
    // The checks below find a cell at r * X + c, which only fits a Map of this size, so a wrong
    // board ends here.
    if (level.X < 1 || level.Y < 1 || level.Map.size() != cells) {
        out.push_back(name + "board is not " + std::to_string(level.X) + " x " + std::to_string(level.Y) + " cells");
        return out;
    }
    if (level.Stars.size() != cells) out.push_back(name + "coin flags do not match the board");

    const auto wheel = Letters(level.Word);
    if (wheel.size() < static_cast<std::size_t>(kMinWheel) || wheel.size() > static_cast<std::size_t>(kMaxWheel))
        out.push_back(name + "wheel has " + std::to_string(wheel.size()) + " letters");
    for (const auto& letter : wheel) {
        if (!IsPersianLetter(letter)) out.push_back(name + "wheel letter " + letter + " is not a Persian letter");
    }
    for (std::size_t i = 0; i < cells; ++i) {
        if (!level.Map[i].empty() && !IsPersianLetter(level.Map[i]))
            out.push_back(name + "cell " + std::to_string(i) + " holds " + level.Map[i]);
    }
    // Section 0 may hold either kind. After it, sections 2, 4 and so on must be Kavrin, and the
    // odd ones must not.
    const bool sectionWantsRows = level.sectionIndex > 0 && level.sectionIndex % 2 == 0;
    if (level.sectionIndex > 0 && sectionWantsRows != (level.Gameplay() == GameplayType::Kavrin)) {
        out.push_back(name + "board kind does not match its section");
    }

    const auto answers = SplitAnswers(level.ValidWords);
    if (answers.empty()) out.push_back(name + "has no answers");
    // Multisets keep how often a word occurs, which lets the board and the list be compared by
    // number as well as by name.
    std::multiset<std::string> expected;
    for (const auto& answer : answers) {
        if (expected.count(answer)) out.push_back(name + "answer " + answer + " is listed twice");
        expected.insert(answer);
        CheckWord(answer, level, "answer", out);
    }

    std::multiset<std::string> onBoard;
    for (const auto& word : CutBoardWords(level.Map, level.X, level.Y, level.Gameplay())) onBoard.insert(word.text);
    // Each word is looked at once. On the board twice and listed once is 2 > 1 and reported here;
    // the loop after it finds the opposite, a word listed more often than it stands there.
    for (const auto& word : std::set<std::string>(onBoard.begin(), onBoard.end())) {
        if (!expected.count(word))
            out.push_back(name + "board word " + word + " is not an answer");
        else if (onBoard.count(word) > expected.count(word))
            out.push_back(name + "board word " + word + " appears more often than listed");
    }
    for (const auto& answer : std::set<std::string>(expected.begin(), expected.end())) {
        if (onBoard.count(answer) < expected.count(answer)) out.push_back(name + "answer " + answer + " is not on the board");
    }
    CheckRuns(level, out);

    for (const auto& extra : level.ExtraWords) {
        if (expected.count(extra)) out.push_back(name + "extra word " + extra + " is also an answer");
        CheckWord(extra, level, "extra word", out);
    }
    CheckWords(level, answers, out);
    return out;
}

// What the level asks of its player: board size, familiar answers, few short or rare ones,
// a fair number of extras with every everyday word among them, a wheel that gives nothing away.
void LevelCheck::CheckWords(const GameLevel& level, const std::vector<std::string>& answers, std::vector<std::string>& out) const
{
    const std::string name = Name(level);
    if (level.X > kMaxColumns || level.Y > kMaxRows) {
        out.push_back(name + "board of " + std::to_string(level.X) + " x " + std::to_string(level.Y) +
                      " is larger than the screen shows");
    }

    int shortAnswers = 0;
    int rareAnswers = 0;
    for (const auto& answer : answers) {
        const auto it = _answers.find(answer);
        if (it == _answers.end()) continue;
        shortAnswers += Letters(answer).size() == static_cast<std::size_t>(kShortestAnswer);
        rareAnswers += it->second.tier == 3;
        if (level.sectionIndex < kOpeningSections && it->second.tier > kOpeningTier) {
            out.push_back(name + "answer " + answer + " of tier " + std::to_string(it->second.tier) + " in an opening section");
        }
        if (level.sectionIndex < kOpeningSections && it->second.late)
            out.push_back(name + "late word " + answer + " in an opening section");
    }
    if (rareAnswers > kMaxRareAnswers) out.push_back(name + std::to_string(rareAnswers) + " answers of tier 3");
    if (level.sectionIndex >= kShortAnswerSection && shortAnswers > kMaxShortAnswers) {
        out.push_back(name + std::to_string(shortAnswers) + " three-letter answers");
    }
    if (level.ExtraWords.size() > answers.size() * static_cast<std::size_t>(kExtrasPerAnswer)) {
        out.push_back(name + std::to_string(level.ExtraWords.size()) + " extra words for " + std::to_string(answers.size()) +
                      " answers");
    }

    const auto wheelCounts = CountLetters(level.Word);
    if (wheelCounts) {
        const std::set<std::string> accepted(level.ExtraWords.begin(), level.ExtraWords.end());
        // This ties levels to the lists: a new tier 1 word can make an unchanged level fail if its
        // wheel can spell that word.
        for (const auto& [word, counts] : _everyday) {
            if (Fits(counts, *wheelCounts) && !accepted.count(word) &&
                std::find(answers.begin(), answers.end(), word) == answers.end()) {
                out.push_back(name + "everyday word " + word + " can be spelt but is not accepted");
            }
        }
    }
    const auto wheel = Letters(level.Word);
    if (!answers.empty() && FullWheelAnswers(level) == 0) out.push_back(name + "no answer uses every letter of the wheel");
    for (const auto* list : {&answers, &level.ExtraWords}) {
        for (const auto& word : *list) {
            if (WheelSpells(wheel, Letters(word))) out.push_back(name + "the wheel " + level.Word + " spells " + word);
        }
    }
}

// Letters side by side that the board would not read as a word, letters that belong to
// no word, and crosswords that fall apart.
void LevelCheck::CheckRuns(const GameLevel& level, std::vector<std::string>& out) const
{
    const int X = level.X;
    const int Y = level.Y;
    // Places outside the board count as empty. The tests for the ends of a run rely on that, and
    // the column check keeps r * X + c from landing in a neighbouring row.
    auto letter = [&](int r, int c) {
        return r >= 0 && r < Y && c >= 0 && c < X && !level.Map[static_cast<std::size_t>(r * X + c)].empty();
    };
    const bool crossword = level.Gameplay() == GameplayType::Tarsel;

    std::vector<bool> inWord(level.Map.size(), false);
    for (const auto& word : CutBoardWords(level.Map, X, Y, level.Gameplay())) {
        for (const int cell : word.cells) inWord[static_cast<std::size_t>(cell)] = true;
    }
    for (int r = 0; r < Y; ++r) {
        for (int c = 0; c < X; ++c) {
            if (!letter(r, c)) continue;
            const std::string at = std::to_string(r * X + c);
            if (!inWord[static_cast<std::size_t>(r * X + c)])
                out.push_back(Name(level) + "letter in cell " + at + " belongs to no word");
            // A run of exactly two letters, starting here.
            if (!letter(r, c - 1) && letter(r, c + 1) && !letter(r, c + 2))
                out.push_back(Name(level) + "unintended run of two letters across at cell " + at);
            // Letters in rows 2 and 3 with rows 1 and 4 empty are reported at the cell of row 2.
            // Three in a column pass, as row 4 is then filled.
            if (crossword && !letter(r - 1, c) && letter(r + 1, c) && !letter(r + 2, c))
                out.push_back(Name(level) + "unintended run of two letters down at cell " + at);
        }
    }
    if (!crossword) return;

    // Every letter reachable from the first one.
    std::vector<bool> seen(level.Map.size(), false);
    std::vector<int> stack;
    // Stops once one letter is on the stack; a board without letters leaves it empty and reports
    // nothing below.
    for (std::size_t i = 0; i < level.Map.size() && stack.empty(); ++i) {
        if (!level.Map[i].empty()) stack.push_back(static_cast<int>(i));
    }
    while (!stack.empty()) {
        const int cell = stack.back();
        stack.pop_back();
        // A cell can be pushed by several neighbours before its turn; this makes it spread once
        // and lets the loop end.
        if (seen[static_cast<std::size_t>(cell)]) continue;
        seen[static_cast<std::size_t>(cell)] = true;
        const int r = cell / X;
        const int c = cell % X;
        for (const auto& [dr, dc] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            if (letter(r + dr, c + dc)) stack.push_back((r + dr) * X + c + dc);
        }
    }
    for (std::size_t i = 0; i < level.Map.size(); ++i) {
        if (!level.Map[i].empty() && !seen[i]) {
            out.push_back(Name(level) + "board falls apart: cell " + std::to_string(i) + " is cut off");
            // One cut-off cell is enough to show the break.
            break;
        }
    }
}

std::vector<std::string> LevelCheck::CheckStore(std::vector<GameLevel>* read) const
{
    std::vector<std::string> out;
    engine::Log::Capture log;
    std::map<int, std::vector<GameLevel>> sections;
    for (const int section : DataHandler::GetSections()) sections[section] = DataHandler::GetLevels(section);
    // A playable section that GetSections did not name is read as well, so that a section without
    // levels shows up as empty below.
    for (int section = 0; section < kCountOfSections; ++section) {
        if (!sections.count(section)) sections[section] = DataHandler::GetLevels(section);
    }
    // GetSections logs a bad row too: count the per-section reads only.
    if (const auto skipped = log.Count("Level row skipped (section"); skipped > 0)
        out.push_back("unreadable rows: " + std::to_string(skipped));

    std::set<int> numbers;
    for (const auto& [section, levels] : sections) {
        if (section < 0 || section >= kCountOfSections) {
            out.push_back("section " + std::to_string(section) + " is never played");
            continue;
        }
        if (levels.empty()) out.push_back("section " + std::to_string(section) + " has no levels");
        // A level index is unique inside its section, a level number across the whole game, so
        // indices starts anew here and numbers does not.
        std::set<int> indices;
        for (const auto& level : levels) {
            if (level.sectionIndex != section) out.push_back(Name(level) + "is stored in section " + std::to_string(section));
            if (!indices.insert(level.levelIndex).second) out.push_back(Name(level) + "level index is used twice in its section");
            if (!numbers.insert(level.level).second) out.push_back(Name(level) + "level number is used twice");
            const auto problems = CheckLevel(level);
            out.insert(out.end(), problems.begin(), problems.end());
            if (read) read->push_back(level);
        }
    }
    // CheckGame needs this order: it takes gaps from neighbouring numbers and stops its backward
    // search at the first level too far off.
    if (read) std::sort(read->begin(), read->end(), [](const GameLevel& a, const GameLevel& b) { return a.level < b.level; });
    return out;
}
