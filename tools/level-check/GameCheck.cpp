/*
 * Checks what can only be seen across levels: answers that come back too often or too soon, wheels
 * that are alike, and difficulty that stops rising. Ramp cuts the game into stretches and averages
 * each, and CheckGame compares those stretches and the section means from SectionMeans. Problems
 * are gathered as sentences, so one run reports them together and an empty result means none was
 * found. CheckGame takes the distance between levels from their numbers and needs the levels in
 * ascending number order.
 */
#include "tools/level-check/LevelCheck.hpp"

#include "tools/level-builder/LevelRules.hpp"

#include <algorithm>
#include <map>

using namespace level_rules;

namespace {

std::string Number(const GameLevel& level)
{
    return "level " + std::to_string(level.level);
}

struct Means {
    double wheel = 0;
    double length = 0;
    double answers = 0;
};

std::map<int, Means> SectionMeans(const std::vector<GameLevel>& levels)
{
    std::map<int, Means> means;
    std::map<int, int> counts;
    std::map<int, int> answerCounts;
    for (const auto& level : levels) {
        auto& m = means[level.sectionIndex];
        const auto answers = SplitAnswers(level.ValidWords);
        m.wheel += static_cast<double>(Letters(level.Word).size());
        m.answers += static_cast<double>(answers.size());
        for (const auto& answer : answers) m.length += static_cast<double>(Letters(answer).size());
        ++counts[level.sectionIndex];
        answerCounts[level.sectionIndex] += static_cast<int>(answers.size());
    }
    for (auto& [section, m] : means) {
        m.wheel /= counts[section];
        m.answers /= counts[section];
        // Lengths are averaged over answers, not levels. A section with no answers has a sum of 0
        // and is divided by 1 instead of 0.
        m.length /= std::max(answerCounts[section], 1);
    }
    return means;
}

std::string Range(int first, int last)
{
    return "levels " + std::to_string(first) + "-" + std::to_string(last);
}

} // namespace

std::vector<RampStretch> Ramp(const std::vector<GameLevel>& levels)
{
    std::vector<const GameLevel*> opening;
    for (const auto& level : levels) {
        if (level.sectionIndex == 0) opening.push_back(&level);
    }
    std::stable_sort(opening.begin(), opening.end(),
                     [](const GameLevel* a, const GameLevel* b) { return a->levelIndex < b->levelIndex; });

    std::vector<RampStretch> ramp;
    auto add = [&](RampStretch& stretch, const GameLevel& level) {
        ++stretch.levels;
        stretch.wheel += static_cast<double>(Letters(level.Word).size());
        stretch.answers += static_cast<double>(SplitAnswers(level.ValidWords).size());
    };
    // Turns the sums of add into averages, so it must run once, after the last add, and on a
    // stretch with at least one level.
    auto close = [](RampStretch& stretch) {
        stretch.wheel /= stretch.levels;
        stretch.answers /= stretch.levels;
    };
    // A short last block joins the one before it.
    std::size_t blocks = (opening.size() + kRampBlock / 2) / kRampBlock;
    // The division above rounds to the nearest count. With a block of 10, 34 levels would give 3
    // blocks and the last one would take 21 to 34; 36 levels would give 4. A handful of levels can
    // round to none, so they get one block.
    if (blocks == 0 && !opening.empty()) blocks = 1;
    for (std::size_t b = 0; b < blocks; ++b) {
        const std::size_t first = b * kRampBlock;
        const std::size_t last = b + 1 == blocks ? opening.size() : first + kRampBlock;
        // The numbers are places in the opening counted from 1, not level numbers. CheckGame knows
        // the opening blocks by the "levels " at the start of this name, so the two must change
        // together.
        RampStretch stretch{Range(static_cast<int>(first) + 1, static_cast<int>(last)), 0, 0, 0};
        for (std::size_t i = first; i < last; ++i) add(stretch, *opening[i]);
        close(stretch);
        ramp.push_back(stretch);
    }
    // Pairs an odd section with the even one after it, so a stretch covers both board kinds that
    // CheckLevel asks of them.
    for (int section = 1; section + 1 < LevelCheck::kCountOfSections; section += 2) {
        RampStretch stretch{"sections " + std::to_string(section) + " and " + std::to_string(section + 1), 0, 0, 0};
        for (const auto& level : levels) {
            if (level.sectionIndex == section || level.sectionIndex == section + 1) add(stretch, level);
        }
        if (stretch.levels == 0) continue;
        close(stretch);
        ramp.push_back(stretch);
    }
    return ramp;
}

std::vector<std::string> LevelCheck::CheckTutorial(const std::vector<GameLevel>& levels, const std::string& word) const
{
    const auto first = std::find_if(levels.begin(), levels.end(),
                                    [](const GameLevel& level) { return level.sectionIndex == 0 && level.levelIndex == 0; });
    if (first == levels.end()) return {"there is no first level for the tutorial word " + word};
    std::vector<std::string> out;
    const auto answers = SplitAnswers(first->ValidWords);
    if (std::find(answers.begin(), answers.end(), word) == answers.end())
        out.push_back("the tutorial word " + word + " is not an answer of " + Number(*first));
    const auto known = _answers.find(word);
    // A word that is not listed gets the same message as one of a higher tier or a late one.
    if (known == _answers.end() || known->second.tier != 1 || known->second.late)
        out.push_back("the tutorial word " + word + " is not an everyday answer");
    return out;
}

std::vector<std::string> LevelCheck::CheckGame(const std::vector<GameLevel>& levels) const
{
    std::vector<std::string> out;
    std::map<std::string, std::vector<int>> uses;
    std::vector<std::vector<std::string>> answers;
    for (const auto& level : levels) {
        answers.push_back(SplitAnswers(level.ValidWords));
        for (const auto& answer : answers.back()) uses[answer].push_back(level.level);
    }
    for (const auto& [answer, at] : uses) {
        if (static_cast<int>(at.size()) > kMaxUses)
            out.push_back("answer " + answer + " is used in " + std::to_string(at.size()) + " levels");
        for (std::size_t i = 1; i < at.size(); ++i) {
            // The gap itself is still too close: if kRepeatGap were 20, levels 5 and 25 would be
            // reported, but not 5 and 26. An answer listed twice in one level has a gap of 0 and
            // is reported too.
            if (at[i] - at[i - 1] <= kRepeatGap) {
                out.push_back("answer " + answer + " comes back within " + std::to_string(kRepeatGap) +
                              " levels: " + std::to_string(at[i - 1]) + " and " + std::to_string(at[i]));
            }
        }
    }

    std::map<std::string, int> wheels; // letters in order, first level with them
    for (std::size_t i = 0; i < levels.size(); ++i) {
        auto letters = Letters(levels[i].Word);
        // Sorted letters make one key for wheels that differ only in order. emplace keeps the
        // first level with it, so a third such wheel is also reported against the first.
        std::sort(letters.begin(), letters.end());
        std::string key;
        for (const auto& letter : letters) key += letter;
        if (const auto [it, fresh] = wheels.emplace(key, levels[i].level); !fresh) {
            out.push_back(Number(levels[i]) + " has the wheel of level " + std::to_string(it->second));
        }
        // Goes back from the level just before i and stops at the first one too far away, which is
        // why levels must be in number order. For i = 0 the test j-- > 0 fails at once.
        for (std::size_t j = i; j-- > 0 && levels[i].level - levels[j].level <= kNearLevels;) {
            int shared = 0;
            for (const auto& answer : answers[i]) shared += std::count(answers[j].begin(), answers[j].end(), answer) > 0;
            if (shared > kMaxShared)
                out.push_back(Number(levels[i]) + " shares " + std::to_string(shared) + " answers with " + Number(levels[j]));
            if (WheelDistance(levels[i].Word, levels[j].Word) <= 2)
                out.push_back(Number(levels[i]) + " has a wheel one letter from " + Number(levels[j]));
        }
    }

    // The opening is played in order: its wheels never shrink, and it keeps rising; each
    // stretch after it is harder than the one before.
    std::vector<const GameLevel*> opening;
    for (const auto& level : levels) {
        if (level.sectionIndex == 0) opening.push_back(&level);
    }
    std::stable_sort(opening.begin(), opening.end(),
                     [](const GameLevel* a, const GameLevel* b) { return a->levelIndex < b->levelIndex; });
    for (std::size_t i = 1; i < opening.size(); ++i) {
        const auto before = Letters(opening[i - 1]->Word).size();
        const auto now = Letters(opening[i]->Word).size();
        if (now < before) {
            out.push_back(Number(*opening[i]) + ": the opening's wheel shrinks from " + std::to_string(before) + " to " +
                          std::to_string(now) + " letters");
        }
    }
    const auto ramp = Ramp(levels);
    std::size_t openingBlocks = 0;
    while (openingBlocks < ramp.size() && ramp[openingBlocks].name.rfind("levels ", 0) == 0) ++openingBlocks;
    // Each block is held against the one kPlateauBlocks before it, not against its neighbour, so
    // what counts is that the rise over that span is at least kRampRise.
    for (std::size_t b = kPlateauBlocks; b < openingBlocks; ++b) {
        if (ramp[b].Difficulty() < ramp[b - kPlateauBlocks].Difficulty() + kRampRise) {
            out.push_back("a plateau in the opening: " + ramp[b].name + " are no harder than " + ramp[b - kPlateauBlocks].name);
        }
    }
    // The first pair of sections is compared with the last opening block. Starting at 1 or later
    // keeps b - 1 valid when there is no opening.
    for (std::size_t b = std::max<std::size_t>(openingBlocks, 1); b < ramp.size(); ++b) {
        if (ramp[b].Difficulty() <= ramp[b - 1].Difficulty())
            out.push_back("a plateau: " + ramp[b].name + " are no harder than " + ramp[b - 1].name);
    }

    // Each harder section asks for more: longer wheels, longer answers, more of them.
    const auto means = SectionMeans(levels);
    // Odd and even sections hold different board kinds, so each is compared with the one before of
    // its own kind, and both chains start from the opening.
    for (const auto& chain : {std::vector<int>{0, 1, 3, 5}, std::vector<int>{0, 2, 4, 6}}) {
        for (std::size_t k = 1; k < chain.size(); ++k) {
            const auto before = means.find(chain[k - 1]);
            const auto after = means.find(chain[k]);
            // With section 3 absent, both 3 after 1 and 5 after 3 are left out; 5 is not compared
            // with 1 instead.
            if (before == means.end() || after == means.end()) continue;
            const std::string pair = "section " + std::to_string(chain[k]) + " after section " + std::to_string(chain[k - 1]);
            if (after->second.wheel <= before->second.wheel) out.push_back(pair + ": wheels do not grow");
            if (after->second.length <= before->second.length) out.push_back(pair + ": answers do not grow longer");
            if (after->second.answers <= before->second.answers) out.push_back(pair + ": levels do not get more answers");
        }
    }
    return out;
}
