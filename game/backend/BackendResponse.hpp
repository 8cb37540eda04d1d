#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ZelvoTool::Server {

// Every backend reply: {"state": 1 | -1 | -2 (| 2 | 3 for the version check), "value": "..."}.
// A backup's replies add "revision", the saved game's number on the backend (-3: the backend
// holds a newer one, which is the value); a transfer code's adds "expires", its seconds.
struct Response {
    static constexpr int kNewerOnServer = -3;

    int state = 0;
    std::string value;
    std::optional<long long> revision;
    std::optional<long long> expires;
};

// None unless the body is a JSON object with an integer "state" that fits an int; a missing
// or non-text "value" reads as empty.
std::optional<Response> ReadResponse(std::string_view body);

// A reply body as it may reach the log: long ones are cut, so a garbage answer of
// megabytes does not flood it.
std::string LoggedBody(std::string_view body);

} // namespace ZelvoTool::Server
