#pragma once

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/SynthRecipe.hpp"

#include <map>
#include <string>
#include <vector>

namespace engine {

// Effect name -> its variants; variant k (counted from 1) is element k - 1.
using ClipBank = std::map<std::string, std::vector<AudioClip>>;

// Deterministic sound synthesis, so the game has every sound it names without
// shipping recordings. Every clip is brought to one common loudness.
class ClipSynth {
public:
    static AudioClip Render(const std::string& name, const SynthRecipe& recipe);
    // The same clip, made the first time its samples are needed.
    static AudioClip RenderWhenNeeded(const std::string& name, const SynthRecipe& recipe);

    // Made when needed: every effect of the game, keyed by its clip name ("ClickButton", "LetterSelect", ...).
    static ClipBank BuildEffects();
    // Made when needed: the looping music tracks by index: 0 the story, 1 the puzzle.
    static std::vector<AudioClip> BuildMusic();
};

} // namespace engine
