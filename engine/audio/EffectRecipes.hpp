#pragma once

#include "engine/audio/SynthRecipe.hpp"

#include <string>
#include <vector>

namespace engine {

// The wheel's selection sound rises one note per letter, up to the longest word.
inline constexpr int LetterSelectVariants = 15;

struct EffectRecipe {
    std::string name;
    std::vector<SynthRecipe> variants;
};

// One entry for every effect name the game plays, in the order of its clip numbers.
std::vector<EffectRecipe> EffectRecipes();

} // namespace engine
