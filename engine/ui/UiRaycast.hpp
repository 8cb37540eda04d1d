#pragma once

#include "engine/core/Math.hpp"

namespace engine {

class SceneObject;

// Which screen-space element is under a point. Targets are active UiRects
// carrying a Button, an Image with raycastTarget, or a TextBox with
// raycastTarget, inside an active canvas of the current world. The topmost is
// the one drawn last.
class UiRaycast {
public:
    static bool IsPointerOverUi(Vec2 screen);
    // At the pointer's position this frame.
    static bool IsPointerOverUi();
    // The topmost target containing the point, or null.
    static SceneObject* TopElementAt(Vec2 screen);
    static bool IsTarget(const SceneObject& object);
};

} // namespace engine
