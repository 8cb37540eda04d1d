#pragma once

#include "tests/support/PersistenceFixture.hpp"

#include "engine/anim/AnimatorControllerLibrary.hpp"
#include "engine/scene/World.hpp"

#include <memory>

// A fresh install of the shipped content (the build's content folder), a 1080 x 1920
// screen, and the main scene as the game builds it, stepped at 60 frames a second.
class ShippedSceneFixture : public PersistenceFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The main scene with the judgement installed, past its first frames.
    void BuildMainScene();
    void Frames(int count);
    // Lets the opening story play to the house (its dialogue skipped), then presses the start
    // button: the halves swap only while the player has the house.
    void StartPuzzle();

    engine::AnimatorControllerLibrary animations;
    std::unique_ptr<engine::World> world;
};
