/*
 * Converts bytes to padded Base64 text and back, using one alphabet for both directions: Encode
 * indexes it, Decode uses a reverse table built from it at compile time. Both work in groups of
 * three bytes and four characters through a 24-bit value.
 */
#include "engine/core/Base64.hpp"

#include <array>
#include <cstdint>

namespace engine {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> MakeReverse()
{
    std::array<std::int8_t, 256> table{};
    // Zero is a valid digit, so characters outside the alphabet, '=' included, need -1.
    for (auto& entry : table) entry = -1;
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}

constexpr auto kReverse = MakeReverse();

} // namespace

std::string Base64::Encode(std::string_view bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // Going through unsigned char keeps bytes from 0x80 up from spreading their sign over the
        // higher bits.
        const std::uint32_t v = (std::uint32_t(static_cast<unsigned char>(bytes[i])) << 16) |
                                (std::uint32_t(static_cast<unsigned char>(bytes[i + 1])) << 8) |
                                static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes remain: "M" becomes "TQ==".
        std::uint32_t v = std::uint32_t(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2) v |= std::uint32_t(static_cast<unsigned char>(bytes[i + 1])) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> Base64::Decode(std::string_view text)
{
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t fill = 0;
    // The length check above ensures that a non-empty text has a second-last character.
    if (!text.empty() && text.back() == '=') fill = text[text.size() - 2] == '=' ? 2 : 1;

    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // Only the closing places counted in fill may hold '='; elsewhere the table rejects
            // it.
            const bool isFill = last && k >= 4 - fill;
            if (isFill) {
                // Zero bits keep the real bytes in position.
                v <<= 6;
                continue;
            }
            const std::int8_t d = kReverse[static_cast<unsigned char>(c)];
            if (d < 0) return std::nullopt;
            v = (v << 6) | static_cast<std::uint32_t>(d);
        }
        out += static_cast<char>((v >> 16) & 0xFF);
        // Each fill character drops one byte, so "TQ==" yields just "M".
        if (!last || fill < 2) out += static_cast<char>((v >> 8) & 0xFF);
        if (!last || fill < 1) out += static_cast<char>(v & 0xFF);
    }
    return out;
}

} // namespace engine
