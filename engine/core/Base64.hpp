#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Standard Base64 (RFC 4648 alphabet, "=" fill). Bytes travel in std::string.
class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // None when the text is not canonical padded Base64 (bad letter, length, or fill).
    static std::optional<std::string> Decode(std::string_view text);
};

} // namespace engine
