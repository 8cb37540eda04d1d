#pragma once

#include <string>
#include <string_view>

namespace engine {

// One whole gzip member (RFC 1952) of the bytes, as HTTP's "Content-Encoding: gzip" wants.
class Gzip {
public:
    static std::string Compress(std::string_view bytes);
};

} // namespace engine
