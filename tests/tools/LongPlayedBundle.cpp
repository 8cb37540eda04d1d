/*
 * Writes what playing the given number of levels leaves in the preferences, then returns the
 * bundle made from them.
 */
#include "tests/tools/LongPlayedBundle.hpp"

#include "game/backend/UserBundle.hpp"
#include "game/puzzle/GameLevel.hpp"
#include "game/puzzle/LevelChoice.hpp"

#include "engine/platform/Preferences.hpp"

std::string LongPlayedBundle(int levels)
{
    for (int n = 1; n <= levels; ++n) {
        GameLevel level;
        level.level = n;
        // Sections hold 40 levels: level 40 is section 0, index 39, and level 41 is section 1,
        // index 0.
        level.sectionIndex = (n - 1) / 40;
        level.levelIndex = (n - 1) % 40;
        level.SetState(1);
        level.SetReward(n % 3 != 0);
    }
    LevelChoice choice;
    // As 7 and 40 share no factor, the 20 indexes all differ.
    for (int i = 0; i < 20; ++i) choice.SaveChosenLevelIndexs(GameplayType::Tarsel, levels / 40, (i * 7) % 40);
    engine::Preferences::SetInt("LevelNumber", levels + 1);
    engine::Preferences::SetInt("currencyCount_Money", 70 * levels);
    engine::Preferences::SetInt("currencyCount_Coin", 3870);
    engine::Preferences::SetString("EnterdExtraWords", "سمی|شمس|مس|سیم|شیر|رشته");
    return UserBundle::Make();
}
