#pragma once

#include "engine/scene/Component.hpp"

#include <functional>
#include <vector>

namespace engine {
class Animator;
}

// The rocket of hint 3: each time it is switched on it flies; when its flight's "End"
// event comes it switches itself off and runs showRandomCharacter.
class RocketEffect : public engine::Component {
public:
    engine::Animator* animator = nullptr; // state "Fly" with the event "End"
    std::vector<std::function<void()>> showRandomCharacter;

    void Awake() override;
    void OnEnable() override;

private:
    void End();
};
