#pragma once

#include "engine/scene/Component.hpp"

namespace engine {

class Camera;

// Keeps a backdrop sprite over the whole view of a camera, whatever the window's shape:
// centred on the camera and scaled up evenly until it covers the view.
class CoverCamera : public Component {
public:
    const Camera* camera = nullptr; // the main camera when none is set

    void LateUpdate() override;
};

} // namespace engine
