#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ZelvoTool::Server {

// Every backend reply: {"state": 1 | -1 | -2 (| 2 | 3 for the version check), "value": "..."}.
struct Response {
    int state = 0;
    std::string value;
};

// None unless the body is a JSON object with an integer "state" that fits an int; a missing
// or non-text "value" reads as empty.
std::optional<Response> ReadResponse(std::string_view body);

// A reply body as it may reach the log: long ones are cut, so a garbage answer of
// megabytes does not flood it.
std::string LoggedBody(std::string_view body);

} // namespace ZelvoTool::Server
