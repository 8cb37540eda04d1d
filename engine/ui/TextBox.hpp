#pragma once

#include "engine/draw/Drawer.hpp"
#include "engine/text/TextStyle.hpp"

#include <string>

namespace engine {

class TextLayout;

enum class VerticalAlign { Top, Middle, Bottom };

// Right-to-left text inside its UiRect: wrapped at the rect's width, aligned by
// style.align and verticalAlign, optionally shrunk until it fits.
class TextBox : public Drawer {
public:
    std::string text;
    TextStyle style;              // pixelSize in canvas units; maxWidth is the rect's width
    Color color = Color::White(); // multiplies the styled text
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    bool wrap = true;
    bool bestFit = false;  // shrink down to minPixelSize while the text overflows
    int minPixelSize = 16; // canvas units
    bool raycastTarget = false;

    DrawSpace Space() const override { return DrawSpace::Screen; }
    void Draw(const DrawContext& context) override;

    // The style text is drawn with at this canvas scale inside a box this many
    // screen pixels wide and high: sizes in pixels, shrunk when bestFit asks.
    TextStyle FittedStyle(TextLayout& layout, float canvasScale, int width, int height);

private:
    TextStyle Scaled(float canvasScale, int width) const;

    // Last fit, kept while nothing it depends on changes.
    std::string _fitText;
    TextStyle _fitStyle;
    int _fitWidth = -1, _fitHeight = -1;
    float _fitScale = 0;
    int _fitPixelSize = 0;
};

} // namespace engine
