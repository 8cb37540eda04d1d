#include "game/currency/CurrencyManager.hpp"

#include "game/currency/CurrencyDocument.hpp"

#include "engine/core/Log.hpp"
#include "engine/json/JsonRecord.hpp"
#include "engine/scene/World.hpp"

#include <algorithm>
#include <memory>

namespace ZelvoTool::Currency {

// The JSON of the design document: callbacks are scene wiring, not design values.
ZOLAN_JSON_RECORD(CurrencyManager::Currency, name, icon, firstCount, nowCount, msg)

namespace {

struct DataRecord {
    std::string name;
    std::vector<CurrencyManager::Currency> Currencyies;
};
ZOLAN_JSON_RECORD(DataRecord, name, Currencyies)

int IndexOf(SpecialData::CurrencyName currency)
{
    return static_cast<int>(currency);
}

} // namespace

void CurrencyManager::Data::ToJson(nlohmann::ordered_json& json) const
{
    to_json(json, DataRecord{name, Currencyies});
}

void CurrencyManager::Data::FromJson(const nlohmann::ordered_json& json)
{
    DataRecord record{name, Currencyies};
    from_json(json, record);
    name = std::move(record.name);
    Currencyies = std::move(record.Currencyies);
}

CurrencyManager::CurrencyManager(Data authored) : dataDesing(std::move(authored)) {}

// A store found while inactive never wakes, so OnDestroy alone would leave it registered.
CurrencyManager::~CurrencyManager()
{
    if (instance == this) instance = nullptr;
}

CurrencyManager* CurrencyManager::Instance()
{
    if (!instance) {
        if (auto* world = engine::World::Current()) {
            if (auto* found = world->FindComponent<CurrencyManager>(true)) {
                instance = found;
                found->Init();
            }
        }
    }
    return instance;
}

void CurrencyManager::Awake()
{
    instance = this;
    Init();
}

void CurrencyManager::OnDestroy()
{
    if (instance == this) instance = nullptr;
}

void CurrencyManager::Init()
{
    if (_initialised) return;
    _initialised = true;
    // The design configuration (shipped, then downloaded) overrides the authored values;
    // the authored listeners stay with their currencies.
    auto authored = std::make_shared<Data>(std::move(dataDesing));
    const auto designed = authored->Load(authored);
    if (designed != authored) {
        // By name, never by position: a document in another order or with fewer entries
        // must not move one currency's values onto another.
        if (const auto fault = CurrencyDocumentFault(authored->result()))
            engine::Log::Error("CurrencyManager: the design document is refused (" + *fault +
                               "); the packaged currencies are used");
        else
            TakeDesignedValues(authored->Currencyies, designed->Currencyies);
    }
    dataDesing = std::move(*authored);
    length = dataDesing.Currencyies.size();
    for (auto& currency : dataDesing.Currencyies) currency.Init();
}

CurrencyManager::Currency* CurrencyManager::Find(std::string_view name, bool logMissing)
{
    for (auto& currency : dataDesing.Currencyies)
        if (currency.name == name) return &currency;
    if (logMissing) engine::Log::Error("not Found");
    return nullptr;
}

// The enumerator's name finds the entry, so an authored list in another order still works.
CurrencyManager::Currency* CurrencyManager::GetCurrency(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= SpecialData::CurrencyCount) return nullptr;
    return Find(SpecialData::Name(static_cast<SpecialData::CurrencyName>(index)), false);
}

CurrencyManager::Currency* CurrencyManager::GetCurrency(std::string_view name)
{
    return Find(name, false);
}
CurrencyManager::Currency* CurrencyManager::GetCurrency(const CurrencyNeeded& needed)
{
    return GetCurrency(IndexOf(needed.currencyName));
}
CurrencyManager::Currency* CurrencyManager::GetCurrency(CurrencyName currency)
{
    return GetCurrency(IndexOf(currency.type));
}

bool CurrencyManager::ChekCount(std::string_view name, std::uint32_t count)
{
    const Currency* currency = Find(name, false);
    return currency && currency->ChekCount(count);
}

bool CurrencyManager::ChekCount(int index, std::uint32_t count)
{
    const Currency* currency = GetCurrency(index);
    return currency && currency->ChekCount(count);
}

bool CurrencyManager::ChekCount(int index, std::uint32_t count, bool /*_showNoCurrency*/)
{
    return ChekCount(index, count);
}

bool CurrencyManager::ChekCount(const CurrencyNeeded& needed, bool /*_callNoCurrency*/)
{
    return ChekCount(IndexOf(needed.currencyName), needed.count);
}

bool CurrencyManager::ChekCount(std::span<const CurrencyNeeded> needed)
{
    return std::all_of(needed.begin(), needed.end(), [this](const CurrencyNeeded& entry) { return ChekCount(entry, false); });
}

void CurrencyManager::UseCurrency(std::string_view name, std::uint32_t count)
{
    if (Currency* currency = Find(name, false)) currency->UseCurrency(count);
}

void CurrencyManager::UseCurrency(int index, std::uint32_t count, SpecialData::Reason /*reason*/)
{
    if (Currency* currency = GetCurrency(index)) currency->UseCurrency(count);
}

void CurrencyManager::UseCurrency(std::string_view name, std::uint32_t count, SpecialData::Reason /*reason*/)
{
    UseCurrency(name, count);
}
void CurrencyManager::UseCurrency(const CurrencyNeeded& needed, SpecialData::Reason reason)
{
    UseCurrency(IndexOf(needed.currencyName), needed.count, reason);
}
void CurrencyManager::UseCurrency(const CurrencyNeeded& needed)
{
    UseCurrency(needed, SpecialData::Reason::Ads);
}
void CurrencyManager::UseCurrency(const CurrencyNeeded& needed, std::string_view /*reason*/)
{
    UseCurrency(needed);
}
void CurrencyManager::UseCurrency(int index, std::uint32_t count, std::string_view /*reason*/)
{
    UseCurrency(index, count, SpecialData::Reason::Ads);
}

void CurrencyManager::AddCurrency(std::string_view name, std::uint32_t count)
{
    if (Currency* currency = Find(name, true)) currency->AddCurrency(count);
}

void CurrencyManager::AddCurrency(int index, std::uint32_t count)
{
    if (Currency* currency = GetCurrency(index)) currency->AddCurrency(count);
}

void CurrencyManager::AddCurrency(std::string_view name, std::uint32_t count, SpecialData::Reason /*reason*/)
{
    AddCurrency(name, count);
}
void CurrencyManager::AddCurrency(CurrencyName currency, std::uint32_t count)
{
    AddCurrency(IndexOf(currency.type), count);
}
void CurrencyManager::AddCurrency(const CurrencyNeeded& needed)
{
    AddCurrency(IndexOf(needed.currencyName), needed.count);
}
void CurrencyManager::AddCurrency(CurrencyName currency, std::uint32_t count, SpecialData::Reason /*reason*/)
{
    AddCurrency(currency, count);
}
void CurrencyManager::AddCurrency(int index, std::uint32_t count, SpecialData::Reason /*reason*/)
{
    AddCurrency(index, count);
}
void CurrencyManager::AddCurrency(int index, std::uint32_t count, std::string_view /*reason*/)
{
    AddCurrency(index, count);
}
void CurrencyManager::AddCurrency(const CurrencyNeeded& needed, SpecialData::Reason /*reason*/)
{
    AddCurrency(needed);
}

void CurrencyManager::SetCurrency(std::string_view name, std::uint32_t count)
{
    if (Currency* currency = Find(name, true)) currency->SetCurrency(count);
}

void CurrencyManager::SetCurrency(int index, std::uint32_t count)
{
    if (Currency* currency = GetCurrency(index)) currency->SetCurrency(count);
}

void CurrencyManager::SetCurrency(const CurrencyNeeded& needed)
{
    SetCurrency(IndexOf(needed.currencyName), needed.count);
}
void CurrencyManager::SetCurrency(CurrencyName currency, std::uint32_t count)
{
    SetCurrency(IndexOf(currency.type), count);
}

std::uint32_t CurrencyManager::CountCurrency(std::string_view name)
{
    const Currency* currency = Find(name, false);
    return currency ? currency->CountCurrency() : 0;
}

std::uint32_t CurrencyManager::CountCurrency(int index)
{
    const Currency* currency = GetCurrency(index);
    return currency ? currency->CountCurrency() : 0;
}

std::uint32_t CurrencyManager::CountCurrency(const CurrencyNeeded& needed)
{
    return CountCurrency(IndexOf(needed.currencyName));
}
std::uint32_t CurrencyManager::CountCurrency(CurrencyName currency)
{
    return CountCurrency(IndexOf(currency.type));
}

void CurrencyManager::ShowNoCurrencyEvent(SpecialData::CurrencyName currencyName)
{
    if (const Currency* currency = GetCurrency(IndexOf(currencyName)))
        for (const auto& callback : currency->noCurrency) callback();
}

int CurrencyManager::SetEvent(const CurrencyNeeded& needed, ChangeValueEvents::Listener listener)
{
    Currency* currency = GetCurrency(needed);
    return currency ? currency->changeValueEvents.AddListener(std::move(listener)) : 0;
}

void CurrencyManager::SaveData()
{
    dataDesing.Save();
}

} // namespace ZelvoTool::Currency
