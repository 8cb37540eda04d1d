/*
 * Compares pictures of an animated character pixel by pixel and checks its playback by name, frame
 * and time. Shot selects an animation, advances it and renders; the picture stays in the fixture's
 * pixels and is also returned as a copy, so a later render can be compared with it. The playback
 * tests at the end need no picture: they step Advance and read the state, and since time adds up
 * from call to call, the order and size of the steps matter.
 */
#include "tests/support/DrawFixture.hpp"

#include "engine/core/Log.hpp"
#include "engine/draw/CharacterView.hpp"

#include <string>
#include <vector>

using namespace engine;

namespace {

// The figure, 8 world units tall, fills most of a 160 x 160 screen.
class CharacterViewTest : public DrawFixture {
protected:
    CharacterViewTest() : DrawFixture(160, 160)
    {
        SceneObject& o = world->CreateObject("Tarneh");
        o.GetTransform().localPosition = {0, -4.5f, 0};
        view = &o.AddComponent<CharacterView>();
        view->height = 8;
    }
    // Selecting an animation starts it from time 0 even if it is already the current one, so the
    // picture depends on the given time and not on earlier calls. The fixed-rate test relies on
    // this.
    std::vector<uint8_t> Shot(const std::string& animation, float time)
    {
        view->SetAnimation(animation);
        view->Advance(time);
        Render();
        return pixels;
    }
    CharacterView* view;
};

// Counts pixels whose red, green or blue differs at all; alpha is ignored. The second picture must
// be at least as large as the first, whose size sets the loop.
int DifferentPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    int n = 0;
    for (std::size_t i = 0; i + 3 < a.size(); i += 4) n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    return n;
}

TEST_F(CharacterViewTest, CharacterViewAnimationsLookDifferent)
{
    const auto idle = Shot("normal-idle", 0.3f);
    EXPECT_GT(DifferentPixels(idle, std::vector<uint8_t>(idle.size(), 0)), 2000) << "the figure is drawn";
    for (const char* name :
         {"walk", "run", "happy-idle", "surprised", "surprise-idle", "angry", "angry-idle", "sad", "sad-idle", "talk"}) {
        // The screen has 25600 pixels, so 150 is about 0.6 % of it.
        EXPECT_GT(DifferentPixels(idle, Shot(name, 0.3f)), 150) << name;
    }
    // Walking moves over time.
    EXPECT_GT(DifferentPixels(Shot("walk", 0.1f), Shot("walk", 0.5f)), 150);
}

// A figure put away lets its poses go and looks the same when it comes back.
TEST_F(CharacterViewTest, CharacterViewPutAwayKeepsNoPoses)
{
    const auto before = Shot("normal-idle", 0.3f);
    // Without this check, a 0 after the object is switched off could just mean that no pose was
    // ever kept.
    ASSERT_GT(view->KeptPoseBytes(), 0u);
    view->Object().SetActive(false);
    EXPECT_EQ(view->KeptPoseBytes(), 0u);
    view->Object().SetActive(true);
    Render();
    EXPECT_GT(view->KeptPoseBytes(), 0u);
    // No time is advanced between the two pictures, so the pose is the same and not one pixel may
    // change.
    EXPECT_EQ(DifferentPixels(before, pixels), 0);
}

TEST_F(CharacterViewTest, CharacterViewHairClothesAndHeightShowInTheFigure)
{
    const auto plain = Shot("normal-idle", 0);
    // The unary plus turns each lambda into a plain function pointer. Lambdas have distinct types,
    // and the list needs a single one.
    for (auto change : {+[](CharacterLook& l) { l.hairStyle = CharacterHair::Long; },
                        +[](CharacterLook& l) { l.hairStyle = CharacterHair::Bun; }, +[](CharacterLook& l) { l.skirt = true; },
                        +[](CharacterLook& l) { l.stature = 0.9f; }}) {
        // Starts again from the default look, so each change is compared with the plain figure on
        // its own.
        view->look = CharacterLook{};
        change(view->look);
        EXPECT_GT(DifferentPixels(plain, Shot("normal-idle", 0)), 100);
    }
}

TEST_F(CharacterViewTest, CharacterViewShowsFramesAtAFixedRate)
{
    // Within one frame's time the pose holds, so a frame can be drawn once and kept.
    view->SetAnimation("walk"); // 0.8 s: 12 frames
    EXPECT_EQ(CharacterAnimations::FrameCount("walk"), 12);
    // A frame lasts 0.8 / 12 s, about 0.067 s, so 0.07 s and 0.1 s both fall in frame 1, which
    // ends at about 0.133 s.
    view->Advance(0.07f);
    EXPECT_EQ(view->CurrentFrame(), 1);
    const auto first = Shot("walk", 0.07f);
    view->SetAnimation("walk");
    view->Advance(0.1f);
    EXPECT_EQ(view->CurrentFrame(), 1);
    Render();
    EXPECT_EQ(DifferentPixels(first, pixels), 0);
    view->Advance(0.8f); // one cycle on: the same frame
    EXPECT_EQ(view->CurrentFrame(), 1);
}

TEST_F(CharacterViewTest, CharacterViewMirrorsUnderHalfTurn)
{
    const auto right = Shot("walk", 0.2f);
    view->GetTransform().localEulerAngles = {0, 180, 0};
    // Shot restarts the walk, so both pictures have the same pose time and only the turn can make
    // them differ.
    const auto left = Shot("walk", 0.2f);
    EXPECT_GT(DifferentPixels(right, left), 150);
}

TEST_F(CharacterViewTest, CharacterViewUnknownNameLogsOnceAndKeepsCurrent)
{
    view->SetAnimation("walk");
    // Created before the first refused call, so that both refusals would be counted if each wrote
    // to the log.
    Log::Capture capture;
    EXPECT_FALSE(view->SetAnimation("dance-party"));
    EXPECT_FALSE(view->AddAnimation("dance-party", false));
    EXPECT_EQ(view->AnimationName(), "walk");
    EXPECT_EQ(capture.Count("dance-party"), 1u);
    EXPECT_TRUE(CharacterView::HasAnimation("happy-idle"));
    EXPECT_FALSE(CharacterView::HasAnimation("dance-party"));
}

TEST_F(CharacterViewTest, CharacterViewQueuePlaysAfterEndAndReportsEnd)
{
    std::vector<std::string> ended;
    view->onEnd = [&](const std::string& name) { ended.push_back(name); };
    view->SetAnimation("surprised", false); // 1.2 s
    // The delay counts from the end of the first animation: 1.2 s plus 0.5 s puts the change at
    // 1.7 s. The steps below stop at 1.0, 1.3 and 1.8 s, which is before the end, inside the delay
    // and after the change.
    view->AddAnimation("normal-idle", true, 0.5f);
    view->Advance(1.0f);
    EXPECT_EQ(view->AnimationName(), "surprised");
    view->Advance(0.3f);
    EXPECT_EQ(ended, std::vector<std::string>{"surprised"});
    EXPECT_EQ(view->AnimationName(), "surprised"); // holds its last pose during the delay
    view->Advance(0.5f);
    EXPECT_EQ(view->AnimationName(), "normal-idle");
    EXPECT_TRUE(view->IsLooping());
}

TEST_F(CharacterViewTest, CharacterViewLoopHandsOverAtEndOfCycle)
{
    view->SetAnimation("walk", true); // 0.8 s a cycle
    view->Advance(1.0f);
    // The walk is 0.2 s into its second cycle, so the queued animation waits until 1.6 s.
    view->AddAnimation("normal-idle", true);
    view->Advance(0.5f);
    EXPECT_EQ(view->AnimationName(), "walk");
    view->Advance(0.2f);
    EXPECT_EQ(view->AnimationName(), "normal-idle");
    // The steps add up to 1.7 s, and the 0.1 s left over after the cycle's end is carried into the
    // new animation.
    EXPECT_NEAR(view->AnimationTime(), 0.1f, 1e-4f);
}

TEST_F(CharacterViewTest, CharacterViewTimeScaleSpeedsPlayback)
{
    view->SetAnimation("sad", false); // 2.4 s
    view->timeScale = 2;
    // One second at double speed is 2.0 s of animation, still short of its 2.4 s end.
    view->Advance(1.0f);
    EXPECT_NEAR(view->AnimationTime(), 2.0f, 1e-4f);
}

} // namespace
