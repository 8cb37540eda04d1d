/*
 * Plans the game's sections and builds their levels from the word lists. The constructor filters
 * the words and sorts the answers into shuffled pools by length; Build then goes through a plan,
 * and for each shape MakeLevel looks for a base answer whose letters can be the wheel. TryWheel
 * picks the other answers, lays out the board, gathers extra words and orders the wheel. Each
 * success is recorded in the use counts, used wheels and recent levels, which limit later ones, so
 * levels depend on those before them and a second Build on the same builder carries on from the
 * first.
 */
#include "tools/level-builder/LevelBuilder.hpp"

#include "tools/level-builder/BoardLayout.hpp"
#include "tools/level-builder/LevelRules.hpp"

#include <algorithm>
#include <tuple>
#include <unordered_set>

namespace {

using namespace level_rules;

// When this many shuffles in a row each spell a word of the level, TryWheel gives the wheel up.
constexpr int kShuffleTries = 64;
// A wheel that made no level is tried again only this many levels later: the words it
// lacked come back slowly, and trying it at every level would make the build slow.
constexpr int kRestAfterFailure = 40;

// Bit i is set when letter i occurs, however often: counts of {2, 0, 1} give binary 101. The
// letter index has to stay below 64 for the shift to be valid.
std::uint64_t MaskOf(const LevelBuilder::Counts& counts)
{
    std::uint64_t mask = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] > 0) mask |= std::uint64_t{1} << i;
    }
    return mask;
}

// Gives nothing for a word that cannot be counted or has fewer than three letters. Tier, late and
// answer keep their defaults, so an extra word also has tier 1; tests for everyday words must
// therefore check answer as well.
std::optional<LevelBuilder::Entry> MakeEntry(const std::string& word)
{
    const auto counts = CountLetters(word);
    if (!counts) return std::nullopt;
    LevelBuilder::Entry entry;
    entry.text = word;
    entry.counts = *counts;
    entry.mask = MaskOf(*counts);
    for (const auto count : *counts) entry.length += count;
    if (entry.length < kShortestAnswer) return std::nullopt;
    return entry;
}

// The mask cheaply rejects words with a letter the wheel lacks. It cannot see repeated letters, so
// a word that passes still has its counts compared.
bool FitsWheel(const LevelBuilder::Entry& word, const LevelBuilder::Counts& wheel, std::uint64_t wheelMask)
{
    return (word.mask & ~wheelMask) == 0 && Fits(word.counts, wheel);
}

// Exchanging one letter for another counts as 2, one lost and one gained, while adding or removing
// a letter counts as 1.
int Distance(const LevelBuilder::Counts& a, const LevelBuilder::Counts& b)
{
    int distance = 0;
    for (std::size_t i = 0; i < a.size(); ++i) distance += a[i] > b[i] ? a[i] - b[i] : b[i] - a[i];
    return distance;
}

// Cycles through the pattern, so a count of 5 over three shapes gives shapes 0, 1, 2, 0, 1. The
// pattern must not be empty.
std::vector<LevelShape> Repeat(int count, std::vector<LevelShape> pattern)
{
    std::vector<LevelShape> out;
    for (int i = 0; i < count; ++i) out.push_back(pattern[static_cast<std::size_t>(i) % pattern.size()]);
    return out;
}

// The opening sections take everyday answers only and keep late words out.
LevelShape Opening(LevelShape shape)
{
    shape.maxTier = kOpeningTier;
    shape.lateWords = false;
    return shape;
}

// Leaves maxTier and lateWords at their defaults, so these levels may use rare and late words but
// hold few three-letter answers.
LevelShape Later(LevelShape shape)
{
    shape.maxShortAnswers = kMaxShortAnswers;
    return shape;
}

} // namespace

// splitmix64: the same numbers on every platform and library, unlike std's distributions.
std::uint64_t LevelBuilder::Next()
{
    // The state moves on with every call, including those made for wheels that fail, so adding or
    // dropping a single draw changes all that follows it.
    std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Fisher-Yates: each position from the last down to 1 is swapped with one at or before it. Lists
// of zero or one item draw no number.
template <typename T>
void LevelBuilder::Shuffle(std::vector<T>& items)
{
    for (std::size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[Below(i)]);
}

LevelBuilder::LevelBuilder(const WordLists& lists, std::uint64_t seed) : _state(seed)
{
    const std::unordered_set<std::string> blocked(lists.blocked.begin(), lists.blocked.end());
    std::unordered_set<std::string> seen;
    for (const auto& word : lists.answers) {
        // The first entry of a repeated word wins. Answers are read before extras, so a word in
        // both lists stays an answer.
        if (blocked.count(word.text) || !seen.insert(word.text).second) continue;
        if (auto entry = MakeEntry(word.text)) {
            entry->tier = word.tier;
            entry->late = word.late;
            entry->answer = true;
            _words.push_back(std::move(*entry));
        }
    }
    // Positions below this are answers and the rest are extras. The use records cover only the
    // answers, so an extra's position must never index them.
    _answerCount = _words.size();
    for (const auto& word : lists.extras) {
        if (blocked.count(word) || !seen.insert(word).second) continue;
        if (auto entry = MakeEntry(word)) _words.push_back(std::move(*entry));
    }
    _uses.assign(_answerCount, 0);
    // Zero stands for "never used", which works because Build numbers levels from 1.
    _lastUse.assign(_answerCount, 0);
    for (std::size_t i = 0; i < _answerCount; ++i) {
        // Answers too long for the pools stay in the word list but can never be the base of a
        // wheel.
        if (_words[i].length < static_cast<int>(_pools.size())) _pools[static_cast<std::size_t>(_words[i].length)].push_back(i);
    }
    // Shuffling here lets MakeLevel scan each pool from the front and still meet bases in random
    // order. The spent and rest lists match a pool by position, so it must not be reordered
    // afterwards.
    for (std::size_t size = 0; size < _pools.size(); ++size) {
        Shuffle(_pools[size]);
        _spent[size].assign(_pools[size].size(), false);
        _restUntil[size].assign(_pools[size].size(), 0);
    }
}

std::vector<SectionPlan> LevelBuilder::GamePlan(const std::string& firstWord)
{
    // The plan comes to 2020 levels: 120 in the opening, then pairs of 270 and 90, 510 and 170,
    // 645 and 215, with three crosswords to each row board.
    std::vector<SectionPlan> plan;
    // The opening, played in order: four-letter wheels, then five and six, a few more answers
    // every stretch; a row board every fourth level.
    struct Step {
        int until; // levels of the opening up to here
        int wheel;
        int minAnswers;
        int maxAnswers;
        int preferredLength;
    };
    // The first number is a running total, not a length: the second step covers indexes 15 to 39,
    // which is 25 levels.
    const Step steps[] = {{15, 4, 3, 3, 3}, {40, 5, 3, 4, 3}, {70, 5, 4, 4, 4}, {100, 5, 4, 5, 4}, {120, 5, 4, 6, 4}};
    SectionPlan opening{0, {}};
    for (const Step& step : steps) {
        // The index runs on across steps, so the row boards fall on indexes 3, 7, 11 and so on
        // without a break where a new step begins.
        for (int i = static_cast<int>(opening.levels.size()); i < step.until; ++i)
            opening.levels.push_back(
                Opening({step.wheel, step.minAnswers, step.maxAnswers, i % 4 == 3 ? 1 : 0, step.preferredLength}));
    }
    // An empty word leaves the choice free. A given one must be a four-letter answer of the
    // opening tier and not late, because MakeLevel searches only the pool of the wheel's size and
    // still applies the opening's limits.
    opening.levels.front().base = firstWord;
    plan.push_back(opening);
    // Then sections drawn at random, a mix of wheel sizes each, every pair larger than the
    // one before. Each level's wheel is one answer's letters, so the long wheels are as many
    // as the lists have long answers that make a level.
    plan.push_back({1, Repeat(270, {Opening({5, 4, 6, 0, 4}), Opening({5, 4, 6, 0, 4}), Opening({6, 5, 6, 0, 4}),
                                    Opening({5, 4, 6, 0, 4})})});
    plan.push_back({2, Repeat(90, {Opening({5, 4, 5, 1, 4}), Opening({5, 4, 5, 1, 4}), Opening({6, 4, 6, 1, 4}),
                                   Opening({5, 4, 5, 1, 4})})});
    plan.push_back({3, Repeat(510, {Later({6, 4, 6, 0, 5}), Later({7, 5, 7, 0, 5}), Later({6, 4, 6, 0, 5})})});
    plan.push_back({4, Repeat(170, {Later({6, 4, 5, 1, 5}), Later({7, 5, 6, 1, 5})})});
    // One shape in six here and one in seven in the next section has an eight-letter wheel. That
    // makes 108 and 31 levels, so 139 different eight-letter wheels must be found.
    plan.push_back({5, Repeat(645, {Later({7, 5, 8, 0, 5}), Later({6, 4, 6, 0, 5}), Later({8, 5, 9, 0, 5}),
                                    Later({6, 4, 6, 0, 5}), Later({7, 5, 8, 0, 5}), Later({6, 4, 6, 0, 5})})});
    plan.push_back(
        {6, Repeat(215, {Later({7, 5, 7, 1, 5}), Later({6, 4, 6, 1, 5}), Later({6, 4, 6, 1, 5}), Later({7, 5, 7, 1, 5}),
                         Later({8, 5, 8, 1, 5}), Later({6, 4, 6, 1, 5}), Later({7, 5, 7, 1, 5})})});
    return plan;
}

std::vector<GameLevel> LevelBuilder::Build(const std::vector<SectionPlan>& plan, std::string& error)
{
    std::vector<GameLevel> levels;
    for (const auto& section : plan) {
        for (std::size_t i = 0; i < section.levels.size(); ++i) {
            const int number = static_cast<int>(levels.size()) + 1;
            // The first pass skips resting wheels to save time. Only when it finds nothing does
            // the second try them all again, with fresh random draws, before the level counts as
            // impossible.
            auto level = MakeLevel(section.levels[i], number, true);
            if (!level) level = MakeLevel(section.levels[i], number, false);
            if (!level) {
                const auto& shape = section.levels[i];
                // The level in the message counts from 0 within its section, unlike the running
                // number. The levels made so far are dropped, but their use records stay in the
                // builder.
                error = "section " + std::to_string(section.section) + " level " + std::to_string(i) +
                        (shape.base.empty()
                             ? ": the lists have no wheel of " + std::to_string(shape.wheel) + " letters left with enough answers"
                             : ": no level can be made round " + shape.base);
                return {};
            }
            level->level = number;
            level->sectionIndex = section.section;
            level->levelIndex = static_cast<int>(i);
            levels.push_back(std::move(*level));
        }
    }
    return levels;
}

// An answer used at level 10 is refused up to level 40 and allowed again at 41. The index must be
// that of the entry, and testing answer first keeps extras away from the use records.
bool LevelBuilder::Eligible(const Entry& entry, std::size_t index, const LevelShape& shape, int number) const
{
    return entry.answer && entry.tier <= shape.maxTier && (shape.lateWords || !entry.late) && _uses[index] < kMaxUses &&
           (_lastUse[index] == 0 || number - _lastUse[index] > kRepeatGap);
}

// An identical wheel is refused for the whole game, while a similar one is refused only against
// the recent levels. A distance of 2 covers one exchanged letter and also two added or removed
// ones.
bool LevelBuilder::NearWheel(const Counts& wheel) const
{
    if (std::find(_usedWheels.begin(), _usedWheels.end(), wheel) != _usedWheels.end()) return true;
    return std::any_of(_recent.begin(), _recent.end(), [&](const Built& built) { return Distance(built.wheel, wheel) <= 2; });
}

std::optional<GameLevel> LevelBuilder::MakeLevel(const LevelShape& shape, int number, bool rest)
{
    const auto size = static_cast<std::size_t>(shape.wheel);
    // A wheel size without a pool is treated like one with no bases left.
    if (size >= _pools.size()) return std::nullopt;
    auto& pool = _pools[size];
    for (std::size_t i = 0; i < pool.size(); ++i) {
        const Entry& base = _words[pool[i]];
        if (!shape.base.empty() && base.text != shape.base) continue;
        if (_spent[size][i] || (rest && _restUntil[size][i] > number)) continue;
        // A base refused here is not put to rest, since the test is cheap and may pass a few
        // levels on, when a repeat gap has run out or a similar wheel is no longer recent.
        if (!Eligible(base, pool[i], shape, number) || NearWheel(base.counts)) continue;
        if (auto level = TryWheel(shape, number, base.counts, pool[i])) {
            // Spent is for good, whereas a rest ends: a base that fails at level 100 is passed
            // over until 140 and tried again there.
            _spent[size][i] = true;
            return level;
        }
        _restUntil[size][i] = number + kRestAfterFailure;
    }
    return std::nullopt;
}

// The use records change only at the very end, so a wheel that fails at any step leaves no trace
// in them; only the random state has moved on.
std::optional<GameLevel> LevelBuilder::TryWheel(const LevelShape& shape, int number, const Counts& wheel, std::size_t base)
{
    const auto mask = MaskOf(wheel);
    struct Candidate {
        std::size_t index;
        // Tuples compare from left to right and false sorts before true, so long enough words come
        // first, then lower tiers, and the random number orders the rest.
        std::tuple<bool, int, std::uint64_t> key; // too short, tier, chance
    };
    std::vector<Candidate> candidates;
    for (std::size_t i = 0; i < _answerCount; ++i) {
        if (i == base || !FitsWheel(_words[i], wheel, mask) || !Eligible(_words[i], i, shape, number)) continue;
        candidates.push_back({i, {_words[i].length < shape.preferredLength, _words[i].tier, Next()}});
    }
    // The base is not among the candidates, hence the 1 added for it. Leaving here spares the
    // costlier steps below.
    if (static_cast<int>(candidates.size()) + 1 < shape.minAnswers) return std::nullopt;
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) { return a.key < b.key; });

    // Familiar words first, within the level's limits on short, rare and shared answers.
    std::vector<std::size_t> chosen{base};
    int shortAnswers = _words[base].length == kShortestAnswer;
    int rareAnswers = _words[base].tier == 3;
    // One counter for each recent level, holding how many of the answers chosen so far also appear
    // there, the base included.
    std::vector<int> shared;
    for (const auto& built : _recent) {
        shared.push_back(static_cast<int>(std::count(built.answers.begin(), built.answers.end(), base)));
    }
    for (const auto& candidate : candidates) {
        const Entry& entry = _words[candidate.index];
        const bool isShort = entry.length == kShortestAnswer;
        const bool isRare = entry.tier == 3;
        if ((isShort && shortAnswers >= shape.maxShortAnswers) || (isRare && rareAnswers >= kMaxRareAnswers)) continue;
        bool tooShared = false;
        // Checking and counting are separate loops, because a word refused on account of one
        // recent level must not raise the counters of the others. With a limit of 2, a third
        // answer shared with the same level is refused.
        for (std::size_t r = 0; r < _recent.size(); ++r) {
            const auto& answers = _recent[r].answers;
            if (std::find(answers.begin(), answers.end(), candidate.index) != answers.end() && shared[r] >= kMaxShared)
                tooShared = true;
        }
        if (tooShared) continue;
        for (std::size_t r = 0; r < _recent.size(); ++r) {
            const auto& answers = _recent[r].answers;
            shared[r] += std::find(answers.begin(), answers.end(), candidate.index) != answers.end();
        }
        shortAnswers += isShort;
        rareAnswers += isRare;
        chosen.push_back(candidate.index);
    }
    if (static_cast<int>(chosen.size()) < shape.minAnswers) return std::nullopt;

    std::vector<std::string> words;
    for (const auto index : chosen) words.push_back(_words[index].text);
    // The board takes the level's number of answers, or more, up to as many as a board
    // holds, while the everyday words left off it would not all fit among the extras.
    const auto most = std::min<std::size_t>(words.size(), static_cast<std::size_t>(std::max(shape.maxAnswers, kMaxRows)));
    // With 5 to 8 answers, Below(4) gives 0 to 3 and so a target of 5 to 8, then cut to the words
    // there are. maxAnswers must not be below minAnswers, or the bound would be wrong.
    auto target = std::min<std::size_t>(
        static_cast<std::size_t>(shape.minAnswers +
                                 static_cast<int>(Below(static_cast<std::size_t>(shape.maxAnswers - shape.minAnswers + 1)))),
        most);
    Board board;
    // These point into the builder's word list, which does not change after construction.
    std::vector<const Entry*> extras;
    std::size_t cap = 0;
    // Each extra answer on the board raises the cap by 3. With 4 on it and 14 everyday words left
    // off, the cap of 12 is too small; at 5 the cap is 15 and at most 14 are left, so the loop
    // ends.
    for (;; ++target) {
        if (shape.gameTypeIndex == 0) {
            // The layout takes one limit for both sides, so the smaller of the two is passed.
            board = LayOutCrossword(words, std::min(kMaxColumns, kMaxRows), target);
        } else {
            board = LayOutRows(std::vector<std::string>(
                words.begin(), words.begin() + static_cast<std::ptrdiff_t>(std::min(words.size(), target))));
            // A larger target would keep the same words and could not make the board narrower, so
            // the wheel is given up at once.
            if (board.X > kMaxColumns) return std::nullopt;
        }
        if (static_cast<int>(board.words.size()) < shape.minAnswers) return std::nullopt;

        // Extra words: everyday answers first, the rest by length, up to the cap.
        const std::unordered_set<std::string> onBoard(board.words.begin(), board.words.end());
        extras.clear();
        std::size_t everyday = 0;
        for (const auto& entry : _words) {
            // Goes through the whole list, so answers refused for this level by tier, lateness or
            // recent use can still count as extras.
            if (!FitsWheel(entry, wheel, mask) || onBoard.count(entry.text)) continue;
            extras.push_back(&entry);
            everyday += entry.answer && entry.tier == 1;
        }
        cap = board.words.size() * static_cast<std::size_t>(kExtrasPerAnswer);
        if (everyday <= cap) break;
        // Fewer words than asked for means the crossword already tried them all, and a higher
        // target would give the same board.
        if (board.words.size() < target || target >= most) return std::nullopt;
    }
    std::sort(extras.begin(), extras.end(), [](const Entry* a, const Entry* b) {
        return std::tuple(!(a->answer && a->tier == 1), a->length, a->text) <
               std::tuple(!(b->answer && b->tier == 1), b->length, b->text);
    });
    // Everyday answers sort first and the loop above made sure they fit the cap, so only less
    // familiar words are cut. Equal lengths are ordered by text, which keeps the cut the same on
    // every run.
    if (extras.size() > cap) extras.resize(cap);

    // A shuffle whose reading order spells none of the level's words.
    std::vector<std::vector<std::string>> spelt;
    for (const auto& word : board.words) spelt.push_back(Letters(word));
    for (const auto* entry : extras) spelt.push_back(Letters(entry->text));
    std::vector<std::string> wheelLetters;
    for (std::size_t i = 0; i < wheel.size(); ++i) {
        for (int k = 0; k < wheel[i]; ++k) wheelLetters.emplace_back(LetterAt(static_cast<int>(i)));
    }
    bool clean = false;
    for (int attempt = 0; attempt < kShuffleTries && !clean; ++attempt) {
        Shuffle(wheelLetters);
        clean = std::none_of(spelt.begin(), spelt.end(), [&](const auto& word) { return WheelSpells(wheelLetters, word); });
    }
    if (!clean) return std::nullopt;

    GameLevel level;
    level.gameTypeIndex = shape.gameTypeIndex;
    level.X = board.X;
    level.Y = board.Y;
    level.Map = board.Map;
    for (const auto& word : board.words) level.ValidWords += (level.ValidWords.empty() ? "" : "|") + word;
    for (const auto& letter : wheelLetters) level.Word += letter;
    for (const auto* entry : extras) level.ExtraWords.push_back(entry->text);
    // The order by familiarity mattered only for the cut, so the list can now be sorted by text.
    std::sort(level.ExtraWords.begin(), level.ExtraWords.end());

    // One coin tile a level, on a letter cell.
    level.Stars.assign(level.Map.size(), false);
    std::vector<std::size_t> letterCells;
    for (std::size_t i = 0; i < level.Map.size(); ++i) {
        if (!level.Map[i].empty()) letterCells.push_back(i);
    }
    // Below divides by its bound, so there must be a letter cell; the board has been checked to
    // hold at least minAnswers words.
    level.Stars[letterCells[Below(letterCells.size())]] = true;

    Built built{wheel, {}};
    for (const auto& word : board.words) {
        // The search always finds a match, because the board's words come from the chosen ones and
        // texts are unique. Chosen answers that got no place are not counted as used.
        const auto it = std::find_if(chosen.begin(), chosen.end(), [&](std::size_t index) { return _words[index].text == word; });
        built.answers.push_back(*it);
        ++_uses[*it];
        _lastUse[*it] = number;
    }
    // Kept for the whole game, while the list below drops its oldest level once it holds more than
    // 50.
    _usedWheels.push_back(wheel);
    _recent.push_back(std::move(built));
    if (static_cast<int>(_recent.size()) > kNearLevels) _recent.pop_front();
    return level;
}
