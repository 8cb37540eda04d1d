#pragma once

#include "engine/core/Math.hpp"
#include "engine/render/Color.hpp"
#include "engine/scene/Component.hpp"
#include "game/puzzle/ColorType.hpp"

#include <string>

namespace engine {
class Animator;
class WorldText;
} // namespace engine
class RoundedBoxDrawer;

// The word being traced, floating above the wheel on a backing that grows with it and
// flashes the judgement's colour.
class ShowSelectedTextManager : public engine::Component {
public:
    RoundedBoxDrawer* _backgroundRenderer = nullptr;
    engine::WorldText* _showSelectedText = nullptr;
    engine::Color _textColor{112, 62, 34, 255};
    engine::Color _normalColor{255, 250, 240, 255};
    engine::Color _trueColor{92, 186, 92, 255};
    engine::Color _falseColor{226, 84, 70, 255};
    engine::Color _extraColor{86, 150, 232, 255};
    engine::Color _repetitiveColor{244, 196, 48, 255};
    float _speed = 5;
    engine::Animator* _animator = nullptr;
    engine::Vec2 _size{0, 1};

    void SetParam(const std::string& text);
    void SetColor(ColorType typeColor);

    // The backing grows after every update, towards the size the text asked for.
    void LateUpdate() override;

private:
    void Paint(engine::Color background, engine::Color text);
};
