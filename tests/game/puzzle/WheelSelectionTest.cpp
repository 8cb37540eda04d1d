/*
 * Drives a six-letter puzzle wheel through picking, stepping back, cutting back, reshuffling and
 * dragging, and checks the selected word, the picked letters and the line through them. The
 * fixture lays the letters out, waits until they rest and only then turns input on, and the tests
 * rely on that order. Some tests call Select directly, while others send pointer events or a
 * scripted trace, so the same rules are checked from the input to the judged word. The last test
 * needs no scene and checks the curve points of the line.
 */
#include "PuzzleSceneFixture.hpp"

#include "engine/camera/Camera.hpp"
#include "engine/input/Input.hpp"
#include "engine/script/ScriptRunner.hpp"
#include "game/puzzle/DrawLineManager.hpp"
#include "game/puzzle/LetterManager.hpp"
#include "game/puzzle/TraceAction.hpp"
#include "game/puzzle/WheelController.hpp"

namespace {

// Spells "بابا" (each letter twice) and "کتاب".
const std::string kWord = "باباکت";

class Wheel : public PuzzleSceneFixture {
protected:
    WheelController& wheel() { return *scene.wheel; }
    LetterManager& letter(int i) { return *wheel().Letters()[static_cast<std::size_t>(i)]; }

    void SetUp() override
    {
        PuzzleSceneFixture::SetUp();
        wheel().ManageInputCharacters(kWord);
        wheel().isPlaying = [] { return true; };
        // Input goes on last: a letter still on its way to its slot would drop the selection, so
        // the wait and the AtRest check come first.
        Seconds(2);
        ASSERT_TRUE(wheel().AtRest());
        wheel().ManageInputButtons(true);
    }
    void Pick(std::initializer_list<int> letters)
    {
        for (int i : letters) ASSERT_TRUE(wheel().Select(letter(i), true)) << i;
    }
};

TEST_F(Wheel, LettersTakeDistinctSlotsOnTheCircle)
{
    for (int i = 0; i < 6; ++i) {
        const engine::Vec3 p = letter(i).GetTransform().localPosition;
        EXPECT_NEAR(std::hypot(p.x, p.y), wheel()._radiosOfCircle, 0.1f);
        for (int j = 0; j < i; ++j) EXPECT_GT(engine::Distance(p.XY(), letter(j).GetTransform().localPosition.XY()), 0.5f);
    }
}

TEST_F(Wheel, SteppingBackOneLetterDropsTheLast)
{
    Pick({0, 1, 2});
    EXPECT_EQ(wheel().SelectedText(), "باب");
    // The line holds one point more than the letters picked: 3 + 1 here, 2 + 1 after the step
    // back, when the extra end point lies on the letter that is now last.
    ASSERT_EQ(wheel().linePositions.size(), 4u);
    EXPECT_TRUE(wheel().Select(letter(1), true));
    EXPECT_EQ(wheel().SelectedText(), "با");
    EXPECT_EQ(wheel().SelectedLetters().size(), 2u);
    ASSERT_EQ(wheel().linePositions.size(), 3u);
    EXPECT_EQ(wheel().linePositions.back(), letter(1).GetTransform().Position());
    EXPECT_EQ(letter(2).turnNumber, -1);
    // Any other selected letter is refused.
    EXPECT_FALSE(wheel().Select(letter(1), true));
}

TEST_F(Wheel, CuttingBackToAnEarlierLetter)
{
    Pick({0, 1, 2, 3});
    EXPECT_TRUE(wheel().Select(letter(1), false));
    EXPECT_EQ(wheel().SelectedText(), "با");
    EXPECT_EQ(wheel().SelectedLetters().size(), 2u);
    EXPECT_EQ(wheel().linePositions.size(), 3u);
    EXPECT_FALSE(letter(3).Clicked());
    EXPECT_FALSE(letter(2).Clicked());
}

TEST_F(Wheel, MovingLetterIsNeverAddedAndDropsTheSelection)
{
    Pick({0, 1});
    wheel().RefreshSortCharacter(false);
    // One frame sets the letters moving but does not bring them to their new slots; the ASSERT
    // below makes sure the click meets a moving letter.
    Frames(1);
    ASSERT_NE(letter(2).Move(), LetterManager::kAtRest);
    letter(2).Click();
    EXPECT_TRUE(wheel().SelectedLetters().empty());
    EXPECT_EQ(wheel().SelectedText(), "");
    EXPECT_FALSE(letter(2).Clicked());
}

TEST_F(Wheel, TraceGoesThroughTheInputPathAndReleaseEndsTheSelection)
{
    std::string judged;
    // The callback copies the text while the selection still exists; by the time the test looks,
    // the release has cleared it.
    wheel().checkTrueWord = [&] { judged = wheel().SelectedText(); };
    engine::ScriptRunner runner(world, {});
    TraceAction::Register(runner, [this] { return &wheel(); });
    ASSERT_TRUE(runner.LoadText(R"([{"trace": "بابا"}, {"trace": "کتاب"}])"));
    for (int i = 0; i < 30 && !runner.Finished(); ++i) {
        runner.Tick();
        Frames(1);
        // Stopping at the first judged word lets the test see the empty wheel between the two
        // traces.
        if (judged == "بابا") break;
    }
    EXPECT_EQ(judged, "بابا");
    EXPECT_TRUE(wheel().SelectedLetters().empty());
    EXPECT_TRUE(wheel().linePositions.empty());
    for (int i = 0; i < 30 && !runner.Finished(); ++i) {
        runner.Tick();
        Frames(1);
    }
    Frames(2);
    EXPECT_FALSE(runner.Failed()) << runner.Error();
    EXPECT_EQ(judged, "کتاب");
}

TEST_F(Wheel, DraggingBackWhileHeldCutsOrStepsBackHoweverLongEachLetterWasHeld)
{
    auto screenOf = [&](int i) { return scene.camera->WorldToScreen(letter(i).GetTransform().Position().XY()); };
    auto dwell = [&](int i, int frames) {
        engine::Input::QueuePointerMove(screenOf(i));
        Frames(frames);
    };
    engine::Input::QueuePointerDown(screenOf(0));
    Frames(3); // an odd and an even number of frames on letters must not matter
    dwell(1, 2);
    dwell(2, 5);
    dwell(3, 4);
    EXPECT_EQ(wheel().SelectedText(), "بابا");
    dwell(1, 3); // an earlier letter: cut back to it
    EXPECT_EQ(wheel().SelectedText(), "با");
    dwell(2, 2);
    dwell(3, 3);
    dwell(2, 2); // the letter before the last: one step back
    EXPECT_EQ(wheel().SelectedText(), "باب");
    engine::Input::QueuePointerUp(screenOf(2));
    Frames(2);
    EXPECT_TRUE(wheel().SelectedLetters().empty());
}

TEST_F(Wheel, TraceRefusesAWordTheWheelCannotSpell)
{
    std::vector<engine::Vec2> points;
    // The wheel has a single ک, so the second one in the word finds no free letter. The plan
    // returns that as an error text; an empty optional means success.
    EXPECT_EQ(TraceAction::PlanTrace(wheel(), "کککک", points).value_or(""), "no free wheel letter shows \"ک\"");
    EXPECT_FALSE(TraceAction::PlanTrace(wheel(), "تاب", points));
    EXPECT_EQ(points.size(), 3u);
}

TEST(WheelLine, ThreeAnchorsGiveTwoQuadraticCurves)
{
    DrawLineManager line;
    const std::vector<engine::Vec3> anchors = {{0, 0, -5}, {2, 0, -5}, {2, 2, -5}};
    const auto& path = line.SmoothPath(anchors);
    // One start point plus nine for each curve: 1 + 2 * 9 = 19, and 1 + 3 * 9 = 28 for the four
    // anchors below.
    ASSERT_EQ(path.size(), 19u);
    EXPECT_EQ(path[0], (engine::Vec3{0, 0, 0}));
    // M0 = (1,0), M1 = (2,1), MM0 = (1.5,0.5); controls C0 = P1 - MM0 + M0 = (1.5,-0.5), C1 = (2.5,0.5).
    auto quadratic = [](engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, float t) {
        return a * ((1 - t) * (1 - t)) + b * (2 * (1 - t) * t) + c * (t * t);
    };
    for (int j = 1; j <= 9; ++j) {
        // t runs from 0.1 to 0.9, so the shared anchor (2, 0) is not compared. At j = 5 the first
        // curve gives 0.5 * (1.5, -0.5) + 0.25 * (2, 0) = (1.25, -0.25).
        const float t = j / 10.0f;
        const engine::Vec2 first = quadratic({0, 0}, {1.5f, -0.5f}, {2, 0}, t);
        const engine::Vec2 second = quadratic({2, 0}, {2.5f, 0.5f}, {2, 2}, t);
        EXPECT_NEAR(path[j].x, first.x, 1e-5f);
        EXPECT_NEAR(path[j].y, first.y, 1e-5f);
        EXPECT_NEAR(path[9 + j].x, second.x, 1e-5f);
        EXPECT_NEAR(path[9 + j].y, second.y, 1e-5f);
    }
    EXPECT_EQ(line.SmoothPath({anchors[0], anchors[1]}).size(), 2u);
    EXPECT_TRUE(line.SmoothPath({anchors[0]}).empty());
    // Four anchors: a cubic between the two quadratics.
    EXPECT_EQ(line.SmoothPath({anchors[0], anchors[1], anchors[2], {0, 2, -5}}).size(), 28u);
}

} // namespace
