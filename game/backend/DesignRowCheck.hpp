#pragma once

#include "game/persistence/DataRow.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZelvoTool::Server {

// Downloaded design rows, checked against the local ones before they are applied: a row
// is kept when its key is known here and its value is a JSON document of the same shape
// as the local one (same kinds of values in the members both have, the same "name").
// Rejected rows are logged and leave the local row as it is. None when the text is not a
// JSON array of rows.
std::optional<std::vector<Data::Row>> CheckedDesignRows(std::string_view rowsJson);

} // namespace ZelvoTool::Server
