/*
 * Makes random keys and transfer codes, and hashes and compares secrets. Random bytes come from
 * getrandom and are spelled as hex or mapped to letters. Hash is deterministic and unsalted, which
 * is what lets the storage find a row by the hash of what was sent.
 */
#include "tools/backend/Secrets.hpp"

#include "game/backend/TransferCode.hpp"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <stdexcept>

namespace backend::Secrets {
namespace {

void FillRandom(unsigned char* bytes, std::size_t count)
{
    while (count > 0) {
        // getrandom may return fewer bytes than asked or be interrupted by a signal, so the loop
        // goes on until the count is filled.
        const ssize_t got = getrandom(bytes, count, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("no random source");
        }
        bytes += got;
        count -= static_cast<std::size_t>(got);
    }
}

// A uniform number below `below`, with no modulo bias.
unsigned RandomBelow(unsigned below)
{
    // `below` must lie in 1 to 256. For 10 the limit is 250: bytes 250 to 255 are drawn again, as
    // they would favour 0 to 5.
    const unsigned limit = 256 - 256 % below;
    for (;;) {
        unsigned char byte = 0;
        FillRandom(&byte, 1);
        if (byte < limit) return byte % below;
    }
}

} // namespace

std::string NewKey()
{
    std::array<unsigned char, 24> bytes{};
    FillRandom(bytes.data(), bytes.size());
    static constexpr const char* kDigits = "0123456789abcdef";
    std::string key;
    for (const unsigned char b : bytes) {
        key += kDigits[b >> 4];
        key += kDigits[b & 15];
    }
    return key;
}

std::string Hash(std::string_view secret)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (EVP_Digest(secret.data(), secret.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("sha256 failed");
    static constexpr const char* kDigits = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < size; ++i) {
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 15];
    }
    return hex;
}

bool Same(std::string_view a, std::string_view b)
{
    // CRYPTO_memcmp needs equal lengths, so different ones answer false first; only the length
    // shows in the time.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string NewTransferCode()
{
    static constexpr auto kLetters = static_cast<unsigned>(TransferCode::kAlphabet.size());
    return TransferCode::Grouped(TransferCode::MakeFrom([](int) { return RandomBelow(kLetters); }));
}

std::string NormalisedCode(std::string_view typed)
{
    return TransferCode::Normalise(typed);
}

bool IsTransferCode(std::string_view code)
{
    return TransferCode::IsValid(code);
}

} // namespace backend::Secrets
