#pragma once

#include "engine/draw/Drawer.hpp"
#include "engine/text/TextStyle.hpp"

#include <string>

namespace engine {

// Right-to-left text standing in the world at its object's position: aligned
// by style.align about that point (right-aligned text ends there), centred
// vertically. Drawn through the text renderer's cache.
class WorldText : public Drawer {
public:
    std::string text;
    TextStyle style;              // pixelSize and maxWidth are replaced by the two below
    float fontSize = 0.5f;        // world units
    float maxWidth = 0;           // world units; 0 = no wrapping
    Color color = Color::White(); // multiplies the styled text

    void Draw(const DrawContext& context) override;
};

} // namespace engine
