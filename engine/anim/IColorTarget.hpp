#pragma once

#include "engine/render/Color.hpp"

namespace engine {

// A drawer whose colour an animation may drive ("color" tracks). Drawers implement it
// next to Component, so the dependency points from drawing to animation.
class IColorTarget {
public:
    virtual ~IColorTarget() = default;
    virtual void SetAnimatedColor(Color color) = 0;
};

} // namespace engine
