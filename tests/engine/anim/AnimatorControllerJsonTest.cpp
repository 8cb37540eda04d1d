/*
 * Feeds controller JSON to the parser, both broken texts and the game's authored files, and plays
 * some of the results on an Animator in a small World. Log::Capture stands in front of the parsing
 * so that each complaint can be checked, or their absence. The playing tests then step the world
 * by fixed amounts and read the state and the AlphaGroup that the tracks drive.
 */
#include "engine/anim/AnimatorControllerJson.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorControllerLibrary.hpp"
#include "engine/core/Log.hpp"
#include "engine/draw/AlphaGroup.hpp"
#include "engine/scene/World.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

TEST(AnimatorJson, BadPartsAreLoggedAndTheRestPlays)
{
    Log::Capture log;
    // One text holds many faults at once, each matched by a message in the list below. Only the
    // last transition is whole, so it alone can lead from Idle to Fade.
    const auto data = ParseAnimatorController(R"({
      "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Odd", "type": "vector"}],
      "defaultState": "Missing",
      "states": [
        {"name": "Idle"},
        {"name": "Fade", "length": 0.5, "tracks": [
          {"property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 0, "ease": "wobbly"}]},
          {"property": "glow", "keys": [{"time": 0, "value": 1}]},
          {"property": "scale", "keys": [{"time": 0, "value": "big"}]}
        ]}
      ],
      "transitions": [
        {"from": "Idle", "to": "Nowhere", "conditions": [{"param": "Go"}]},
        {"from": "Idle", "to": "Fade", "conditions": [{"param": "Nope"}]},
        {"from": "Idle", "to": "Fade"},
        {"from": "Idle", "to": "Fade", "conditions": [{"param": "Go"}]}
      ]
    })",
                                              "content/animations/Broken.json");
    ASSERT_NE(data, nullptr);
    // The text has no name of its own, so the controller takes the file's:
    // content/animations/Broken.json gives Broken.
    EXPECT_EQ(data->name, "Broken");
    for (const char* line :
         {"unknown state 'Nowhere'", "unknown parameter 'Nope'", "unknown default state 'Missing'", "unknown ease 'wobbly'",
          "unknown property 'glow'", "has unknown type 'vector'", "no condition and no exit time", "'scale' key at"})
        EXPECT_TRUE(log.Contains(line)) << line;
    EXPECT_TRUE(log.Contains("Broken.json"));

    World world;
    SceneObject& o = world.CreateObject("o");
    Animator& a = o.AddComponent<Animator>(data);
    world.Step(Clock::kTicksPerSecond / 60);
    // The default state does not exist, and Idle, the first in the list, plays in its place.
    EXPECT_TRUE(a.IsPlaying("Idle"));
    a.SetTrigger("Go");
    // Fifteen steps of a sixtieth make 0.25 s, half of the 0.5 s fade from 1 to 0, so alpha is
    // 0.5. This also needs the step that takes the trigger to count in full towards Fade.
    for (int i = 0; i < 15; ++i) world.Step(Clock::kTicksPerSecond / 60);
    EXPECT_TRUE(a.IsPlaying("Fade"));
    EXPECT_NEAR(o.GetComponent<AlphaGroup>()->alpha, 0.5f, 1e-4); // linear where the ease was unknown
    // The scale track's only key was bad, so the object keeps the scale it started with.
    EXPECT_EQ(o.GetTransform().localScale, Vec3(1, 1, 1));
}

TEST(AnimatorJson, TextThatIsNotAControllerGivesNone)
{
    Log::Capture log;
    EXPECT_EQ(ParseAnimatorController("{ not json", "a.json"), nullptr);
    EXPECT_EQ(ParseAnimatorController("[1, 2]", "b.json"), nullptr);
    EXPECT_EQ(AnimatorControllerLibrary::LoadFile("/nonexistent/c.json"), nullptr);
    // One message for each of the three: text that is not JSON, JSON whose root is an array, and a
    // file that does not exist.
    EXPECT_EQ(log.Count("Animation controller"), 3u);
}

TEST(AnimatorJson, ANameThatIsNotATextIsABadPart)
{
    // Each entry is raw JSON pasted in as the value of "name": a number, an array, an object and a
    // boolean. The controller still loads, under its file's name.
    for (const char* name : {"7", "[\"Panel\"]", "{}", "true"}) {
        Log::Capture log;
        const auto data = ParseAnimatorController(std::string(R"({"name":)") + name + "}", "content/Panel.json");
        ASSERT_NE(data, nullptr) << name;
        EXPECT_EQ(data->name, "Panel");
        EXPECT_TRUE(log.Contains("\"name\" is not a text")) << name;
    }
}

TEST(AnimatorJson, AuthoredControllersLoadCleanlyWithTheNamesTheGameUses)
{
    Log::Capture log;
    AnimatorControllerLibrary library;
    // The count matches the rows of the table below, so adding or removing a controller file means
    // changing both.
    EXPECT_EQ(library.LoadFolder(std::string(ZOLAN_TEST_CONTENT_DIR) + "/animations"), 11);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;

    struct Expect {
        const char* controller;
        std::vector<const char*> parameters;
        std::vector<const char*> states;
    };
    const std::vector<Expect> table = {
        {"Panel", {"IsShow"}, {"Hidden", "Showing", "Shown", "Hiding"}},
        {"HeaderBar", {"ShowAll", "HideAll", "HideExceptCoin", "HideCoin"}, {"ShowAll", "HideAll", "HideExceptCoin", "HideCoin"}},
        {"Curtain", {"Play"}, {"Open", "Play"}},
        {"Attention", {"Select", "AttentionOn", "AttentionOff"}, {"Idle", "UseHint", "Attention"}},
        {"Shake", {"Shake"}, {"Idle", "Shake"}},
        {"Hit", {"Hit"}, {"Idle", "HitCurrency"}},
        {"Pop", {"IsShow", "ForceHide"}, {"Hidden", "Shown"}},
        {"Rocket", {"Launch"}, {"Fly", "Done"}},
        {"DialogueSlot", {"IsHaveDialog"}, {"Listening", "Speaking"}},
        {"TutorialHand", {"Shake", "Default"}, {"Default", "Shake"}},
        {"RoomCover", {"Hide"}, {"Covered", "Hiding", "Hidden"}},
    };
    for (const Expect& e : table) {
        SCOPED_TRACE(e.controller);
        const auto data = library.Find(e.controller);
        ASSERT_NE(data, nullptr);
        // The lookups give an index, and a negative one would mean the name is absent. Only the
        // listed names are required, so a controller may hold more.
        for (const char* p : e.parameters) EXPECT_GE(data->FindParameter(p), 0) << p;
        for (const char* s : e.states) EXPECT_GE(data->FindState(s), 0) << s;
    }
}

TEST(AnimatorJson, CurtainCoversTheScreenByTheSwitchMoment)
{
    AnimatorControllerLibrary library;
    library.LoadFolder(std::string(ZOLAN_TEST_CONTENT_DIR) + "/animations");
    World world;
    SceneObject& curtain = world.CreateObject("Curtain");
    world.CreateObject("Cover", &curtain);
    Animator& a = curtain.AddComponent<Animator>(library.Find("Curtain"));
    bool covered = false;
    // Registered before the trigger is set, so the event cannot pass unheard.
    a.OnStateEvent("Covered", [&] { covered = true; });
    world.Step(Clock::kTicksPerSecond / 60);
    EXPECT_FALSE(a.IsVisible());
    a.SetTrigger("Play");
    // A single long step has to fire the event lying inside it, as happens when a slow frame skips
    // past the moment.
    world.Step(Clock::FromSeconds(0.75));
    EXPECT_TRUE(covered);
    EXPECT_FLOAT_EQ(curtain.GetComponent<AlphaGroup>()->alpha, 1);
    // After 1.75 s in all the curtain has gone back to Open by itself and is clear again, without
    // a second trigger.
    world.Step(Clock::FromSeconds(1));
    EXPECT_TRUE(a.IsPlaying("Open"));
    EXPECT_FLOAT_EQ(curtain.GetComponent<AlphaGroup>()->alpha, 0);
}
