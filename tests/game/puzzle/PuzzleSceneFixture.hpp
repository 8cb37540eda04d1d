/*
 * Builds a board and wheel for tests from a fixed random seed, cleared input and a set screen
 * size, then lets them advance time by whole frames.
 */
#pragma once

#include "engine/anim/AnimatorControllerLibrary.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/core/Random.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/World.hpp"
#include "game/puzzle/BoardWheelScene.hpp"

#include <gtest/gtest.h>

#include <string>

// A headless board and wheel, stepped frame by frame at 60 fps.
class PuzzleSceneFixture : public testing::Test {
protected:
    // Declared before the world, so it is destroyed after the scene objects that were built with
    // its address.
    engine::AnimatorControllerLibrary controllers;
    engine::World world;
    BoardWheelScene scene;

    void SetUp() override
    {
        engine::Random::Seed(7);
        engine::Input::Reset();
        engine::Camera::SetScreenSize(1080, 1920);
        controllers.LoadFolder(std::string(ZOLAN_TEST_CONTENT_DIR) + "/animations/puzzle");
        scene = BoardWheelScene::Build(world, &controllers);
    }
    void TearDown() override { engine::Input::Reset(); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            engine::Input::BeginFrame();
            world.Step(engine::Clock::FromSeconds(1.0 / 60.0));
        }
    }
    // Adding 0.5 rounds to the nearest frame: 0.33 s is 19.8 frames, which becomes 20.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
};
