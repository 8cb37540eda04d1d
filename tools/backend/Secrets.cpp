#include "tools/backend/Secrets.hpp"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <stdexcept>

namespace backend::Secrets {
namespace {

// The letters a player cannot mistake for one another, and no digits (a right-to-left
// text shows them as Persian ones); the same as the game's.
constexpr std::string_view kAlphabet = "ABCDEFHJKMNPRSTWXYZ";
constexpr int kBase = static_cast<int>(kAlphabet.size()); // a prime, so every weight counts
constexpr std::size_t kGroup = 5;

void FillRandom(unsigned char* bytes, std::size_t count)
{
    while (count > 0) {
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
    const unsigned limit = 256 - 256 % below;
    for (;;) {
        unsigned char byte = 0;
        FillRandom(&byte, 1);
        if (byte < limit) return byte % below;
    }
}

// Weights 1 to 15, every one below the prime base, so one wrong letter anywhere (the check
// letter too) and two swapped neighbours change the sum: codes check out when it is 0.
int WeightedSum(std::string_view letters)
{
    int sum = 0;
    for (std::size_t i = 0; i < letters.size(); ++i)
        sum += static_cast<int>(i + 1) * static_cast<int>(kAlphabet.find(letters[i]));
    return sum % kBase;
}

char CheckLetter(std::string_view body)
{
    const int weight = static_cast<int>(body.size() + 1);
    int inverse = 1;
    while (inverse * weight % kBase != 1) ++inverse;
    const int needed = (kBase - WeightedSum(body)) % kBase;
    return kAlphabet[static_cast<std::size_t>(needed * inverse % kBase)];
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
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string NewTransferCode()
{
    std::string body;
    for (std::size_t i = 0; i + 1 < kCodeLength; ++i) body += kAlphabet[RandomBelow(kBase)];
    const std::string code = body + CheckLetter(body);
    std::string shown;
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (i > 0 && i % kGroup == 0) shown += '-';
        shown += code[i];
    }
    return shown;
}

std::string NormalisedCode(std::string_view typed)
{
    std::string code;
    for (const char c : typed) {
        if (c == ' ' || c == '-') continue;
        code += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return code;
}

bool IsTransferCode(std::string_view code)
{
    if (code.size() != kCodeLength) return false;
    for (const char c : code)
        if (kAlphabet.find(c) == std::string_view::npos) return false;
    return WeightedSum(code) == 0;
}

} // namespace backend::Secrets
