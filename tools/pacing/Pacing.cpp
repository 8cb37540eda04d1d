#include "tools/pacing/Pacing.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace {

nlohmann::json ReadJson(const std::filesystem::path& file)
{
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

int IntAt(const nlohmann::json& json, const char* group, const char* key, int fallback)
{
    if (!json.is_object() || !json.contains(group) || !json[group].contains(key)) return fallback;
    return json[group][key].is_number_integer() ? json[group][key].get<int>() : fallback;
}

} // namespace

Economy LoadEconomy(const std::filesystem::path& contentFolder)
{
    Economy economy;
    const nlohmann::json main = ReadJson(contentFolder / "scenes" / "main.json");
    const nlohmann::json judgement = ReadJson(contentFolder / "scenes" / "judgement.json");
    economy.hintPrice = IntAt(main, "hints", "priceOfHint01", economy.hintPrice);
    economy.coinLookPrice = IntAt(main, "lookPanel", "requiredCoin", economy.coinLookPrice);
    economy.jarCapacity = IntAt(judgement, "jar", "capacity", economy.jarCapacity);
    economy.jarReward = IntAt(judgement, "jar", "reward", economy.jarReward);
    return economy;
}

std::vector<JobPace> PlayForward(const NarrativeContent& story, const Economy& economy)
{
    std::vector<JobPace> jobs;
    int level = 0;
    long money = 0;
    long coins = 0;
    int jar = 0;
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
    for (const NarrativeEvent& narrative : story.narratives)
        for (const auto& event : narrative.events) {
            const auto* quests = dynamic_cast<const QuestEvent*>(event.get());
            if (!quests) continue;
            for (const Quest& quest : quests->quests) {
                while (money < quest.countOfRequiredMoney) playLevel();
                money -= quest.countOfRequiredMoney;
                jobs.push_back({quest.questName, quest.countOfRequiredMoney, level, static_cast<int>(coins)});
                if (economy.buysCoinLook && quest.houseItemType == HouseItemType::Replace && coins >= economy.coinLookPrice)
                    coins -= economy.coinLookPrice;
            }
        }
    return jobs;
}

std::string PacingTable(const std::vector<JobPace>& jobs, const Economy& economy)
{
    std::ostringstream out;
    out << "A player earns " << economy.moneyPerLevel << " money a level, " << economy.coinsPerLevel << " coins ("
        << economy.coinsPerLevelWithAdvert << " with an advert, one level in " << economy.advertEveryNthLevel << "), finds "
        << economy.extraWordsPerLevel << " extra words a level (a jar of " << economy.jarCapacity << " pays " << economy.jarReward
        << "), buys a " << economy.hintPrice << "-coin hint every " << economy.hintEveryNthLevel << " levels and takes the "
        << economy.coinLookPrice << "-coin look of a replaced piece whenever the coins reach it.\n\n";
    out << "| # | job | price | level | levels after the last | coins for looks |\n";
    out << "|---|---|---|---|---|---|\n";
    int previous = 0;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const JobPace& job = jobs[i];
        out << "| " << i + 1 << " | " << job.questName << " | " << job.price << " | " << job.level << " | "
            << job.level - previous << " | " << job.coinsForLooks << " |\n";
        previous = job.level;
    }
    out << "\nThe story ends at level " << (jobs.empty() ? 0 : jobs.back().level) << ".\n";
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
        while (std::getline(row, cell, '|')) {
            const auto first = cell.find_first_not_of(' ');
            const auto last = cell.find_last_not_of(' ');
            cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
        }
        if (cells.size() < 5 || cells[1].empty() || cells[1].find_first_not_of("0123456789") != std::string::npos) continue;
        promised[cells[2]] = std::stoi(cells[4]);
    }
    return promised;
}

std::vector<std::string> PacingFaults(const std::vector<JobPace>& jobs, const std::map<std::string, int>& promised)
{
    std::vector<std::string> faults;
    for (const JobPace& job : jobs) {
        const auto found = promised.find(job.questName);
        if (found == promised.end())
            faults.push_back(job.questName + ": not in the table");
        else if (job.level > found->second)
            faults.push_back(job.questName + ": paid at level " + std::to_string(job.level) + ", the table promises " +
                             std::to_string(found->second));
    }
    const int end = jobs.empty() ? 0 : jobs.back().level;
    if (end < kEarliestEnd || end > kLatestEnd)
        faults.push_back("the story ends at level " + std::to_string(end) + ", outside " + std::to_string(kEarliestEnd) + "-" +
                         std::to_string(kLatestEnd));
    return faults;
}
