/*
 * Plays a short fixture story in a built scene and follows it through the saved event index, the
 * camera and the game status. The story has to be written, and any saved place set, before the
 * scene is built or restarted, because that is when they are taken up. Time moves only through
 * Advance and Frame, so the waits are chosen from the durations and speeds in the fixture's JSON.
 * The later tests restart the scene to see where the story and the camera resume, and drive the
 * camera with queued touches.
 */
#include "tests/support/StoryFixture.hpp"

#include "game/house/EnvironmentManager.hpp"
#include "game/house/HouseData.hpp"
#include "game/shell/GameManager.hpp"
#include "game/story/CameraManager.hpp"
#include "game/story/EventsManager.hpp"

#include "engine/camera/Camera.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Preferences.hpp"

#include <gtest/gtest.h>

namespace {

// A delay, the hall's cover lifted, a camera move and zoom, then the Quest.
constexpr const char* kFixtureStory = R"({"narratives": [{"name": "Fixture", "events": [
  {"eventType": "Delay", "delay": 0.5},
  {"eventType": "Function", "functionNames": ["HideHallCoverAnimation"]},
  {"eventType": "Camera", "isHaveMovement": true, "targetPosition": [2, -4], "movementSpeed": 4,
   "isHaveZoom": true, "targetZoom": 10, "zoomSpeed": 1},
  {"eventType": "Quest", "quests": [{"questName": "FixtureJob", "countOfRequiredMoney": 70,
   "houseItemName": "HallsWall", "houseItemType": "Repair", "cameraPosition": [0, -4]}]},
  {"eventType": "Delay", "delay": 0.1}
]}]})";

// Reads the saved place and not the running manager, so the tests see what a restart would see.
// The -1 means nothing has been saved, which keeps that case apart from event 0.
int EventIndex()
{
    return engine::Preferences::GetInt("EventIndexIndex", -1);
}

class StoryRuntime : public StoryFixture {
protected:
    // Tests build the scene themselves, so they can still change the saved preferences after this
    // and before the story starts.
    void SetUp() override
    {
        StoryFixture::SetUp();
        WriteStory(kFixtureStory);
    }
};

TEST_F(StoryRuntime, FixtureStoryPlaysToItsQuestInTheTimeItsNumbersGive)
{
    BuildScene();
    // The first Delay lasts 0.5 s: at 0.4 it is still running, and 0.3 later, at 0.7, the Function
    // event has taken over.
    Advance(0.4);
    EXPECT_EQ(EventIndex(), 0) << "still in the delay";
    Advance(0.3);
    EXPECT_EQ(EventIndex(), 1) << "the cover is lifting";
    // The room is already listed while its cover is still lifting, so a quit during the animation
    // does not lose it.
    EXPECT_EQ(engine::Preferences::GetString("ActiveRooms", "?"), "2|");
    // The cover takes 1.2 s; the camera then flies (0, 0) -> (2, -4) at 4 units/s (about 1.1 s)
    // and zooms 9.6 -> 10 at 1/s.
    Advance(1.3);
    // At 2.0 s in all, the cover that began at about 0.5 was gone by about 1.7, and the flight
    // lasts until about 2.8.
    EXPECT_EQ(EventIndex(), 2);
    EXPECT_EQ(EventsManager::Instance()->eventType, EventsType::Camera);
    // Brings the total to 3.3 s. The zoom needs only 0.4 s and runs within the flight, so the
    // flight's length decides when the Quest starts.
    Advance(1.3);
    EXPECT_EQ(EventIndex(), 3);
    EXPECT_EQ(EventsManager::Instance()->eventType, EventsType::Quest);
    EXPECT_EQ(GameManager::Instance()->gameStatus, GameStatus::Idle);
    // The lifted cover must be both saved as 0 and switched off in the scene.
    EXPECT_EQ(engine::Preferences::GetInt("RoomsCoverStatus_HallCover", -1), 0);
    EXPECT_FALSE(EnvironmentManager::Instance()->FindCover(SpecialData::RoomName::Hall)->object->ActiveSelf());
    // The Delay after the Quest takes only 0.1 s, so if the Quest finished by itself the index
    // would long since have moved on.
    Advance(5);
    EXPECT_EQ(EventIndex(), 3) << "the story waits at its Quest";
}

TEST_F(StoryRuntime, RestartResumesByTheCheckpointRuleAndAReplayedCoverKeepsTheRooms)
{
    // The last event of the fixture is number 4, so a stored 40 lies past the end and is brought
    // back to 4.
    struct Case {
        int storedEventIndex;
        EventsType resumedKind;
        int resumedIndex;
    };
    // The checkpoint is event 3; events 0-2 replay from the start, 4 and beyond resume after it.
    for (const Case c : {Case{2, EventsType::Delay, 0}, Case{3, EventsType::Quest, 3}, Case{4, EventsType::Delay, 4},
                         Case{40, EventsType::Delay, 4}}) {
        SCOPED_TRACE(c.storedEventIndex);
        // Both values must be stored before Restart, which resumes from them. The hall is listed
        // as open already, as it would be after a first pass.
        engine::Preferences::SetInt("EventIndexIndex", c.storedEventIndex);
        engine::Preferences::SetString("ActiveRooms", "2|");
        Restart();
        // A single frame is enough to resume. A longer wait could finish the 0.1 s Delay at event
        // 4 and change the index under test.
        Frame();
        EXPECT_EQ(EventIndex(), c.resumedIndex);
        EXPECT_EQ(EventsManager::Instance()->eventType, c.resumedKind);
    }
    // Replayed from its start, the story lifts the hall's cover again: the room stays listed once.
    engine::Preferences::SetInt("EventIndexIndex", 0);
    Restart();
    // The delay and the cover together take 1.7 s, so the cover has been lifted again by now.
    // Adding the room without looking for it first would give "2|2|".
    Advance(3);
    EXPECT_EQ(engine::Preferences::GetString("ActiveRooms", "?"), "2|");
}

TEST_F(StoryRuntime, AnIdleDragPansUntilTheEdgeAndPinchesStopAtTheirLimits)
{
    // Starting at the Quest brings the game to Idle, where a drag pans the camera.
    engine::Preferences::SetInt("EventIndexIndex", 3);
    BuildScene();
    Advance(0.5);
    ASSERT_EQ(GameManager::Instance()->gameStatus, GameStatus::Idle);
    CameraManager& camera = *CameraManager::Instance();
    // Twenty moves, one a frame, with the last exactly on the end point. Halfway, at i = 10, the
    // drag from (900, 400) to (200, 1500) is at (550, 950). The second after the release lets the
    // camera settle before it is read.
    const auto drag = [&](engine::Vec2 from, engine::Vec2 to) {
        engine::Input::QueueTouch(0, engine::TouchPhase::Began, from);
        Frame();
        for (int i = 1; i <= 20; ++i) {
            engine::Input::QueueTouch(0, engine::TouchPhase::Moved, from + (to - from) * (i / 20.0f));
            Frame();
        }
        engine::Input::QueueTouch(0, engine::TouchPhase::Ended, to);
        Advance(1);
    };
    // Pulling the house left and down shows more of its right and top, until the edge.
    for (int i = 0; i < 6; ++i) drag({900, 400}, {200, 1500});
    const engine::Vec3 atEdge = camera.Object().GetTransform().localPosition;
    // The orthographic size is half the height of the view, so it is also the distance from the
    // camera to the top of the picture.
    const float size = camera.GetCamera()->orthographicSize;
    // The edges and the zoom limits are the house's.
    const HouseModel& house = HouseData::Instance()->Model();
    // The camera's centre stops half a view short of the house's right edge, less a margin of 0.1.
    // The top edge follows the same rule with the half height.
    EXPECT_NEAR(atEdge.x, house.edges.x + house.edges.w - camera.GetCamera()->HalfWidth() - 0.1f, 0.02f);
    EXPECT_NEAR(atEdge.y, house.edges.y + house.edges.h - size - 0.1f, 0.02f);
    // One more identical drag must change nothing at all, so the positions are compared exactly
    // and not within a tolerance.
    drag({900, 400}, {200, 1500});
    EXPECT_EQ(camera.Object().GetTransform().localPosition, atEdge);

    // Both fingers stay level and equally far from the centre, so only their distance changes.
    // From 200 to 1000, step 15 gives 600, with the fingers at x = 240 and x = 840.
    const auto pinch = [&](float fromDistance, float toDistance) {
        const engine::Vec2 centre{540, 960};
        engine::Input::QueueTouch(0, engine::TouchPhase::Began, centre - engine::Vec2{fromDistance / 2, 0});
        engine::Input::QueueTouch(1, engine::TouchPhase::Began, centre + engine::Vec2{fromDistance / 2, 0});
        Frame();
        for (int i = 1; i <= 30; ++i) {
            const float d = fromDistance + (toDistance - fromDistance) * (i / 30.0f);
            engine::Input::QueueTouch(0, engine::TouchPhase::Moved, centre - engine::Vec2{d / 2, 0});
            engine::Input::QueueTouch(1, engine::TouchPhase::Moved, centre + engine::Vec2{d / 2, 0});
            Frame();
        }
        // The zoom has its own target, which the view may still be approaching when the last move
        // arrives.
        for (int i = 0; i < 60; ++i) Frame(); // fingers held still
        engine::Input::QueueTouch(0, engine::TouchPhase::Ended, centre - engine::Vec2{toDistance / 2, 0});
        engine::Input::QueueTouch(1, engine::TouchPhase::Ended, centre + engine::Vec2{toDistance / 2, 0});
        Frame();
    };
    // Back to the middle of the house, where a wide zoom fits.
    camera.ChangeMoveTarget({0, 0});
    Advance(3);
    pinch(200, 1000);
    EXPECT_NEAR(camera.GetCamera()->orthographicSize, house.closestZoom, 0.01f);
    // Fingers closing widen the view. The pinch is repeated so that the target is pushed right up
    // to its limit.
    pinch(1000, 100);
    pinch(1000, 100);
    // The target must arrive at the widest zoom, while the view itself is only required not to go
    // beyond it.
    EXPECT_NEAR(camera.TargetZoom(), house.widestZoom, 0.01f);
    EXPECT_LE(camera.GetCamera()->orthographicSize, house.widestZoom);
}

TEST_F(StoryRuntime, TheHouseComesBackWhereTheFlightOrThePanLeftIt)
{
    // Asks for the instance at each call, because a pointer kept across Restart would belong to
    // the scene before it.
    const auto cameraAt = [] { return CameraManager::Instance()->Object().GetTransform().localPosition; };
    BuildScene();
    Advance(5); // the fixture's flight to (2, -4) has landed
    ASSERT_EQ(EventsManager::Instance()->eventType, EventsType::Quest);
    // Past the job, so the restart resumes without pointing the camera at a character.
    engine::Preferences::SetInt("EventIndexIndex", 4);
    Restart();
    // One frame leaves no time for a flight, so a camera at (2, -4) was put there by the restart.
    Frame();
    EXPECT_NEAR(cameraAt().x, 2, 0.02f);
    EXPECT_NEAR(cameraAt().y, -4, 0.02f);

    // Back to the Quest, so that the game is Idle and takes the drag.
    engine::Preferences::SetInt("EventIndexIndex", 3);
    Restart();
    Advance(3);
    ASSERT_EQ(GameManager::Instance()->gameStatus, GameStatus::Idle);
    const engine::Vec3 before = cameraAt();
    engine::Input::QueueTouch(0, engine::TouchPhase::Began, {540, 1200});
    Frame();
    // Ten moves of 40 each take the finger from y = 1200 to y = 800.
    for (int i = 1; i <= 10; ++i) {
        engine::Input::QueueTouch(0, engine::TouchPhase::Moved, {540, 1200 - 40.0f * i});
        Frame();
    }
    engine::Input::QueueTouch(0, engine::TouchPhase::Ended, {540, 800});
    Advance(2);
    const engine::Vec3 panned = cameraAt();
    // Without this check, a drag that did nothing would let the comparison after the restart pass
    // for the wrong reason.
    ASSERT_GT(engine::Distance(panned.XY(), before.XY()), 1) << "the drag moved the view";
    engine::Preferences::SetInt("EventIndexIndex", 4);
    Restart();
    Frame();
    EXPECT_NEAR(cameraAt().x, panned.x, 0.02f);
    EXPECT_NEAR(cameraAt().y, panned.y, 0.02f);
}

} // namespace
