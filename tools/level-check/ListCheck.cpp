#include "tools/level-check/ListCheck.hpp"

#include <unordered_set>

namespace {

bool EndsWith(const std::string& word, const std::string& end)
{
    return word.size() > end.size() && word.compare(word.size() - end.size(), end.size(), end) == 0;
}

bool StartsWith(const std::string& word, const std::string& start)
{
    return word.size() > start.size() && word.compare(0, start.size(), start) == 0;
}

} // namespace

std::vector<std::string> CheckInflections(const WordLists& lists)
{
    std::unordered_set<std::string> listed(lists.extras.begin(), lists.extras.end());
    for (const auto& answer : lists.answers) listed.insert(answer.text);

    // Past stems of the listed infinitives: رفتن gives رفت.
    std::unordered_set<std::string> pastStems;
    for (const auto& word : listed) {
        if (!EndsWith(word, "ن")) continue;
        const std::string stem = word.substr(0, word.size() - std::string("ن").size());
        if (Letters(stem).size() >= 2 && (EndsWith(stem, "ت") || EndsWith(stem, "د"))) pastStems.insert(stem);
    }
    auto pastForm = [&](const std::string& word) {
        for (const std::string prefix : {"", "ن", "می", "نمی"}) {
            if (!prefix.empty() && !StartsWith(word, prefix)) continue;
            const std::string rest = word.substr(prefix.size());
            // Not ید, nor a bare stem after می: تمدید and میلاد only look like verbs.
            for (const std::string ending : {"م", "یم", "ند"}) {
                if (EndsWith(rest, ending) && pastStems.count(rest.substr(0, rest.size() - ending.size()))) return true;
            }
        }
        return false;
    };

    // Every answer was read and given a tier, so an answer of such a shape is a headword
    // (مردم, شدید); the extras are checked.
    std::vector<std::string> out;
    for (const auto& word : lists.extras) {
        for (const std::string plural : {"ها", "های", "هایی"}) {
            if (EndsWith(word, plural) && listed.count(word.substr(0, word.size() - plural.size()))) {
                out.push_back(word + " is a plural made with ها");
                break;
            }
        }
        if (pastForm(word)) out.push_back(word + " is a past-tense verb form");
        if (StartsWith(word, "نمی")) out.push_back(word + " is a negated verb form");
        for (const std::string pronoun : {"م", "ت", "ش", "مان", "تان", "شان"}) {
            if (word == "خود" + pronoun) out.push_back(word + " is خود with a pronoun");
        }
    }
    return out;
}
