#pragma once

#include <map>
#include <string>
#include <string_view>

namespace backend {

// An application/x-www-form-urlencoded body, read by us rather than by cpp-httplib, which
// refuses any such body past 8,192 bytes (a backup past level 1,280 or so). The first of
// repeated names counts. False on a broken escape.
bool ParseForm(std::string_view body, std::map<std::string, std::string, std::less<>>& fields);

} // namespace backend
