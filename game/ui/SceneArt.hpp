#pragma once

namespace engine {
class Renderer;
class SpriteLibrary;
} // namespace engine

// Sprites of the game shell, generated once per run: the currency icons, the back arrow,
// the quests scroll and the glow of the flight puffs. A PNG of the same name in the content folder may replace any of them.
class SceneArt {
public:
    static constexpr const char* kBackArrow = "shell_back";
    static constexpr const char* kQuestScroll = "shell_quests";
    static constexpr const char* kGlow = "shell_glow";
    // The icon of a currency is "CurrencyIcon_" + its name, as the design data names it.
    static constexpr const char* kIconPrefix = "CurrencyIcon_";

    // Adds what the library lacks; nothing without a renderer.
    static void Generate(engine::Renderer* renderer, engine::SpriteLibrary* sprites);
};
