/*
 * Simulates a player who earns money level by level and pays the story's jobs in order, then
 * reports and checks the pace. Prices and chapter openings are read from JSON, and PlayForward
 * turns them and the story into a list of JobPace. The wait, chapter, table and fault functions
 * work on that list alone, and rely on its levels never falling. PacingTable writes the rows that
 * PromisedLevels reads back, so the column order of the two must change together.
 */
#include "tools/pacing/Pacing.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

// With exceptions off, a missing or malformed file gives a discarded value instead of throwing. It
// is not an object, so the callers' is_object tests turn it into defaults or an empty list.
nlohmann::json ReadJson(const std::filesystem::path& file)
{
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

int IntAt(const nlohmann::json& json, const char* group, const char* key, int fallback)
{
    // Both contains tests must come first, because operator[] on a const json needs a key that
    // exists.
    if (!json.is_object() || !json.contains(group) || !json[group].contains(key)) return fallback;
    // A number written with a fraction, such as 30.0, is not an integer to the parser and gives
    // the fallback.
    return json[group][key].is_number_integer() ? json[group][key].get<int>() : fallback;
}

} // namespace

Economy LoadEconomy(const std::filesystem::path& contentFolder)
{
    Economy economy;
    const nlohmann::json main = ReadJson(contentFolder / "scenes" / "main.json");
    const nlohmann::json judgement = ReadJson(contentFolder / "scenes" / "judgement.json");
    // Each field is its own fallback, so a value the scene lacks keeps the default from the
    // struct.
    economy.hintPrice = IntAt(main, "hints", "priceOfHint01", economy.hintPrice);
    economy.coinLookPrice = IntAt(main, "lookPanel", "requiredCoin", economy.coinLookPrice);
    economy.jarCapacity = IntAt(judgement, "jar", "capacity", economy.jarCapacity);
    economy.jarReward = IntAt(judgement, "jar", "reward", economy.jarReward);
    return economy;
}

std::vector<std::string> LoadChapterStarts(const std::filesystem::path& contentFolder)
{
    std::vector<std::string> starts;
    const nlohmann::json story = ReadJson(contentFolder / "story" / "narratives.json");
    if (!story.is_object() || !story.contains("chapters") || !story["chapters"].is_array()) return starts;
    // Entries without a usable name are skipped. The order matters, since PlayForward treats the
    // first name kept as the opening of chapter 1.
    for (const nlohmann::json& chapter : story["chapters"])
        if (chapter.is_object() && chapter.contains("firstNarrative") && chapter["firstNarrative"].is_string())
            starts.push_back(chapter["firstNarrative"].get<std::string>());
    return starts;
}

std::vector<JobPace> PlayForward(const NarrativeContent& story, const Economy& economy,
                                 const std::vector<std::string>& chapterStarts)
{
    std::vector<JobPace> jobs;
    int level = 0;
    long money = 0;
    long coins = 0;
    int jar = 0;
    // The hint is weighed after the jar pays but before the level's own coins arrive. With the
    // defaults, coins stand at 12 before level 3, so no hint is bought, and its advert brings them
    // to 30. The jar pays at level 5, leaving 67, and level 6 buys a hint and ends at 55. Both
    // every-Nth habits are divisors and must not be zero.
    auto playLevel = [&] {
        ++level;
        jar += economy.extraWordsPerLevel;
        if (jar >= economy.jarCapacity) {
            jar -= economy.jarCapacity;
            coins += economy.jarReward;
        }
        if (level % economy.hintEveryNthLevel == 0 && coins >= economy.hintPrice) coins -= economy.hintPrice;
        money += economy.moneyPerLevel;
        coins += level % economy.advertEveryNthLevel == 0 ? economy.coinsPerLevelWithAdvert : economy.coinsPerLevel;
    };
    int chapter = 1;
    for (std::size_t n = 0; n < story.narratives.size(); ++n) {
        const NarrativeEvent& narrative = story.narratives[n];
        // The first chapter opens the story whether or not it is named.
        const auto opens = std::find(chapterStarts.begin(), chapterStarts.end(), narrative.name);
        // Chapters are counted as their openings are met, not taken from the place in the list: if
        // the second of three names is not in the story, the third opens chapter 2.
        if (n > 0 && opens != chapterStarts.end() && opens != chapterStarts.begin()) ++chapter;
        for (const auto& event : narrative.events) {
            const auto* quests = dynamic_cast<const QuestEvent*>(event.get());
            if (!quests) continue;
            // Money left after a job carries over, so several jobs can share a level. At 70 a
            // level, two jobs of 100 are paid at levels 2 and 3, leaving 40 and then 10. A price
            // above the money held needs moneyPerLevel to be positive, or the loop would not end.
            for (const Quest& quest : quests->quests) {
                while (money < quest.countOfRequiredMoney) playLevel();
                money -= quest.countOfRequiredMoney;
                jobs.push_back({quest.questName, quest.countOfRequiredMoney, level, static_cast<int>(coins), chapter});
                // Bought after the job is recorded, so the look lowers only the coins seen by
                // later hints and jobs.
                if (economy.buysCoinLook && quest.houseItemType == HouseItemType::Replace && coins >= economy.coinLookPrice)
                    coins -= economy.coinLookPrice;
            }
        }
    }
    return jobs;
}

int LongestWait(const std::vector<JobPace>& jobs)
{
    // Starting from 0 makes the first job's wait count from the start of the game.
    int longest = 0, previous = 0;
    for (const JobPace& job : jobs) {
        longest = std::max(longest, job.level - previous);
        previous = job.level;
    }
    return longest;
}

std::vector<int> ChapterEnds(const std::vector<JobPace>& jobs)
{
    std::vector<int> ends;
    for (const JobPace& job : jobs) {
        // Chapters count from 1. One without jobs keeps the 0 it is filled with when a later
        // chapter has some.
        if (static_cast<int>(ends.size()) < job.chapter) ends.resize(job.chapter, 0);
        ends[job.chapter - 1] = job.level;
    }
    return ends;
}

std::string PacingTable(const std::vector<JobPace>& jobs, const Economy& economy)
{
    std::ostringstream out;
    out << "A player earns " << economy.moneyPerLevel << " money a level, " << economy.coinsPerLevel << " coins ("
        << economy.coinsPerLevelWithAdvert << " with an advert, one level in " << economy.advertEveryNthLevel << "), finds "
        << economy.extraWordsPerLevel << " extra words a level (a jar of " << economy.jarCapacity << " pays " << economy.jarReward
        << "), buys a " << economy.hintPrice << "-coin hint every " << economy.hintEveryNthLevel << " levels and takes the "
        << economy.coinLookPrice << "-coin look of a replaced piece whenever the coins reach it.\n\n";
    int previous = 0;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const JobPace& job = jobs[i];
        // A new chapter starts a new table, but the row number and the wait run on across the
        // break.
        if (i == 0 || job.chapter != jobs[i - 1].chapter) {
            out << (i == 0 ? "" : "\n") << "Chapter " << job.chapter << ":\n\n";
            out << "| # | job | price | level | levels after the last | coins for looks |\n";
            out << "|---|---|---|---|---|---|\n";
        }
        out << "| " << i + 1 << " | " << job.questName << " | " << job.price << " | " << job.level << " | "
            << job.level - previous << " | " << job.coinsForLooks << " |\n";
        previous = job.level;
    }
    const std::vector<int> ends = ChapterEnds(jobs);
    out << "\n";
    for (std::size_t c = 0; c < ends.size(); ++c)
        out << (c == 0 ? "Chapter " : ", chapter ") << c + 1 << (c == 0 ? " ends at level " : " at level ") << ends[c];
    out << ". The longest wait for a job is " << LongestWait(jobs) << " levels.\n";
    return out.str();
}

std::map<std::string, int> PromisedLevels(const std::string& table)
{
    std::map<std::string, int> promised;
    std::istringstream in(table);
    std::string line;
    while (std::getline(in, line)) {
        // "| # | job | price | level | ..." rows whose first cell is a number.
        std::vector<std::string> cells;
        std::istringstream row(line);
        std::string cell;
        // The leading bar makes cells[0] empty, so "| 3 | Roof | 140 | 7 | 2 | 50 |" puts the
        // number in cells[1], the job in cells[2] and the level in cells[4].
        while (std::getline(row, cell, '|')) {
            const auto first = cell.find_first_not_of(' ');
            const auto last = cell.find_last_not_of(' ');
            cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
        }
        // The digit test drops the heading and dash rows, and the size test drops prose before any
        // cell is indexed.
        if (cells.size() < 5 || cells[1].empty() || cells[1].find_first_not_of("0123456789") != std::string::npos) continue;
        // When a job name repeats, the later row wins. The level cell must begin with a number,
        // since stoi throws otherwise.
        promised[cells[2]] = std::stoi(cells[4]);
    }
    return promised;
}

std::vector<std::string> PacingFaults(const std::vector<JobPace>& jobs, const std::map<std::string, int>& promised)
{
    std::vector<std::string> faults;
    // Being paid earlier than promised is no fault, and a table row that matches no job goes
    // unreported.
    for (const JobPace& job : jobs) {
        const auto found = promised.find(job.questName);
        if (found == promised.end())
            faults.push_back(job.questName + ": not in the table");
        else if (job.level > found->second)
            faults.push_back(job.questName + ": paid at level " + std::to_string(job.level) + ", the table promises " +
                             std::to_string(found->second));
    }
    int previous = 0;
    for (const JobPace& job : jobs) {
        // A wait of exactly kLongestWait passes: 60 levels are allowed, 61 are reported.
        if (job.level - previous > kLongestWait)
            faults.push_back(job.questName + ": " + std::to_string(job.level - previous) +
                             " levels after the job before, more than " + std::to_string(kLongestWait));
        previous = job.level;
    }
    // With no jobs the end counts as level 0, which falls below kEarliestEnd and is reported. Both
    // bounds themselves are allowed.
    const int end = jobs.empty() ? 0 : jobs.back().level;
    if (end < kEarliestEnd || end > kLatestEnd)
        faults.push_back("the story ends at level " + std::to_string(end) + ", outside " + std::to_string(kEarliestEnd) + "-" +
                         std::to_string(kLatestEnd));
    return faults;
}
