/*
 * Finds states and parameters by exact name in a linear scan; the first match wins, and its
 * position is the index that transitions and conditions store.
 */
#include "engine/anim/AnimatorControllerData.hpp"

namespace engine {

int AnimatorControllerData::FindState(std::string_view stateName) const
{
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorControllerData::FindParameter(std::string_view parameterName) const
{
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

} // namespace engine
