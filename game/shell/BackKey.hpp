#pragma once

#include "engine/scene/Component.hpp"

// The phone's back key does what the back button on screen does: it closes an open
// message box that offers one, else leaves the puzzle while the player may act.
class BackKey : public engine::Component {
public:
    void Update() override;
};
