#pragma once

#include "tests/support/DrawFixture.hpp"

#include "engine/anim/AnimatorControllerLibrary.hpp"

#include <filesystem>
#include <string>

namespace engine {
class Button;
class SceneObject;
} // namespace engine

// A 540 x 960 drawn world with a full-screen canvas, the authored animation controllers,
// the installed content folder and a fresh preferences store in a temporary folder.
class MessageSceneFixture : public DrawFixture {
protected:
    MessageSceneFixture();
    ~MessageSceneFixture() override;

    // Frames of 1/60 s until this much game time has passed.
    void Advance(double seconds);
    // Presses and releases the pointer over the button's centre.
    void Tap(const engine::Button& button);
    // Draws a frame and writes it to /tmp/<name>.png.
    void Screenshot(const std::string& name);

    engine::AnimatorControllerLibrary animations;
    engine::SceneObject* canvas = nullptr;
    std::filesystem::path folder;
};
