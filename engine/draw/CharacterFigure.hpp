#pragma once

#include "engine/draw/CharacterAnimations.hpp"
#include "engine/draw/ScreenFrame.hpp"
#include "engine/render/Color.hpp"

namespace engine {

class Renderer;

enum class CharacterHair { Short, Long, Bun };

// What makes one character recognisable: colours, hair, clothes and height.
struct CharacterLook {
    Color skin{246, 204, 168, 255};
    Color hair{92, 58, 38, 255};
    Color shirt{232, 110, 92, 255};
    Color trousers{70, 96, 150, 255}; // the skirt's colour when there is one
    Color shoes{74, 52, 44, 255};
    Color outline{78, 50, 42, 255};
    CharacterHair hairStyle = CharacterHair::Short;
    bool skirt = false;   // a long skirt over the legs
    float stature = 1.0f; // height against the view's height: a child is shorter

    bool operator==(const CharacterLook&) const = default;
};

// Draws the figure in a pose. The frame's local unit is the figure's height;
// its origin is between the feet.
class CharacterFigure {
public:
    static void Draw(Renderer& renderer, const ScreenFrame& frame, const CharacterLook& look, const CharacterPose& pose,
                     bool blinking, float alpha);
};

} // namespace engine
