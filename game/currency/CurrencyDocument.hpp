#pragma once

#include "game/currency/CurrencyManager.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZelvoTool::Currency {

// The most of one currency a player can hold: what the preferences store keeps as a
// signed 32-bit integer, so a count is never read back wrapped.
constexpr std::uint32_t MostCurrencyCount = 2'147'483'647;

// Why a downloaded currency document cannot be used, or nothing when it checks out: every
// entry names a known currency once, and counts are whole numbers a player can hold.
std::optional<std::string> CurrencyDocumentFault(std::string_view text);

// Takes each packaged currency's designed values from the entry of the same name; a
// currency the document leaves out keeps its packaged values. Listeners stay as they are.
void TakeDesignedValues(std::vector<CurrencyManager::Currency>& packaged, const std::vector<CurrencyManager::Currency>& designed);

} // namespace ZelvoTool::Currency
