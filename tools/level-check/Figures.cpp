/*
 * Turns a built game into one block of text for a person to read. LevelFigures goes through the
 * levels once, adding to a Section per section index and noting in uses the levels where each
 * answer stands; the tables are then printed from those sums. Tiers come from the answer list by
 * exact text, and the ramp rows come from Ramp. Nothing is judged here: the figures are shown
 * whatever they are.
 */
#include "tools/level-check/Figures.hpp"

#include "tools/level-check/LevelCheck.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <map>
#include <unordered_map>

namespace {

// Running sums for one section; averages are made only when its row is printed. The array slots
// are the sizes and tiers themselves, so wheels[6] counts wheels of six letters, and tiers[0]
// takes answers that the list does not have.
struct Section {
    int levels = 0;
    int rows = 0;
    std::array<int, 9> wheels{};  // by wheel size
    std::array<int, 9> lengths{}; // answers by length
    std::array<int, 4> tiers{};   // answers by tier
    int answers = 0;
    int extras = 0;
    double mostExtras = 0; // the highest extras per answer of one level
    int fullWheel = 0;     // answers that use every letter of the wheel
    int noFullWheel = 0;   // levels with none
};

// The values go to snprintf as they are, so each must match its place in the format, and a
// std::string has to be given as c_str(). Text beyond 255 characters is cut.
std::string Format(const char* format, auto... values)
{
    char line[256];
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

} // namespace

std::string LevelFigures(const std::vector<GameLevel>& levels, const WordLists& lists)
{
    std::unordered_map<std::string, int> tiers;
    for (const auto& answer : lists.answers) tiers[answer.text] = answer.tier;

    std::map<int, Section> sections;
    std::map<std::string, std::vector<int>> uses;
    for (const auto& level : levels) {
        Section& s = sections[level.sectionIndex];
        const auto answers = SplitAnswers(level.ValidWords);
        ++s.levels;
        s.rows += level.Gameplay() == GameplayType::Kavrin;
        // Sizes above 8 are counted in the last slot, which keeps the index inside the array.
        ++s.wheels[std::min<std::size_t>(Letters(level.Word).size(), 8)];
        for (const auto& answer : answers) {
            ++s.lengths[std::min<std::size_t>(Letters(answer).size(), 8)];
            const auto tier = tiers.find(answer);
            ++s.tiers[tier == tiers.end() ? 0 : static_cast<std::size_t>(tier->second)];
            uses[answer].push_back(level.level);
        }
        s.answers += static_cast<int>(answers.size());
        const int full = FullWheelAnswers(level);
        s.fullWheel += full;
        s.noFullWheel += full == 0;
        s.extras += static_cast<int>(level.ExtraWords.size());
        // A level without answers would divide by zero. This keeps the highest single level, while
        // the figure printed before it is the average over the section.
        if (!answers.empty())
            s.mostExtras =
                std::max(s.mostExtras, static_cast<double>(level.ExtraWords.size()) / static_cast<double>(answers.size()));
    }

    std::string out = Format("%zu levels\n", levels.size());
    out += "section levels rows | wheels 4/5/6/7/8        | answers a level | answer lengths 3/4/5/6/7/8     | mean length | "
           "extras an answer (most) | tiers 1/2/3     | full-wheel a level (levels with none)\n";
    for (const auto& [index, s] : sections) {
        double length = 0;
        // Each length weighs as often as it occurs: two answers of 3 letters and one of 6 give 12,
        // and 12 / 3 answers is a mean of 4.00.
        for (std::size_t n = 3; n < s.lengths.size(); ++n) length += static_cast<double>(n) * s.lengths[n];
        const double perAnswer = s.answers ? static_cast<double>(s.extras) / s.answers : 0;
        out += Format("%7d %6d %4d | %4d/%4d/%4d/%4d/%4d | %15.2f | %4d/%4d/%4d/%4d/%4d/%4d | %11.2f | %13.2f (%4.2f) | "
                      "%4d/%4d/%4d | %18.2f (%d)\n",
                      index, s.levels, s.rows, s.wheels[4], s.wheels[5], s.wheels[6], s.wheels[7], s.wheels[8],
                      s.levels ? static_cast<double>(s.answers) / s.levels : 0.0, s.lengths[3], s.lengths[4], s.lengths[5],
                      s.lengths[6], s.lengths[7], s.lengths[8], s.answers ? length / s.answers : 0.0, perAnswer, s.mostExtras,
                      s.tiers[1], s.tiers[2], s.tiers[3], s.levels ? static_cast<double>(s.fullWheel) / s.levels : 0.0,
                      s.noFullWheel);
    }

    // The ramp as played: the opening in blocks, then each pair of random sections.
    out += "ramp as played          | levels | wheel | answers | difficulty\n";
    for (const auto& stretch : Ramp(levels)) {
        out += Format("%-23s | %6d | %5.2f | %7.2f | %10.2f\n", stretch.name.c_str(), stretch.levels, stretch.wheel,
                      stretch.answers, stretch.Difficulty());
    }

    // Every answer of the lists by tier, and how many of each tier the boards use.
    std::array<int, 4> listed{};
    std::array<int, 4> late{};
    for (const auto& answer : lists.answers) {
        ++listed[static_cast<std::size_t>(std::clamp(answer.tier, 0, 3))];
        late[static_cast<std::size_t>(std::clamp(answer.tier, 0, 3))] += answer.late;
    }
    // Counts different words, not placings: an answer on three boards adds 1 here.
    std::array<int, 4> used{};
    for (const auto& [answer, at] : uses) {
        const auto tier = tiers.find(answer);
        ++used[tier == tiers.end() ? 0 : static_cast<std::size_t>(tier->second)];
    }
    out += Format("answer list: %zu words; tier 1 %d (%d late), tier 2 %d (%d late), tier 3 %d (%d late); on boards %d/%d/%d\n",
                  lists.answers.size(), listed[1], late[1], listed[2], late[2], listed[3], late[3], used[1], used[2], used[3]);
    out +=
        Format("extras %zu, blocked %zu, read for a kind %zu\n", lists.extras.size(), lists.blocked.size(), lists.kinds.size());

    std::array<int, 16> byUses{};
    int closest = INT_MAX;
    int placed = 0;
    for (const auto& [answer, at] : uses) {
        ++byUses[std::min<std::size_t>(at.size(), byUses.size() - 1)];
        placed += static_cast<int>(at.size());
        // at holds level numbers in the order the levels were given, so the gaps are right only
        // when levels come sorted by number: 4, 30 and 52 give 26 and 22, and 22 is kept.
        for (std::size_t i = 1; i < at.size(); ++i) closest = std::min(closest, at[i] - at[i - 1]);
    }
    out += Format("answers: %d placed, %zu different; used once %d, twice %d, 3 times %d, 4 times %d, more %d\n", placed,
                  uses.size(), byUses[1], byUses[2], byUses[3], byUses[4], [&] {
                      int more = 0;
                      for (std::size_t n = 5; n < byUses.size(); ++n) more += byUses[n];
                      return more;
                  }());
    out += closest == INT_MAX ? std::string("no answer comes back\n")
                              : Format("closest repeat of an answer: %d levels apart\n", closest);
    return out;
}
