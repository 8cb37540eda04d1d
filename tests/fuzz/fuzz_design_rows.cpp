// Rows downloaded for the design configuration, and a currency document: refused or read,
// never a crash; rows that read write back to the same rows.

#include "tests/fuzz/FuzzInput.hpp"

#include "game/currency/CurrencyDocument.hpp"
#include "game/persistence/DataRow.hpp"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ZelvoTool::Currency::CurrencyDocumentFault(text);
    const auto rows = ZelvoTool::Data::RowsFromJson(text);
    if (!rows) return 0;
    const auto again = ZelvoTool::Data::RowsFromJson(ZelvoTool::Data::RowsToJson(*rows));
    fuzz::Require(again && again->size() == rows->size(), "rows do not read back as written");
    return 0;
}
