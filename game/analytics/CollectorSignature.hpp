#pragma once

#include <string>
#include <string_view>

// The collector's "Authorization" header: Base64 of the HMAC-SHA256 of the exact bytes sent
// (after gzip), keyed with the game's secret key.
class CollectorSignature {
public:
    static std::string Sign(std::string_view secretKey, std::string_view body);
};
