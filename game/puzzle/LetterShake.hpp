#pragma once

#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

class LetterManager;

// Leans the last picked letter's face towards the pointer, within a small radius.
// Sits on an object inside the letter; its first child is what leans.
class LetterShake : public engine::Component {
public:
    float _radius = 0.08f;
    float _lerpSpeed = 0.2f;

    void Update() override;

private:
    LetterManager* _letterManager = nullptr;
    engine::Vec2 _startPosition{};
    bool _found = false;
};
