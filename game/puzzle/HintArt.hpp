#pragma once

namespace engine {
class Renderer;
class SpriteLibrary;
} // namespace engine

// The hint buttons' generated sprites: a glossy plate per hint with its icon on it (bulb,
// magnifier, rocket), the red badge of the count owned, the price pill with its coin, and
// the rocket that flies for hint 3.
class HintArt {
public:
    static constexpr const char* kButtonPrefix = "hint_button_"; // + 1, 2 or 3
    static constexpr const char* kCountBadge = "hint_badge";
    static constexpr const char* kPricePill = "hint_price";
    static constexpr const char* kPriceCoin = "hint_price_coin";
    static constexpr const char* kRocket = "hint_rocket";
    static constexpr const char* kSpark = "hint_spark";

    // World sizes at scale 1.
    static constexpr float kButtonUnits = 1.25f;
    static constexpr float kBadgeUnits = 0.5f;
    static constexpr float kPillWidthUnits = 0.95f;
    static constexpr float kCoinUnits = 0.36f;
    static constexpr float kRocketUnits = 1.1f;

    static void Generate(engine::Renderer& renderer, engine::SpriteLibrary& sprites);
};
