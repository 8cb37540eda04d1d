#pragma once

#include "engine/audio/SynthRecipe.hpp"

namespace engine {

// Calm track for the house story: pad, soft arpeggio, bass and a slow melody.
SynthRecipe StoryMusicRecipe();
// Lighter, quicker track for the word puzzle, with a soft off-beat tick.
SynthRecipe PuzzleMusicRecipe();

} // namespace engine
