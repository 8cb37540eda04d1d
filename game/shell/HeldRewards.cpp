/*
 * Keeps a counter per currency in the preferences for what is earned but not yet in the currency
 * store. Hold raises the counter and reports the gain, Release moves an amount from counter to
 * store, and PayAll releases what is left for the listed currencies.
 */
#include "game/shell/HeldRewards.hpp"

#include "game/currency/CurrencyManager.hpp"
#include "game/shell/CurrencyReports.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Preferences.hpp"

#include <algorithm>
#include <string>

using ZelvoTool::Currency::CurrencyManager;
using CurrencyName = SpecialData::CurrencyName;

namespace HeldRewards {
namespace {

std::string Key(CurrencyName currency)
{
    return "HeldCurrency_" + std::string(SpecialData::Name(currency));
}

} // namespace

int Held(CurrencyName currency)
{
    // A negative stored value is read as nothing held.
    return std::max(engine::Preferences::GetInt(Key(currency), 0), 0);
}

void Hold(CurrencyName currency, int amount)
{
    if (amount <= 0) return;
    engine::Preferences::SetInt(Key(currency), Held(currency) + amount);
    // A gain is reported once, when it is earned.
    CurrencyReports::Gain(currency, amount);
}

int Release(CurrencyName currency, int amount)
{
    auto* store = CurrencyManager::Instance();
    // The request is cut to what is held: asking for 10 with 4 held moves 4, and a negative
    // request moves nothing.
    const int moved = std::min(std::max(amount, 0), Held(currency));
    if (!store || moved == 0) return 0;
    // Lives until the function returns, so the add and the lowered counter fall within the same
    // batch.
    engine::Preferences::Batch step;
    store->AddCurrency(CurrencyManager::CurrencyNeeded{currency, static_cast<std::uint32_t>(moved)});
    engine::Preferences::SetInt(Key(currency), Held(currency) - moved);
    return moved;
}

void PayAll()
{
    for (const CurrencyName currency : {CurrencyName::Star, CurrencyName::Coin, CurrencyName::Hint01, CurrencyName::Hint02,
                                        CurrencyName::Hint03, CurrencyName::Money})
        if (const int held = Held(currency); held > 0) {
            engine::Log::Info("held reward paid at start: " + std::to_string(held) + " " +
                              std::string(SpecialData::Name(currency)));
            Release(currency, held);
        }
}

} // namespace HeldRewards
