/*
 * Steps animators frame by frame in a `World` and checks state, elapsed share of the state, alpha
 * and position against values worked out from the frame count. The `Animation` fixture supplies
 * the world and the controllers: the small "Switch" one above the fixture for transition rules,
 * and the game's own files for how panels, shakes and counters look. A test sets parameters first
 * and then steps, because transitions are taken during a step.
 */
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorControllerJson.hpp"
#include "engine/anim/AnimatorControllerLibrary.hpp"
#include "engine/core/Log.hpp"
#include "engine/draw/AlphaGroup.hpp"
#include "engine/scene/World.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// All frame counts below rest on this sixtieth of a second: 6 frames are 0.1 s, the whole of state
// "B".
constexpr Clock::Ticks kFrame = Clock::kTicksPerSecond / 60;

// Two states and a one-shot: enough to watch triggers, exit times and any-state moves.
constexpr const char* kSwitchJson = R"({
  "name": "Switch",
  "parameters": [
    {"name": "Go", "type": "trigger"},
    {"name": "Kick", "type": "trigger"},
    {"name": "Held", "type": "bool"}
  ],
  "defaultState": "A",
  "states": [
    {"name": "A", "length": 1},
    {"name": "B", "length": 0.1, "events": [{"time": 0.05, "name": "Mid"}]},
    {"name": "Kicked", "length": 0.5},
    {"name": "Holding", "length": 0.5}
  ],
  "transitions": [
    {"from": "A", "to": "B", "conditions": [{"param": "Go"}]},
    {"from": "B", "to": "A", "exitTime": 1},
    {"from": "any", "to": "Kicked", "conditions": [{"param": "Kick"}], "canTransitionToSelf": true},
    {"from": "any", "to": "Holding", "conditions": [{"param": "Held", "equals": true}]}
  ]
})";

class Animation : public ::testing::Test {
protected:
    void SetUp() override { library.LoadFolder(std::string(ZOLAN_TEST_CONTENT_DIR) + "/animations"); }

    // "Switch" is parsed anew from the text above, while other names come from the folder loaded
    // in SetUp. Pass an object when the controller has to find children under it; otherwise a new
    // one is made and named after the controller.
    Animator& Make(const std::string& controller, SceneObject* object = nullptr)
    {
        SceneObject& o = object ? *object : world.CreateObject(controller);
        return o.AddComponent<Animator>(controller == "Switch" ? ParseAnimatorController(kSwitchJson, "Switch.json")
                                                               : library.Find(controller));
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }

    // The pointer is not checked, so ask only about objects whose alpha is animated. The tests add
    // no AlphaGroup themselves; it is there once the animator has played.
    static float Alpha(const SceneObject& o) { return o.GetComponent<AlphaGroup>()->alpha; }

    World world;
    AnimatorControllerLibrary library;
};

} // namespace

TEST_F(Animation, IsShowFadesThePanelInAndOut)
{
    Animator& panel = Make("Panel");
    SceneObject& o = panel.Object();
    Frames(1);
    EXPECT_TRUE(panel.IsPlaying("Hidden"));
    EXPECT_FLOAT_EQ(Alpha(o), 0);
    EXPECT_FLOAT_EQ(o.GetTransform().localScale.x, 0.85f);
    EXPECT_FALSE(panel.IsVisible());

    panel.SetBool("IsShow", true);
    EXPECT_TRUE(panel.GetBool("IsShow"));
    // Alpha grows by 1/15 a frame, so frame 3 gives 3/15 = 0.2 and frame 9 gives 0.6. The step
    // that takes the transition already plays one frame of the new state.
    const std::vector<std::pair<int, float>> showing = {{3, 0.2f}, {9, 0.6f}, {15, 1.0f}};
    int done = 0;
    for (const auto& [frame, alpha] : showing) {
        // The frame numbers count from SetBool, so each round steps just the difference: 3, then
        // 6, then 6.
        Frames(frame - done);
        done = frame;
        EXPECT_NEAR(Alpha(o), alpha, 1e-4) << "frame " << frame;
        EXPECT_TRUE(panel.IsVisible());
    }
    EXPECT_TRUE(panel.IsPlaying("Shown")); // 15 frames are the 0.25 s of "Showing"
    EXPECT_FLOAT_EQ(o.GetTransform().localScale.x, 1.0f);

    Frames(10);
    panel.SetBool("IsShow", false);
    // "Hiding" takes 12 frames, so after 6 it is halfway and alpha is 0.5.
    Frames(6);
    EXPECT_TRUE(panel.IsPlaying("Hiding"));
    EXPECT_NEAR(Alpha(o), 0.5f, 1e-4);
    Frames(6);
    EXPECT_TRUE(panel.IsPlaying("Hidden"));
    EXPECT_FLOAT_EQ(Alpha(o), 0);
    EXPECT_FALSE(panel.IsVisible());
}

TEST_F(Animation, ShowingAgainWhileHidingCarriesOnFromTheCurrentAlpha)
{
    Animator& panel = Make("Panel");
    panel.SetBool("IsShow", true);
    Frames(20);
    panel.SetBool("IsShow", false);
    Frames(6); // halfway out
    panel.SetBool("IsShow", true);
    // Starting over from 0 would give about 0.067 here; carrying on gives about 0.533.
    Frames(1);
    EXPECT_TRUE(panel.IsPlaying("Showing"));
    // From 0.5 towards 1 over 0.25 s: one frame later it is a fifteenth of the way on.
    EXPECT_NEAR(Alpha(panel.Object()), 0.5f + 0.5f / 15, 1e-3);
}

TEST_F(Animation, TriggerFiresOneTransitionAndIsConsumed)
{
    Animator& a = Make("Switch");
    Frames(1);
    a.SetTrigger("Go");
    Frames(1);
    EXPECT_TRUE(a.IsPlaying("B"));
    Frames(6); // B lasts 0.1 s, then it goes back to A by its exit time
    EXPECT_TRUE(a.IsPlaying("A"));
    // Back in "A", a trigger still set would lead to "B" again.
    Frames(10);
    EXPECT_TRUE(a.IsPlaying("A")) << "the trigger was used up";

    // A trigger waits until a transition can use it, unless it is reset.
    a.SetTrigger("Go");
    Frames(1);
    a.SetTrigger("Go"); // in B: nothing uses it yet
    a.ResetTrigger("Go");
    // Long enough for "B" to end and "A" to run on, where a trigger still waiting would fire.
    Frames(10);
    EXPECT_TRUE(a.IsPlaying("A"));
}

TEST_F(Animation, ExitTimeLeavesWhenTheStateHasPlayedThrough)
{
    Animator& a = Make("Switch");
    Frames(1);
    a.SetTrigger("Go");
    Frames(5);
    EXPECT_TRUE(a.IsPlaying("B"));
    // 5 of the 6 frames of "B" have played. The sixth completes it, and "A" starts from 0 in that
    // same step.
    EXPECT_NEAR(a.NormalizedTime(), 5.0f / 6, 1e-4);
    EXPECT_FLOAT_EQ(a.CurrentStateLength(), 0.1f);
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "A");
    EXPECT_NEAR(a.NormalizedTime(), 0, 1e-4);
}

TEST_F(Animation, AnyStateTransitions)
{
    Animator& a = Make("Switch");
    Frames(1);
    a.SetTrigger("Kick");
    Frames(12);
    EXPECT_TRUE(a.IsPlaying("Kicked"));
    // 12 frames are 0.2 s of 0.5 s, so 0.4. After the second kick the time is back to a single
    // frame, about 0.067, which shows that the state was entered anew.
    EXPECT_NEAR(a.NormalizedTime(), 12 / 60.0f / 0.5f, 1e-4);
    a.SetTrigger("Kick"); // allowed to restart itself
    Frames(1);
    EXPECT_NEAR(a.NormalizedTime(), 1 / 60.0f / 0.5f, 1e-4);

    // A held boolean moves there once; it does not restart the state every frame.
    a.SetBool("Held", true);
    Frames(10);
    EXPECT_TRUE(a.IsPlaying("Holding"));
    // 10 frames give about 0.33; a restart on every frame would leave it at about 0.067. The
    // difference from "Kicked" is that this transition lacks `canTransitionToSelf`.
    EXPECT_NEAR(a.NormalizedTime(), 10 / 60.0f / 0.5f, 1e-4);
}

TEST_F(Animation, EventsAndStateEntries)
{
    Animator& a = Make("Switch");
    std::vector<std::string> seen;
    a.OnStateEnter([&](const std::string& state) { seen.push_back("enter " + state); });
    a.OnStateEvent("Mid", [&] { seen.push_back("Mid"); });
    // The listeners were added after the animator was made and still hear "enter A", so the
    // default state is not entered before this point.
    Frames(1);
    a.SetTrigger("Go");
    // Counted from the trigger, "Mid" is due at frame 3 and the return to "A" at frame 6, leaving
    // two frames to spare.
    Frames(8);
    EXPECT_EQ(seen, (std::vector<std::string>{"enter A", "enter B", "Mid", "enter A"}));
}

TEST_F(Animation, UnknownParameterLogsOnce)
{
    Animator& a = Make("Switch");
    Log::Capture log;
    for (int i = 0; i < 3; ++i) {
        a.SetBool("Nope", true);
        EXPECT_FALSE(a.GetBool("Nope"));
    }
    // Setting and reading named the parameter six times in all, yet one message is logged.
    EXPECT_EQ(log.Count("unknown parameter 'Nope'"), 1u);

    a.SetBool("Go", true); // a trigger, not a bool
    a.SetBool("Go", true);
    EXPECT_EQ(log.Count("parameter 'Go' is a trigger, not a bool"), 1u);
    Frames(1);
    // The refused SetBool must not have set the trigger either, or this step would have led to
    // "B".
    EXPECT_TRUE(a.IsPlaying("A"));
}

TEST_F(Animation, RebindReturnsToTheDefaultStateAndPose)
{
    Animator& shake = Make("Shake");
    SceneObject& o = shake.Object();
    // Placed before the first step, so this is the position the shake's offsets are added to.
    o.GetTransform().localPosition = {100, 50, 0};
    Frames(1);
    shake.SetTrigger("Shake");
    Frames(3);
    EXPECT_NE(o.GetTransform().localPosition.x, 100);
    shake.Rebind();
    // No step comes between Rebind and the checks, so Rebind itself has to restore both state and
    // pose.
    EXPECT_TRUE(shake.IsPlaying("Idle"));
    EXPECT_EQ(o.GetTransform().localPosition, Vec3(100, 50, 0));

    Animator& panel = Make("Panel");
    panel.SetBool("IsShow", true);
    Frames(30);
    panel.Rebind();
    // The parameters are cleared as well; a "IsShow" left true would open the panel again on the
    // next step.
    EXPECT_FALSE(panel.GetBool("IsShow"));
    EXPECT_TRUE(panel.IsPlaying("Hidden"));
    EXPECT_FLOAT_EQ(Alpha(panel.Object()), 0);
}

TEST_F(Animation, OffsetsFollowWhereCodePutsTheObject)
{
    Animator& moved = Make("Shake");
    // A twin that starts at the same place and is left alone, so its offset shows what the moved
    // one's should be.
    Animator& still = Make("Shake");
    Transform& t = moved.GetTransform();
    t.localPosition = {100, 50, 0};
    still.GetTransform().localPosition = {100, 50, 0};
    Frames(1);
    moved.SetTrigger("Shake");
    still.SetTrigger("Shake");
    Frames(4);
    EXPECT_NE(t.localPosition.x, 100);
    t.localPosition = {200, 50, 0}; // code moves it mid-shake
    Frames(1);
    // Still shaking, now around where code put it.
    EXPECT_NEAR(t.localPosition.x - 200, still.GetTransform().localPosition.x - 100, 1e-3);
    EXPECT_NE(t.localPosition.x, 200);
    Frames(30);
    // When the shake ends, its offset is gone and the position set by code remains, not the one
    // from before the shake.
    EXPECT_EQ(t.localPosition, Vec3(200, 50, 0));
}

TEST_F(Animation, HeaderBarMovesItsCounters)
{
    SceneObject& header = world.CreateObject("Header");
    SceneObject& coin = world.CreateObject("Coin", &header);
    SceneObject& money = world.CreateObject("Money", &header);
    // The animator sits on the header but drives its children "Coin" and "Money", which already
    // exist when it is added.
    Animator& a = Make("HeaderBar", &header);
    Frames(1);
    EXPECT_TRUE(a.IsPlaying("ShowAll"));
    a.SetTrigger("HideExceptCoin");
    Frames(30);
    EXPECT_FLOAT_EQ(Alpha(coin), 1);
    EXPECT_FLOAT_EQ(Alpha(money), 0);
    EXPECT_FLOAT_EQ(money.GetTransform().localPosition.y, 260);
    a.SetTrigger("ShowAll");
    Frames(30);
    EXPECT_FLOAT_EQ(Alpha(money), 1);
    EXPECT_NEAR(money.GetTransform().localPosition.y, 0, 1e-3);
    EXPECT_TRUE(a.IsVisible());
}

TEST_F(Animation, UnscaledTimeKeepsPlayingWhileTheGameClockStands)
{
    Animator& scaled = Make("Switch");
    Animator& unscaled = Make("Switch");
    unscaled.useUnscaledTime = true;
    Frames(1);
    world.GetClock().SetTimeScale(0);
    scaled.SetTrigger("Go");
    unscaled.SetTrigger("Go");
    Frames(10);
    // With the clock at a standstill the trigger is still taken, but no time passes in "B", so its
    // exit time never comes. The unscaled one plays through "B" in 6 frames and is back in "A".
    EXPECT_TRUE(scaled.IsPlaying("B"));
    EXPECT_NEAR(scaled.NormalizedTime(), 0, 1e-6);
    EXPECT_TRUE(unscaled.IsPlaying("A"));
}

TEST_F(Animation, WithoutAControllerNothingBreaks)
{
    SceneObject& o = world.CreateObject("Bare");
    Animator& a = o.AddComponent<Animator>();
    Log::Capture log;
    a.SetTrigger("Show");
    a.Play("Idle");
    Frames(2);
    EXPECT_EQ(a.CurrentStateName(), "");
    // An animator with no controller counts as visible, so it does not hide its object.
    EXPECT_TRUE(a.IsVisible());
    EXPECT_TRUE(log.Contains("unknown parameter 'Show'"));
    EXPECT_TRUE(log.Contains("unknown state 'Idle'"));
}
