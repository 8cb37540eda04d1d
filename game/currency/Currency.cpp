#include "game/currency/CurrencyManager.hpp"

#include "game/currency/CurrencyDocument.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Preferences.hpp"

#include <algorithm>

namespace ZelvoTool::Currency {
namespace {

std::string CountKey(const std::string& name)
{
    return "currencyCount_" + name;
}

// Counts stay within what the store keeps as a signed integer, so none is read back wrapped.
std::uint32_t Held(std::uint32_t count)
{
    return std::min(count, MostCurrencyCount);
}
int ToStored(std::uint32_t count)
{
    return static_cast<int>(Held(count));
}

} // namespace

void CurrencyManager::Currency::Init()
{
    const int stored = engine::Preferences::GetInt(CountKey(name), ToStored(firstCount));
    if (stored >= 0) {
        nowCount = static_cast<std::uint32_t>(stored);
        return;
    }
    engine::Log::Warning("currency " + name + ": the stored count " + std::to_string(stored) + " is no count; mended to " +
                         std::to_string(Held(firstCount)));
    nowCount = Held(firstCount);
    Save();
}

bool CurrencyManager::Currency::ChekCount(std::uint32_t count, bool /*callNoCurrency*/) const
{
    return nowCount >= count;
}

void CurrencyManager::Currency::UseCurrency(std::uint32_t count)
{
    if (count > nowCount) {
        engine::Log::Warning("not enough " + name + ": " + std::to_string(nowCount) + " held, " + std::to_string(count) +
                             " asked");
        return;
    }
    Change(nowCount - count);
}

void CurrencyManager::Currency::UseCurrency(std::uint32_t count, SpecialData::Reason /*reason*/)
{
    UseCurrency(count);
}

void CurrencyManager::Currency::AddCurrency(std::uint32_t count)
{
    const std::uint32_t room = MostCurrencyCount - Held(nowCount);
    Change(count > room ? MostCurrencyCount : nowCount + count);
}

void CurrencyManager::Currency::AddCurrency(std::uint32_t count, SpecialData::Reason /*reason*/)
{
    AddCurrency(count);
}

void CurrencyManager::Currency::SetCurrency(std::uint32_t count)
{
    Change(Held(count));
}

void CurrencyManager::Currency::Save() const
{
    engine::Preferences::SetInt(CountKey(name), ToStored(nowCount));
}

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
    if (!Chek()) return false;
    Instance()->UseCurrency(*this);
    return true;
}

bool CurrencyManager::CurrencyNeeded::Use(SpecialData::Reason /*reason*/) const
{
    return Use();
}

void CurrencyManager::CurrencyNeeded::Add() const
{
    if (auto* store = Instance()) store->AddCurrency(*this);
}

void CurrencyManager::CurrencyNeeded::Add(SpecialData::Reason /*reason*/) const
{
    Add();
}

std::string CurrencyManager::CurrencyNeeded::GetSprite() const
{
    auto* store = Instance();
    const Currency* currency = store ? store->GetCurrency(*this) : nullptr;
    return currency ? currency->icon : std::string();
}

} // namespace ZelvoTool::Currency
