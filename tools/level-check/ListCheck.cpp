#include "tools/level-check/ListCheck.hpp"

#include <map>
#include <unordered_map>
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

// Where each kind of kinds.txt lets a word be.
enum class Place { OffBoards, Nowhere, Late, Headword };

const std::map<std::string, Place>& Kinds()
{
    static const std::map<std::string, Place> kinds = {
        {"religious", Place::OffBoards},
        {"birth", Place::OffBoards},
        {"bodily", Place::OffBoards},
        {"sexual", Place::OffBoards},
        {"nudity", Place::OffBoards},
        {"tobacco", Place::OffBoards},
        {"drugs", Place::OffBoards},
        {"political", Place::OffBoards},
        {"insensitive", Place::OffBoards},
        {"formal", Place::OffBoards},
        {"bureaucratic", Place::OffBoards},
        {"technical", Place::OffBoards},
        {"foreign", Place::OffBoards},
        {"variant", Place::OffBoards},
        {"hamza", Place::OffBoards},
        {"phrase", Place::OffBoards},
        {"proper", Place::Nowhere},
        {"brand", Place::Nowhere},
        {"misspelt", Place::Nowhere},
        {"inflected", Place::Nowhere},
        {"plural", Place::Nowhere},
        {"death", Place::Late},
        {"weapon", Place::Late},
        {"war", Place::Late},
        {"harm", Place::Late},
        {"headword", Place::Headword},
    };
    return kinds;
}

std::unordered_set<std::string> Headwords(const WordLists& lists)
{
    std::unordered_set<std::string> out;
    for (const auto& [word, kind] : lists.kinds) {
        if (kind == "headword") out.insert(word);
    }
    return out;
}

// The keyboard has no hamza seat, so ئ is written ی and ؤ و: after a consonant that gives a
// doubled ی (پروتیین for پروتئین), and ؤ gives a doubled و (مسوول). Some words are spelt so
// (تعیین, طاووس); kinds.txt names those.
bool LooksHamzaLess(const std::string& word)
{
    const auto letters = Letters(word);
    for (std::size_t i = 0; i + 1 < letters.size(); ++i) {
        if (letters[i] == "و" && letters[i + 1] == "و") return true;
        if (letters[i] == "ی" && letters[i + 1] == "ی" &&
            (i == 0 || (letters[i - 1] != "ا" && letters[i - 1] != "آ" && letters[i - 1] != "و" && letters[i - 1] != "ی")))
            return true;
    }
    return false;
}

} // namespace

std::vector<std::string> CheckInflections(const WordLists& lists)
{
    std::unordered_set<std::string> listed(lists.extras.begin(), lists.extras.end());
    for (const auto& answer : lists.answers) listed.insert(answer.text);
    const auto headwords = Headwords(lists);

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
    // ب, a present stem of two letters or more and a plural person ending: بگویید, بسازیم, بخورند.
    auto imperative = [](const std::string& word) {
        if (!StartsWith(word, "ب")) return false;
        for (const std::string ending : {"ید", "یم", "ند"}) {
            if (EndsWith(word, ending) && Letters(word).size() >= Letters(ending).size() + 3) return true;
        }
        return false;
    };

    // Every answer was read and given a tier, so an answer of such a shape is a headword
    // (مردم, شدید); the extras are checked.
    std::vector<std::string> out;
    for (const auto& word : lists.extras) {
        if (headwords.count(word)) continue;
        for (const std::string plural : {"ها", "های", "هایی"}) {
            if (EndsWith(word, plural) && listed.count(word.substr(0, word.size() - plural.size()))) {
                out.push_back(word + " is a plural made with ها");
                break;
            }
        }
        if (pastForm(word)) out.push_back(word + " is a past-tense verb form");
        if (StartsWith(word, "نمی")) out.push_back(word + " is a negated verb form");
        if (imperative(word)) out.push_back(word + " is an imperative or subjunctive verb form");
        for (const std::string pronoun : {"م", "ت", "ش", "مان", "تان", "شان"}) {
            if (word == "خود" + pronoun) out.push_back(word + " is خود with a pronoun");
        }
    }
    return out;
}

std::vector<std::string> CheckKinds(const WordLists& lists)
{
    std::vector<std::string> out;
    std::unordered_map<std::string, const AnswerWord*> answers;
    for (const auto& answer : lists.answers) answers[answer.text] = &answer;
    const std::unordered_set<std::string> extras(lists.extras.begin(), lists.extras.end());
    const std::unordered_set<std::string> blocked(lists.blocked.begin(), lists.blocked.end());
    for (const auto& [word, answer] : answers) {
        if (extras.count(word)) out.push_back(word + " is an answer and an extra");
        if (blocked.count(word)) out.push_back(word + " is an answer and blocked");
    }
    for (const auto& word : lists.extras) {
        if (blocked.count(word)) out.push_back(word + " is an extra and blocked");
    }

    // A word has one kind, and may be called a headword besides (تشییع is both death and one).
    std::unordered_map<std::string, std::string> kindOf;
    const auto headwords = Headwords(lists);
    for (const auto& [word, kind] : lists.kinds) {
        const auto place = Kinds().find(kind);
        if (place == Kinds().end()) {
            out.push_back(word + ": kind " + kind + " is none of ours");
            continue;
        }
        if (place->second == Place::Headword) continue;
        if (const auto [it, fresh] = kindOf.emplace(word, kind); !fresh) {
            out.push_back(word + " has two kinds, " + it->second + " and " + kind);
            continue;
        }
        const auto answer = answers.find(word);
        switch (place->second) {
        case Place::OffBoards:
            if (answer != answers.end()) out.push_back(word + " is " + kind + " and kept off the boards, but is an answer");
            break;
        case Place::Nowhere:
            if (answer != answers.end() || extras.count(word))
                out.push_back(word + " is " + kind + " and in no list, but is listed");
            break;
        case Place::Late:
            if (answer != answers.end() && !answer->second->late) out.push_back(word + " is " + kind + " but not marked late");
            break;
        case Place::Headword: break;
        }
    }
    for (const auto& [word, answer] : answers) {
        const auto kind = kindOf.find(word);
        const bool lateKind = kind != kindOf.end() && Kinds().at(kind->second) == Place::Late;
        if (answer->late && !lateKind) out.push_back(word + " is marked late with no kind of death, weapon, war or harm");
    }

    // Shapes on the boards, for the answers kinds.txt does not call headwords.
    std::unordered_set<std::string> listed(lists.extras.begin(), lists.extras.end());
    for (const auto& [word, answer] : answers) listed.insert(word);
    for (const auto& [word, answer] : answers) {
        if (headwords.count(word)) continue;
        if (LooksHamzaLess(word)) out.push_back(word + " looks misspelt without its hamza");
        // ان or یان after a listed word (دوستان, اطرافیان), گان after one ending in ه (پرندگان).
        for (const auto& [ending, stemEnd] : {std::pair<std::string, std::string>{"ان", ""}, {"یان", ""}, {"گان", "ه"}}) {
            if (!EndsWith(word, ending)) continue;
            const std::string stem = word.substr(0, word.size() - ending.size()) + stemEnd;
            if (Letters(stem).size() >= 2 && listed.count(stem)) {
                out.push_back(word + " looks like a plural made with ان of " + stem);
                break;
            }
        }
    }
    return out;
}
