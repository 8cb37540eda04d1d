/*
 * Splits a form body at each ampersand, then at the first equals sign, and decodes name and value
 * separately, so an escaped %26 or %3D ends up as data and not as a separator.
 */
#include "tools/backend/Form.hpp"

#include <algorithm>

namespace backend {
namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool Decode(std::string_view text, std::string& out)
{
    out.clear();
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // A bundle is long runs of plain Base64 letters between its escapes: copied whole.
        const std::size_t special = std::min(text.find_first_of("%+", i), text.size());
        out.append(text.data() + i, special - i);
        i = special;
        if (i >= text.size()) break;
        if (text[i] == '+') {
            out += ' ';
            ++i;
            continue;
        }
        // Both digits must lie inside the text: "%4" is refused, while "%41" gives 4 * 16 + 1 =
        // 65, the letter A.
        if (i + 2 >= text.size()) return false;
        const int high = HexDigit(text[i + 1]);
        const int low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0) return false;
        out += static_cast<char>(high * 16 + low);
        i += 3;
    }
    return true;
}

} // namespace

bool ParseForm(std::string_view body, std::map<std::string, std::string, std::less<>>& fields)
{
    std::size_t start = 0;
    while (start <= body.size()) {
        const std::size_t end = std::min(body.find('&', start), body.size());
        const std::string_view pair = body.substr(start, end - start);
        // After the last pair this is size + 1, which ends the loop; an empty body or a trailing
        // ampersand gives an empty pair, skipped below.
        start = end + 1;
        if (pair.empty()) continue;
        const std::size_t equals = pair.find('=');
        std::string name, value;
        // Without an equals sign the whole pair is the name and the value stays empty. On failure,
        // fields already added stay in the map.
        if (!Decode(pair.substr(0, equals), name)) return false;
        if (equals != std::string_view::npos && !Decode(pair.substr(equals + 1), value)) return false;
        fields.try_emplace(std::move(name), std::move(value));
    }
    return true;
}

} // namespace backend
