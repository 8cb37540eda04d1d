#pragma once

#include <string>
#include <string_view>

namespace engine {

// A right-to-left paragraph as joined Arabic presentation forms in left-to-right visual
// order, for text drawn by something that neither shapes nor reorders (one line; line
// breaks are left where they are).
std::string ShapeToVisual(std::string_view logical);

} // namespace engine
