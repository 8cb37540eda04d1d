#include "game/currency/CurrencyDocument.hpp"

#include "game/common/SpecialData.hpp"

#include "engine/core/Log.hpp"
#include "engine/json/JsonRecord.hpp"

#include <algorithm>
#include <set>

namespace ZelvoTool::Currency {
namespace {

bool IsKnownCurrency(const std::string& name)
{
    for (std::size_t i = 0; i < SpecialData::CurrencyCount; ++i)
        if (SpecialData::Name(static_cast<SpecialData::CurrencyName>(i)) == name) return true;
    return false;
}

std::optional<std::string> EntryFault(const engine::Json& entry, std::set<std::string>& seen)
{
    if (!entry.is_object()) return "an entry is not an object";
    const auto name = entry.find("name");
    if (name == entry.end() || !name->is_string()) return "an entry has no text name";
    const std::string text = name->get<std::string>();
    if (!IsKnownCurrency(text)) return "\"" + text + "\" is no currency of the game";
    if (!seen.insert(text).second) return "\"" + text + "\" is listed twice";
    for (const char* count : {"firstCount", "nowCount"}) {
        const auto found = entry.find(count);
        if (found == entry.end()) continue;
        if (!engine::FitsJson<std::uint32_t>(*found) || found->get<double>() > MostCurrencyCount)
            return "\"" + text + "\"." + count + " is not a count a player can hold";
    }
    for (const char* field : {"icon", "msg"}) {
        const auto found = entry.find(field);
        if (found != entry.end() && !found->is_string()) return "\"" + text + "\"." + field + " is not a text";
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> CurrencyDocumentFault(std::string_view text)
{
    const auto json = engine::ParseJson(text);
    if (!json || !json->is_object()) return "not a JSON object";
    const auto list = json->find("Currencyies");
    if (list == json->end() || !list->is_array() || list->empty()) return "no list of currencies";
    std::set<std::string> seen;
    for (const auto& entry : *list)
        if (auto fault = EntryFault(entry, seen)) return fault;
    return std::nullopt;
}

void TakeDesignedValues(std::vector<CurrencyManager::Currency>& packaged, const std::vector<CurrencyManager::Currency>& designed)
{
    for (auto& currency : packaged) {
        const auto found = std::find_if(designed.begin(), designed.end(),
                                        [&](const CurrencyManager::Currency& entry) { return entry.name == currency.name; });
        if (found == designed.end()) {
            engine::Log::Info("CurrencyManager: " + currency.name +
                              " is not in the design document; its packaged values are kept");
            continue;
        }
        currency.icon = found->icon;
        currency.firstCount = found->firstCount;
        currency.msg = found->msg;
    }
}

} // namespace ZelvoTool::Currency
