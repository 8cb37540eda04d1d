#pragma once

#include "engine/anim/AnimatorControllerData.hpp"

#include <memory>
#include <string_view>

namespace engine {

// Reads an authored controller. Bad parts (unknown state or parameter names,
// unknown properties or easings, malformed values) are logged with the source and
// skipped, so the rest still plays. nullptr only when the text is not a JSON object.
// The controller's name is its "name", else the source's file stem. Reading the file
// is the library's (AnimatorControllerLibrary::LoadFile), so this parser needs no SDL.
std::shared_ptr<AnimatorControllerData> ParseAnimatorController(std::string_view text, std::string_view source);

} // namespace engine
