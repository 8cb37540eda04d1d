#pragma once

#include <optional>
#include <string>

struct sqlite3;

namespace engine {

// What SQLite's quick check finds wrong with an open database ("fails its check: ..."),
// or nothing when the database is whole.
std::optional<std::string> QuickCheckFault(sqlite3* db);

} // namespace engine
