#pragma once

#include "tests/support/StoryFixture.hpp"

#include "game/currency/CurrencyManager.hpp"
#include "game/persistence/SaveLoadHandler.hpp"
#include "game/shell/GameManager.hpp"

#include "engine/camera/Camera.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/UiRect.hpp"

#include <gtest/gtest.h>

#include <string>

// The main scene on the shipped content, launched at a given wall-clock time and level,
// stepped at 60 fps with taps through the input queue. Launch again for a restart.
class RewardSceneFixture : public StoryFixture {
protected:
    // A start of the game at this local time with this level number reached.
    void Launch(const std::string& now, int levelNumber)
    {
        if (world) Quit();
        engine::WallClock::SetFixed(*engine::DateTime::ParseIso(now));
        SaveLoadHandler::SetLevelNumber(levelNumber);
        BuildScene();
        // The story half's reward buttons show once the opening story gives the house back.
        PlayStoryToIdle();
        Seconds(0.5);
    }
    void Quit()
    {
        world->SendQuit();
        world.reset();
        Relaunch();
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) Frame();
    }
    void Seconds(double seconds) { Advance(seconds); }

    bool Shown(const std::string& name) const
    {
        const engine::SceneObject* object = world->FindObject(name);
        return object && object->ActiveInHierarchy();
    }
    // Presses and releases over the named object's centre, then lets it play out.
    void Tap(const std::string& name, double settle = 0.5)
    {
        engine::SceneObject* object = world->FindObject(name);
        ASSERT_TRUE(object && object->ActiveInHierarchy()) << name << " is not on screen";
        const engine::Vec2 at = object->GetComponent<engine::UiRect>()->ScreenRect().Center();
        engine::Input::QueuePointerMove(at);
        Frames(1);
        engine::Input::QueuePointerDown(at);
        Frames(1);
        engine::Input::QueuePointerUp(at);
        Seconds(settle);
    }
    // Presses at one world point of the story camera and releases at another.
    void DragWorld(engine::Vec2 from, engine::Vec2 to, double settle = 0.5)
    {
        const engine::Camera* camera = engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        engine::Input::QueuePointerMove(camera->WorldToScreen(from));
        Frames(1);
        engine::Input::QueuePointerDown(camera->WorldToScreen(from));
        Frames(1);
        engine::Input::QueuePointerMove(camera->WorldToScreen(to));
        Frames(1);
        engine::Input::QueuePointerUp(camera->WorldToScreen(to));
        Seconds(settle);
    }
    void TapWorld(engine::Vec2 at, double settle = 0.5) { DragWorld(at, at, settle); }
    // Every day of the daily calendar taken, so it never opens over what a test looks at.
    static void FinishDailyCalendar()
    {
        SaveLoadHandler::SetTurnId(7);
        for (int day = 0; day < 7; ++day) SaveLoadHandler::SetBool("IsWithdrawed_" + std::to_string(day), true);
    }
    std::uint32_t Count(SpecialData::CurrencyName currency) const
    {
        return ZelvoTool::Currency::CurrencyManager::Instance()->CountCurrency(currency);
    }
};
