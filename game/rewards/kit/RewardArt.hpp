#pragma once

namespace engine {
class Renderer;
class SpriteLibrary;
} // namespace engine

// Sprites of the reward features, generated once per run. A PNG of the same name in the
// content folder may replace any of them.
class RewardArt {
public:
    static constexpr const char* kCheck = "reward_check";     // a taken day
    static constexpr const char* kPointer = "reward_pointer"; // the spinner's arrow
    static constexpr const char* kWheel = "reward_wheel";     // the spinner button's icon
    static constexpr const char* kLight = "reward_light";     // a bulb on the wheel's rim
    static constexpr const char* kHub = "reward_hub";
    static constexpr const char* kStar = "reward_star";       // the rating prompt's stars
    static constexpr const char* kMissed = "reward_missed";   // a calendar day that passed untaken
    static constexpr const char* kGift = "reward_gift";       // the new-year button's icon
    static constexpr const char* kMachine = "reward_machine"; // the hint generator's icon
    // The shop building in its three looks ("reward_shop0" ...), its salesman and coins.
    static constexpr const char* kShopPrefix = "reward_shop";
    static constexpr const char* kSalesman = "reward_salesman";
    static constexpr const char* kCoinPile = "reward_coins";
    // World size of the shop sprites at scale 1, in units.
    static constexpr float kShopWidth = 2.6f;

    // Adds what the library lacks; nothing without a renderer.
    static void Generate(engine::Renderer* renderer, engine::SpriteLibrary* sprites);
};
