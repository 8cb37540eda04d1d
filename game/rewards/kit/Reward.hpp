#pragma once

#include "game/common/SpecialData.hpp"

#include <vector>

// One gift of the daily and new-year calendars.
struct Reward {
    SpecialData::CurrencyName currencyName = SpecialData::CurrencyName::Coin;
    int rewardAmount = 0;
};

using RewardList = std::vector<Reward>;
