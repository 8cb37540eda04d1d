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
        m.length /= std::max(answerCounts[section], 1);
    }
    return means;
}

} // namespace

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
            if (at[i] - at[i - 1] <= kRepeatGap) {
                out.push_back("answer " + answer + " comes back within " + std::to_string(kRepeatGap) +
                              " levels: " + std::to_string(at[i - 1]) + " and " + std::to_string(at[i]));
            }
        }
    }

    std::map<std::string, int> wheels; // letters in order, first level with them
    for (std::size_t i = 0; i < levels.size(); ++i) {
        auto letters = Letters(levels[i].Word);
        std::sort(letters.begin(), letters.end());
        std::string key;
        for (const auto& letter : letters) key += letter;
        if (const auto [it, fresh] = wheels.emplace(key, levels[i].level); !fresh) {
            out.push_back(Number(levels[i]) + " has the wheel of level " + std::to_string(it->second));
        }
        for (std::size_t j = i; j-- > 0 && levels[i].level - levels[j].level <= kNearLevels;) {
            int shared = 0;
            for (const auto& answer : answers[i]) shared += std::count(answers[j].begin(), answers[j].end(), answer) > 0;
            if (shared > kMaxShared)
                out.push_back(Number(levels[i]) + " shares " + std::to_string(shared) + " answers with " + Number(levels[j]));
            if (WheelDistance(levels[i].Word, levels[j].Word) <= 2)
                out.push_back(Number(levels[i]) + " has a wheel one letter from " + Number(levels[j]));
        }
    }

    // Each harder section asks for more: longer wheels, longer answers, more of them.
    const auto means = SectionMeans(levels);
    for (const auto& chain : {std::vector<int>{0, 1, 3, 5}, std::vector<int>{0, 2, 4, 6}}) {
        for (std::size_t k = 1; k < chain.size(); ++k) {
            const auto before = means.find(chain[k - 1]);
            const auto after = means.find(chain[k]);
            if (before == means.end() || after == means.end()) continue;
            const std::string pair = "section " + std::to_string(chain[k]) + " after section " + std::to_string(chain[k - 1]);
            if (after->second.wheel <= before->second.wheel) out.push_back(pair + ": wheels do not grow");
            if (after->second.length <= before->second.length) out.push_back(pair + ": answers do not grow longer");
            if (after->second.answers <= before->second.answers) out.push_back(pair + ": levels do not get more answers");
        }
    }
    return out;
}
