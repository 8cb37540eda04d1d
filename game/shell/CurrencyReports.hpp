#pragma once

#include "game/common/SpecialData.hpp"

// The one place a currency's change is told to analytics, both the analytics service and the
// backend's batches: a gain when it is earned (whether it lands at once or flies), a cost
// when it is taken.
namespace CurrencyReports {

void Gain(SpecialData::CurrencyName currency, int amount);
void Spend(SpecialData::CurrencyName currency, int amount);

} // namespace CurrencyReports
