/*
 * A small colour value with hex parsing, blending, fading and tinting, all done on 8-bit channels.
 * Each operation returns a new Color and leaves its operands alone. Fractions are worked out in
 * float or int, then rounded back to a byte.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// 8-bit straight-alpha colour, as SDL draws it.
struct Color {
    // The default is opaque white, which changes nothing when multiplied in as a tint.
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    static constexpr Color White() { return {255, 255, 255, 255}; }
    static constexpr Color Black() { return {0, 0, 0, 255}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    // "#RRGGBB" or "#RRGGBBAA" (the '#' is optional); nullopt when malformed.
    static std::optional<Color> FromHex(std::string_view hex)
    {
        if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Alpha starts at 255, so six digits give an opaque colour: "#FF8000" becomes 255, 128, 0,
        // 255.
        uint8_t parts[4] = {0, 0, 0, 255};
        // The length is 6 or 8 here, so each step has two digits.
        for (std::size_t i = 0; i < hex.size(); i += 2) {
            int value = 0;
            for (char c : hex.substr(i, 2)) {
                int digit = c >= '0' && c <= '9'   ? c - '0'
                            : c >= 'a' && c <= 'f' ? c - 'a' + 10
                            : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                   : -1;
                if (digit < 0) return std::nullopt;
                value = value * 16 + digit;
            }
            parts[i / 2] = static_cast<uint8_t>(value);
        }
        return Color{parts[0], parts[1], parts[2], parts[3]};
    }

    // t is clamped to 0..1.
    static constexpr Color Lerp(Color from, Color to, float t)
    {
        t = std::clamp(t, 0.0f, 1.0f);
        // The bytes promote to int, so y - x may be negative; 0.5 makes the cast round: 0 to 255
        // at 0.5 gives 128.
        auto mix = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(x + (y - x) * t + 0.5f); };
        return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
    }

    constexpr Color WithAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }
    // Alpha scaled by a 0..1 factor (fades).
    constexpr Color Faded(float factor) const
    {
        // Clamping comes before the 0.5, so the largest value, 255.5, still truncates to 255.
        return WithAlpha(static_cast<uint8_t>(std::clamp(a * factor, 0.0f, 255.0f) + 0.5f));
    }
    // Componentwise product, the way a tint multiplies a texture.
    constexpr Color operator*(Color other) const
    {
        // Adding 127 rounds to nearest, and 255 leaves the other factor unchanged: 128 * 128 gives
        // 64.
        auto mul = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * y + 127) / 255); };
        return {mul(r, other.r), mul(g, other.g), mul(b, other.b), mul(a, other.a)};
    }

    constexpr bool operator==(const Color&) const = default;
};

} // namespace engine
