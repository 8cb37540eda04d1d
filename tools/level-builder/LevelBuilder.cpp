#include "tools/level-builder/LevelBuilder.hpp"

#include "tools/level-builder/BoardLayout.hpp"

#include <algorithm>

namespace {

constexpr std::string_view kLetters[] = {
    "ا", "آ", "ب", "پ", "ت", "ث", "ج", "چ", "ح", "خ", "د", "ذ", "ر", "ز", "ژ", "س", "ش",
    "ص", "ض", "ط", "ظ", "ع", "غ", "ف", "ق", "ک", "گ", "ل", "م", "ن", "و", "ه", "ی",
};
constexpr int kMaxBoardSide = 9;
constexpr int kShortestAnswer = 3;

std::optional<LevelBuilder::Entry> MakeEntry(const std::string& word)
{
    LevelBuilder::Entry entry{word, 0, {}};
    for (const auto& letter : Letters(word)) {
        const auto it = std::find(std::begin(kLetters), std::end(kLetters), letter);
        if (it == std::end(kLetters)) return std::nullopt;
        ++entry.counts[static_cast<std::size_t>(it - std::begin(kLetters))];
        ++entry.length;
    }
    return entry;
}

bool Fits(const LevelBuilder::Counts& word, const LevelBuilder::Counts& wheel)
{
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] > wheel[i]) return false;
    }
    return true;
}

std::vector<LevelSpec> Repeat(int count, std::vector<LevelSpec> pattern)
{
    std::vector<LevelSpec> out;
    for (int i = 0; i < count; ++i) out.push_back(pattern[static_cast<std::size_t>(i) % pattern.size()]);
    return out;
}

} // namespace

// splitmix64: the same numbers on every platform and library, unlike std's distributions.
std::uint64_t LevelBuilder::Next()
{
    std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

template <typename T>
void LevelBuilder::Shuffle(std::vector<T>& items)
{
    for (std::size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[Below(i)]);
}

LevelBuilder::LevelBuilder(const WordLists& lists, std::uint64_t seed)
    : _state(seed)
{
    auto blocked = [&](const std::string& word) {
        return std::find(lists.blocked.begin(), lists.blocked.end(), word) != lists.blocked.end();
    };
    for (const auto& word : lists.answers) {
        const auto entry = MakeEntry(word);
        if (entry && entry->length >= kShortestAnswer && !blocked(word)) _answers.push_back(*entry);
    }
    for (const auto& word : lists.extras) {
        const auto entry = MakeEntry(word);
        if (entry && entry->length >= kShortestAnswer && !blocked(word)) _extras.push_back(*entry);
    }
    for (std::size_t i = 0; i < _answers.size(); ++i) {
        if (_answers[i].length < static_cast<int>(_pools.size())) _pools[static_cast<std::size_t>(_answers[i].length)].push_back(i);
    }
    for (auto& pool : _pools) Shuffle(pool);
}

std::vector<SectionPlan> LevelBuilder::GamePlan()
{
    constexpr int kPerSection = 100;
    std::vector<SectionPlan> plan;
    // The opening: four-letter wheels first, a row board every fourth level.
    SectionPlan opening{0, {}};
    for (int i = 0; i < 15; ++i) opening.levels.push_back({i < 8 ? 4 : 5, 3, i < 8 ? 3 : 4, i % 4 == 3 ? 1 : 0, 3});
    plan.push_back(opening);
    plan.push_back({1, Repeat(kPerSection, {{5, 4, 5, 0, 3}})});
    plan.push_back({2, Repeat(kPerSection, {{5, 4, 6, 1, 4}, {6, 5, 6, 1, 4}})});
    plan.push_back({3, Repeat(kPerSection, {{6, 5, 6, 0, 4}})});
    plan.push_back({4, Repeat(kPerSection, {{6, 5, 7, 1, 4}, {7, 6, 7, 1, 5}})});
    plan.push_back({5, Repeat(kPerSection, {{7, 6, 8, 0, 5}})});
    plan.push_back({6, Repeat(kPerSection, {{7, 7, 9, 1, 5}})});
    return plan;
}

std::vector<GameLevel> LevelBuilder::Build(const std::vector<SectionPlan>& plan, std::string& error)
{
    std::vector<GameLevel> levels;
    for (const auto& section : plan) {
        for (std::size_t i = 0; i < section.levels.size(); ++i) {
            auto level = MakeLevel(section.levels[i]);
            if (!level) {
                error = "section " + std::to_string(section.section) + " level " + std::to_string(i) + ": the lists have no wheel of "
                    + std::to_string(section.levels[i].wheel) + " letters left with enough answers";
                return {};
            }
            level->level = static_cast<int>(levels.size()) + 1;
            level->sectionIndex = section.section;
            level->levelIndex = static_cast<int>(i);
            levels.push_back(std::move(*level));
        }
    }
    return levels;
}

std::optional<GameLevel> LevelBuilder::MakeLevel(const LevelSpec& plan)
{
    std::string longest;
    while (const auto wheel = NextWheel(plan.wheel, longest)) {
        std::vector<std::string> formable;
        for (const auto& entry : _answers) {
            if (entry.text != longest && Fits(entry.counts, *wheel)) formable.push_back(entry.text);
        }
        if (static_cast<int>(formable.size()) + 1 < plan.minAnswers) continue;
        Shuffle(formable);
        std::stable_partition(formable.begin(), formable.end(), [&](const std::string& word) {
            return static_cast<int>(Letters(word).size()) >= plan.preferredLength;
        });
        formable.insert(formable.begin(), longest);
        const auto target = static_cast<std::size_t>(plan.minAnswers + static_cast<int>(Below(static_cast<std::size_t>(plan.maxAnswers - plan.minAnswers + 1))));

        Board board;
        if (plan.gameTypeIndex == 0) {
            board = LayOutCrossword(formable, kMaxBoardSide, target);
        } else {
            formable.resize(std::min(formable.size(), target));
            board = LayOutRows(formable);
        }
        if (static_cast<int>(board.words.size()) < plan.minAnswers) continue;
        _usedWheels.push_back(*wheel);

        GameLevel level;
        level.gameTypeIndex = plan.gameTypeIndex;
        level.X = board.X;
        level.Y = board.Y;
        level.Map = board.Map;
        for (const auto& word : board.words) level.ValidWords += (level.ValidWords.empty() ? "" : "|") + word;

        std::vector<std::string> wheelLetters;
        for (std::size_t i = 0; i < wheel->size(); ++i) {
            for (int k = 0; k < (*wheel)[i]; ++k) wheelLetters.emplace_back(kLetters[i]);
        }
        Shuffle(wheelLetters);
        for (const auto& letter : wheelLetters) level.Word += letter;

        auto onBoard = [&](const std::string& word) { return std::find(board.words.begin(), board.words.end(), word) != board.words.end(); };
        for (const auto* list : {&_answers, &_extras}) {
            for (const auto& entry : *list) {
                if (Fits(entry.counts, *wheel) && !onBoard(entry.text)) level.ExtraWords.push_back(entry.text);
            }
        }
        std::sort(level.ExtraWords.begin(), level.ExtraWords.end());
        level.ExtraWords.erase(std::unique(level.ExtraWords.begin(), level.ExtraWords.end()), level.ExtraWords.end());

        // One coin tile a level, on a letter cell.
        level.Stars.assign(level.Map.size(), false);
        std::vector<std::size_t> letterCells;
        for (std::size_t i = 0; i < level.Map.size(); ++i) {
            if (!level.Map[i].empty()) letterCells.push_back(i);
        }
        level.Stars[letterCells[Below(letterCells.size())]] = true;
        return level;
    }
    return std::nullopt;
}

std::optional<LevelBuilder::Counts> LevelBuilder::NextWheel(int size, std::string& longest)
{
    auto unused = [&](const Counts& wheel) { return std::find(_usedWheels.begin(), _usedWheels.end(), wheel) == _usedWheels.end(); };
    auto& pool = _pools[static_cast<std::size_t>(size)];
    auto& taken = _taken[static_cast<std::size_t>(size)];
    while (taken < pool.size()) {
        const Entry& entry = _answers[pool[taken++]];
        if (unused(entry.counts)) {
            longest = entry.text;
            return entry.counts;
        }
    }
    // Every answer of this size is used: grow a shorter one by its best extra letter.
    auto& shorter = _pools[static_cast<std::size_t>(size - 1)];
    auto& shorterTaken = _taken[static_cast<std::size_t>(size - 1)];
    while (shorterTaken < shorter.size()) {
        const Entry& entry = _answers[shorter[shorterTaken++]];
        std::optional<Counts> best;
        std::size_t bestCount = 0;
        for (std::size_t letter = 0; letter < entry.counts.size(); ++letter) {
            Counts wheel = entry.counts;
            ++wheel[letter];
            if (!unused(wheel)) continue;
            const auto count = static_cast<std::size_t>(std::count_if(_answers.begin(), _answers.end(), [&](const Entry& e) { return Fits(e.counts, wheel); }));
            if (count > bestCount) {
                best = wheel;
                bestCount = count;
            }
        }
        if (best) {
            longest = entry.text;
            return best;
        }
    }
    return std::nullopt;
}
