#pragma once

#include "engine/core/Math.hpp"
#include "engine/draw/Drawer.hpp"
#include "engine/render/Color.hpp"

// A rounded box of any size in the world, drawn straight by the renderer so its corners
// stay round however it stretches (the selected word's backing).
class RoundedBoxDrawer : public engine::Drawer {
public:
    engine::Vec2 size{1, 1};   // world units, times the transform's scale
    float cornerRadius = 0.5f; // world units; clamped to half the shorter side
    engine::Color top = engine::Color::White();
    engine::Color bottom = engine::Color::White();
    engine::Color shadow{110, 56, 24, 70};

    void Draw(const engine::DrawContext& context) override;
};
