/*
 * Runs SQLite's quick check on an open database and returns the complaint, or nothing when it
 * passes.
 */
#include "engine/platform/DatabaseCheck.hpp"

#include <sqlite3.h>

#include <string_view>

namespace engine {

std::optional<std::string> QuickCheckFault(sqlite3* db)
{
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check);
    const auto* verdict = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : nullptr;
    std::optional<std::string> fault;
    if (!verdict || std::string_view(verdict) != "ok")
        fault = std::string("fails its check: ") + (verdict ? verdict : sqlite3_errmsg(db));
    // The verdict points into the statement's memory, so finalizing has to wait until fault holds
    // its copy.
    sqlite3_finalize(check);
    return fault;
}

} // namespace engine
