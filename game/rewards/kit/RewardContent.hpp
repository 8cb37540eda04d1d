#pragma once

#include "game/common/ContentFault.hpp"
#include "game/rewards/kit/Reward.hpp"

#include "engine/core/WallClock.hpp"
#include "engine/platform/Files.hpp"

#include <string>
#include <vector>

// The authored data of the reward features (content/rewards/*.json), read and checked at
// load. Every fault is named with its file, item and field; content with a fault is not
// used, so a feature with broken data stays closed instead of paying something odd.
namespace RewardContent {

struct Problems {
    ContentFaults faults;
    bool Ok() const { return faults.empty(); }
    // Writes every fault to the log as an error.
    void Log() const;
};

struct DailyDay {
    int id = 0;
    RewardList rewards;
};

struct Daily {
    std::vector<DailyDay> days;
};

struct SpinnerPackage {
    std::string name;
    SpecialData::CurrencyName currency = SpecialData::CurrencyName::Coin;
    int count = 0;
    int chance = 10;
};

struct Spinner {
    int period = 21600;    // seconds until the free spin is back
    float rollSeconds = 4; // length of the main roll
    std::string curve = "cubicOut";
    std::vector<SpinnerPackage> packages;
};

struct Rating {
    int countShow = 5; // the prompt's period in levels
};

struct HintGenerator {
    int maximumCount = 3;
    int requiredTimeToGenerate = 3600; // seconds for one hint; never 0
    SpecialData::CurrencyName currencyName = SpecialData::CurrencyName::Hint01;
};

struct ShopTier {
    int tier = 1;
    int fromLevel = 11;
    double coinsPerMinute = 0;
    int cap = 0;
};

struct Shop {
    int unlockLevel = 11;
    std::vector<ShopTier> tiers; // by fromLevel, rising
};

struct NewYearDay {
    std::string name;
    RewardList rewards;
};

struct NewYear {
    std::string keyPrefix;
    std::vector<engine::DateTime> starts; // the first day of each year's window, rising
    std::vector<NewYearDay> days;         // the window is as long as its days
};

// Each reads its file into out and returns what is wrong with it (nothing when usable).
Problems Load(const engine::Path& file, Daily& out);
Problems Load(const engine::Path& file, Spinner& out);
Problems Load(const engine::Path& file, Rating& out);
Problems Load(const engine::Path& file, HintGenerator& out);
Problems Load(const engine::Path& file, Shop& out);
Problems Load(const engine::Path& file, NewYear& out);

// The folder of these files in the installed content.
engine::Path Folder();
// Every reward file of a content folder's rewards/, as the game would read them.
Problems CheckAll(const engine::Path& contentFolder);

} // namespace RewardContent
