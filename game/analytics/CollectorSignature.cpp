/*
 * Computes the HMAC-SHA256 of the body into a buffer sized for the largest digest, then encodes
 * only the 32 bytes that HMAC reports as written.
 */
#include "game/analytics/CollectorSignature.hpp"

#include "engine/core/Base64.hpp"

#include <openssl/evp.h>
#include <openssl/hmac.h>

std::string CollectorSignature::Sign(std::string_view secretKey, std::string_view body)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), secretKey.data(), static_cast<int>(secretKey.size()), reinterpret_cast<const unsigned char*>(body.data()),
         body.size(), digest, &length);
    return engine::Base64::Encode(std::string_view(reinterpret_cast<const char*>(digest), length));
}
