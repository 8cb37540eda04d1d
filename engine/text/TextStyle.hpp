#pragma once

#include "engine/render/Color.hpp"
#include "engine/text/FontLibrary.hpp"

namespace engine {

enum class TextAlign { Right, Center, Left };

enum class TextDirection {
    RightToLeft, // a Persian paragraph: bidi with a right-to-left base
    LeftToRight, // bidi with a left-to-right base
    Visual,      // already in visual order (pre-shaped text): drawn left to right as is
};

struct TextStyle {
    FontFace face = FontFace::Bold;
    int pixelSize = 32;
    Color color = Color::White();
    int maxWidth = 0; // wrap width in pixels; 0 = no wrapping
    TextAlign align = TextAlign::Right;
    TextDirection direction = TextDirection::RightToLeft;
    float lineSpacing = 1.0f; // multiple of the font's line height
    int outline = 0;          // outline thickness in pixels
    Color outlineColor = Color::Black();
    int shadowX = 0; // drop-shadow offset in pixels; 0,0 = none
    int shadowY = 0;
    Color shadowColor{0, 0, 0, 110};

    // Right-to-left text shows the digits 0-9 as Persian digits, as a Persian reader expects.
    bool persianDigits = true;
    bool operator==(const TextStyle&) const = default;
};

} // namespace engine
