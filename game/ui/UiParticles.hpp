#pragma once

#include "engine/draw/Drawer.hpp"
#include "engine/draw/ScreenFrame.hpp"

#include <string>

namespace engine {
class ParticleBurst;
}

// Draws a ParticleBurst of the same object inside the screen-space interface, where the
// world drawer itself is not drawn: the burst's units become canvas units, counted from
// where the element was when the burst began, so a puff stays where it went off even on
// a flying icon, and a puff at a header counter lands on top of it.
class UiParticles : public engine::Drawer {
public:
    engine::ParticleBurst* burst = nullptr; // the sibling burst; found at first draw when null
    float canvasUnitsPerUnit = 100;
    std::string spriteName; // the particle's look; a soft light when empty

    engine::DrawSpace Space() const override { return engine::DrawSpace::Screen; }
    void Draw(const engine::DrawContext& context) override;

private:
    bool _anchored = false;
    engine::ScreenFrame _anchorFrame;
    engine::Vec2 _anchorOrigin;
};
