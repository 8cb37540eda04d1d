/*
 * Keeps each currency's count in memory and in the preferences store, and lets a price or reward
 * check, spend or add itself. A CurrencyNeeded finds the manager through Instance() and passes
 * itself on; the count itself changes in Currency. Spending, adding and setting all end in Change,
 * which updates the count, tells the listeners and saves. Init reads the saved count, so it has to
 * run before the first change, which would otherwise overwrite that count.
 */
#include "game/economy/CurrencyManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Preferences.hpp"

#include <limits>

namespace ZelvoTool::Currency {
namespace {

std::string CountKey(const std::string& name) { return "currencyCount_" + name; }

// The preferences store keeps signed integers; a count keeps its 32 bits unchanged there.
int ToStored(std::uint32_t count) { return static_cast<int>(count); }
// 3000000000 is stored as -1294967296 and comes back as 3000000000, so a negative stored number is
// a large count.
std::uint32_t FromStored(int stored) { return static_cast<std::uint32_t>(stored); }

} // namespace

void CurrencyManager::Currency::Init()
{
    nowCount = FromStored(engine::Preferences::GetInt(CountKey(name), ToStored(firstCount)));
}

bool CurrencyManager::Currency::ChekCount(std::uint32_t count, bool /*callNoCurrency*/) const
{
    return nowCount >= count;
}

void CurrencyManager::Currency::UseCurrency(std::uint32_t count)
{
    // Refused before the subtraction, because unsigned 3 - 5 would give 4294967294.
    if (count > nowCount) {
        engine::Log::Warning("not enough " + name + ": " + std::to_string(nowCount) + " held, "
                             + std::to_string(count) + " asked");
        return;
    }
    Change(nowCount - count);
}

void CurrencyManager::Currency::UseCurrency(std::uint32_t count, SpecialData::Reason /*reason*/) { UseCurrency(count); }

void CurrencyManager::Currency::AddCurrency(std::uint32_t count)
{
    // Compared with the room left, since the sum itself could wrap: with 4294967290 held, room is
    // 5, so adding 10 stops at 4294967295 instead of wrapping to 4.
    const std::uint32_t room = std::numeric_limits<std::uint32_t>::max() - nowCount;
    Change(count > room ? std::numeric_limits<std::uint32_t>::max() : nowCount + count);
}

void CurrencyManager::Currency::AddCurrency(std::uint32_t count, SpecialData::Reason /*reason*/) { AddCurrency(count); }

void CurrencyManager::Currency::SetCurrency(std::uint32_t count) { Change(count); }

void CurrencyManager::Currency::Save() const { engine::Preferences::SetInt(CountKey(name), ToStored(nowCount)); }

// Listeners hear the new count before it is saved.
void CurrencyManager::Currency::Change(std::uint32_t count)
{
    nowCount = count;
    if (!changeValueEvents.Empty()) changeValueEvents.Invoke(nowCount);
    Save();
}

bool CurrencyManager::CurrencyNeeded::Chek(bool callNoEvent) const
{
    auto* store = Instance();
    return store && store->ChekCount(*this, callNoEvent);
}

bool CurrencyManager::CurrencyNeeded::Use() const
{
    // Chek is false without a manager, so Instance() is not null on the next line.
    if (!Chek()) return false;
    Instance()->UseCurrency(*this);
    return true;
}

bool CurrencyManager::CurrencyNeeded::Use(SpecialData::Reason /*reason*/) const { return Use(); }

void CurrencyManager::CurrencyNeeded::Add() const
{
    if (auto* store = Instance()) store->AddCurrency(*this);
}

void CurrencyManager::CurrencyNeeded::Add(SpecialData::Reason /*reason*/) const { Add(); }

std::string CurrencyManager::CurrencyNeeded::GetSprite() const
{
    auto* store = Instance();
    const Currency* currency = store ? store->GetCurrency(*this) : nullptr;
    return currency ? currency->icon : std::string();
}

} // namespace ZelvoTool::Currency
