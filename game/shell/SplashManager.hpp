#pragma once

#include "engine/scene/Component.hpp"

// A splash screen: after a few seconds the main scene replaces the one it sits in.
class SplashManager : public engine::Component {
public:
    static constexpr float kSeconds = 6;
    static constexpr int kMainScene = 1;

    void Start() override;

private:
    engine::Routine LoadMainScene();
};
