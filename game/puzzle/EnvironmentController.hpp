#pragma once

#include "engine/platform/Files.hpp"
#include "engine/render/Color.hpp"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
class SpriteDrawer;
} // namespace engine

// One backdrop piece's look while its season is on.
struct SeasonItems {
    engine::SpriteDrawer* spriteRenderer = nullptr;
    engine::Color material = engine::Color::White(); // the tint, shared by every look of the season
    std::string sprite;                              // empty keeps the drawer's own sprite
};

// A season's decoration of the puzzle backdrop, on for the levels minLevel <= level < maxLevel.
struct SeasonHandler {
    std::string name;
    int seasonIndex = 0;
    int minLevel = 0;
    int maxLevel = 0;
    bool seasonIsActive = false;
    int sectionReward = 0;                         // carried with the season, nothing reads it
    std::vector<engine::SceneObject*> EnableItems; // shown only while the season is on
    std::vector<SeasonItems> seasonItems;
};

// Switches on every season whose range holds level and off the others. A season switched
// on raises "seasonIndex" to its own index; one switched off hides its items and leaves
// the pieces' looks as they are.
void SwitchSeasons(std::vector<SeasonHandler>& seasonHandlers, int level);

// The authored season sets of a file (content/seasons/), their object names resolved under
// backdrop. Names not found there are logged and left out; an unreadable file gives none.
std::vector<SeasonHandler> LoadSeasonHandlers(const engine::Path& file, engine::SceneObject& backdrop);
