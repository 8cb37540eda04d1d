#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZelvoTool::Data {

// One key-value row as exchanged in JSON: {"Key": "...", "Value": "..."}.
struct Row {
    std::string Key;
    std::string Value;

    bool operator==(const Row&) const = default;
};

// A JSON array of rows.
std::string RowsToJson(const std::vector<Row>& rows);
// None (with a log line) unless the text is a JSON array of objects whose "Key" and
// "Value" are texts.
std::optional<std::vector<Row>> RowsFromJson(std::string_view json);

} // namespace ZelvoTool::Data
