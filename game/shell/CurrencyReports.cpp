/*
 * Sends each currency change to two independent analytics receivers, skipping whichever has no
 * instance.
 */
#include "game/shell/CurrencyReports.hpp"

#include "game/analytics/GameAnalytic.hpp"
#include "game/analytics/GameAnalyticsManager.hpp"

#include <string>

namespace CurrencyReports {
namespace {

void Report(SpecialData::CurrencyName currency, int amount, const char* usage)
{
    // The float is exact only up to 16,777,216; the call below passes the amount as an int.
    if (auto* analytics = GameAnalyticsManager::Instance()) analytics->Currency(currency, static_cast<float>(amount), usage);
    if (auto* server = ZelvoTool::Server::GameAnalytic::Instance())
        server->SetCurrency(std::string(SpecialData::Name(currency)), usage, amount);
}

} // namespace

void Gain(SpecialData::CurrencyName currency, int amount)
{
    Report(currency, amount, "Increase");
}

void Spend(SpecialData::CurrencyName currency, int amount)
{
    // The amount keeps its sign: spending 50 is reported as 50 with "Decrease", not as -50.
    Report(currency, amount, "Decrease");
}

} // namespace CurrencyReports
