#pragma once

#include "engine/platform/Preferences.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The player's whole progress as one compressed text for the backend: the user database's
// four tables ("Int", "Float", "String", "Bool", in that order, as every reader of the
// bundle expects) and a fifth record, "Preferences", with every preference that belongs
// to the player rather than to the device. Readers that know only the four ignore it.
namespace UserBundle {

// What a player recognises of a progress.
struct Summary {
    int levelNumber = 1;
    int money = 0;
    int jobsDone = 0;

    bool IsFresh() const { return levelNumber <= 1 && jobsDone == 0; }
};

struct Contents {
    std::vector<std::pair<std::string, engine::Preferences::Value>> preferences;
    Summary summary;
};

std::string Make();
// Fully checked: the decompressor's checks, the four tables' rows, the preferences' kinds.
// None (logged) when anything is wrong.
std::optional<Contents> Read(std::string_view bundle);
// Replaces the progress in one step: nothing is written unless everything was read.
bool Apply(std::string_view bundle, const Contents& contents);
Summary Local();

} // namespace UserBundle
