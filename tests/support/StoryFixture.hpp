#pragma once

#include "tests/support/PersistenceFixture.hpp"

#include "engine/anim/AnimatorControllerLibrary.hpp"
#include "engine/scene/World.hpp"

#include <memory>
#include <string>

// The main scene over a copy of the installed content, optionally with a story of the
// test's own, stepped at 60 frames a second with scripted input.
class StoryFixture : public PersistenceFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the shipped story before the scene is built.
    void WriteStory(const std::string& narrativesJson);
    // Builds the main scene; its first frame is the scene start.
    void BuildScene();
    // Closes the scene as a quit would and builds it again on the same data.
    void Restart();
    void Advance(double seconds);
    void Frame();
    // Lets the story play to where the player has the house (its dialogues skipped), at most
    // a minute of game time.
    void PlayStoryToIdle();
    // Presses and releases the pointer over the named interface object, a frame each.
    void TapObject(const std::string& name);
    // Holds the pointer still on a world point of the main camera for this long.
    void Hold(engine::Vec2 world, double seconds);

    engine::AnimatorControllerLibrary animations;
    std::unique_ptr<engine::World> world;
};
