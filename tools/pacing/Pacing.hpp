#pragma once

#include "game/story/NarrativeLoader.hpp"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// What a typical player earns and spends, level after level. Prices come from the content;
// the habits are our guess at an ordinary player and are printed with the table.
struct Economy {
    int moneyPerLevel = 70;
    int coinsPerLevel = 6;
    int coinsPerLevelWithAdvert = 18;
    int jarCapacity = 10;
    int jarReward = 25;
    int hintPrice = 30;      // hint 1, the one most bought
    int coinLookPrice = 150; // a replace piece's third look
    // Habits.
    int advertEveryNthLevel = 3; // one level in three is collected with an advert
    int extraWordsPerLevel = 2;
    int hintEveryNthLevel = 3; // one bought hint every third level, when the coins allow
    bool buysCoinLook = true;  // at a replace job, takes the coin look when it can pay
};

// Reads the prices from the content folder (main and judgement scenes); habits keep defaults.
Economy LoadEconomy(const std::filesystem::path& contentFolder);

// The names of the narratives that open each chapter ("chapters" in the story file), in order;
// empty when the story does not name its chapters (then it is one chapter).
std::vector<std::string> LoadChapterStarts(const std::filesystem::path& contentFolder);

struct JobPace {
    std::string questName;
    int price = 0;
    int level = 0;         // the first level after which the job can be paid
    int coinsForLooks = 0; // coins held when the job is paid, before any look
    int chapter = 1;
};

// Jobs in story order, each paid as soon as the money allows. A narrative named in
// chapterStarts opens the next chapter.
std::vector<JobPace> PlayForward(const NarrativeContent& story, const Economy& economy,
                                 const std::vector<std::string>& chapterStarts = {});

// The markdown table of docs/pacing.md.
std::string PacingTable(const std::vector<JobPace>& jobs, const Economy& economy);

// The levels a table promises, by job name.
std::map<std::string, int> PromisedLevels(const std::string& table);

// One line per broken promise: a job missing from the table, later than it promises, a wait
// between two jobs longer than we allow, or a story that ends outside the levels we aim for.
std::vector<std::string> PacingFaults(const std::vector<JobPace>& jobs, const std::map<std::string, int>& promised);

// The most levels a player waits from one job (or the start) to the next.
int LongestWait(const std::vector<JobPace>& jobs);

// The level of each chapter's last job, first chapter first.
std::vector<int> ChapterEnds(const std::vector<JobPace>& jobs);

// The game ships 2,020 levels; the last job comes near their end.
inline constexpr int kEarliestEnd = 1850;
inline constexpr int kLatestEnd = 2020;
inline constexpr int kLongestWait = 60;
