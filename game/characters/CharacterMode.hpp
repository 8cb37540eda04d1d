#pragma once

#include <cstdint>

// A character's mood for one line; each selects an idle animation of the character.
enum class CharacterMode : std::int32_t { Normal = 0, Happy = 1, Surprised = 2, Angry = 3, Sad = 4 };
