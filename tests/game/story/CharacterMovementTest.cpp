/*
 * Checks how characters walk, run, change rooms, wander and think, by playing small stories
 * written as JSON. A test joins Movement strings into a Story, writes it, builds the scene and
 * then advances the world clock in steps. Progress is read from the saved event index and the
 * saved positions, and the characters' state from their controllers. Story always ends in a Quest
 * that waits, so a story that has done its movements stays there, and the later tests use that
 * standstill to watch free movement.
 */
#include "tests/support/StoryFixture.hpp"

#include "game/house/HouseData.hpp"
#include "game/shell/GameManager.hpp"
#include "game/story/CharacterMovementController.hpp"
#include "game/story/CharacterMovementManager.hpp"
#include "game/story/EventsManager.hpp"

#include "engine/draw/CharacterView.hpp"
#include "engine/draw/ParticleBurst.hpp"
#include "engine/draw/WorldText.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/scene/SceneObject.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using Name = SpecialData::CharacterName;
using RoomName = SpecialData::RoomName;

// Builds one movement with a path of two points. The names go into the JSON unescaped, so they
// must hold no quote or backslash.
std::string Movement(const char* who, const char* type, const char* fromRoom, int from, const char* toRoom, int to)
{
    return std::string(R"({"characterName": ")") + who + R"(", "movementType": ")" + type + R"(", "startPoint": {"roomName": ")" +
           fromRoom + R"(", "pointIndex": )" + std::to_string(from) + R"(}, "targetPoint": {"roomName": ")" + toRoom +
           R"(", "pointIndex": )" + std::to_string(to) + "}}";
}

// One movement event (the movements given, both characters shown and free to wander),
// then a Quest that waits, with a job to think of.
std::string Story(const std::string& movements, bool openHall = false, bool wander = true)
{
    // One flag serves both characters. With openHall the Function event comes first, which moves
    // the movement event from index 0 to 1 and the Quest from 1 to 2.
    const std::string flag = wander ? "true" : "false";
    return std::string(R"({"narratives": [{"name": "Walks", "events": [)") +
           (openHall ? R"({"eventType": "Function", "functionNames": ["HideHallCoverAnimation"]},)" : "") +
           R"({"eventType": "CharacterMovement", "characterMovements": [)" + movements + R"(],
  "statusOfMovements": [{"characterName": "Tarneh", "canMoveAfterEndEvents": )" +
           flag + R"(},
                        {"characterName": "Kavush", "canMoveAfterEndEvents": )" +
           flag + R"(}],
  "statusOfActiveSelfs": [{"characterName": "Tarneh", "isActiveAfterEndEvents": true},
                          {"characterName": "Kavush", "isActiveAfterEndEvents": true}]},
 {"eventType": "Quest", "quests": [{"questName": "FixDoor", "countOfRequiredMoney": 70, "houseItemName": "DownstairsDoor",
   "houseItemType": "Repair", "isUseTextInThinking": true, "thinkingText": "در ورودی خراب است"}]}
]}]})";
}

// The default of -1 keeps a missing key apart from event 0, which is a real position in the story.
int EventIndex()
{
    return engine::Preferences::GetInt("EventIndexIndex", -1);
}

class CharacterMovement : public StoryFixture {
protected:
    // The result of Find is dereferenced unchecked, so the scene must be built and must contain
    // the name.
    CharacterMovementController& Character(Name name) { return *CharacterMovementManager::Instance()->Find(name); }
    engine::Vec2 Point(RoomName room, int index) { return HouseData::Instance()->GetRoomsPoint(room, index); }
    engine::Vec2 Door(RoomName room) { return HouseData::Instance()->GetDoorPosition(room); }
    // Frames until the condition holds; the seconds that took.
    template <typename F>
    double Until(F condition, double most)
    {
        // Time is counted on the world clock, in whole frames. A condition that already holds
        // gives 0 without a frame; a timeout gives at least the limit, so callers compare the
        // result with that limit to detect it.
        const double start = world->GetClock().TimeSeconds();
        while (!condition() && world->GetClock().TimeSeconds() - start < most) Frame();
        return world->GetClock().TimeSeconds() - start;
    }
};

TEST_F(CharacterMovement, APathBetweenRoomsPausesAtTheDoorPuffsAndWalksOnFromTheOtherDoor)
{
    WriteStory(Story(Movement("Tarneh", "Walk", "Downstairs", 1, "Hall", 2), true));
    BuildScene();
    Advance(1.3); // the hall's cover lifts
    ASSERT_EQ(EventIndex(), 1);
    CharacterMovementController& tarneh = Character(Name::Tarneh);
    ASSERT_TRUE(tarneh.IsShown());
    // The two points given become three targets: the door of the first room, the door of the
    // second, then the end point. The stretch between the doors is a jump and not a walk.
    ASSERT_EQ(tarneh.TargetPositions().size(), 3u);
    EXPECT_EQ(tarneh.TargetPositions()[0], Door(RoomName::Downstairs));
    EXPECT_EQ(tarneh.TargetPositions()[1], Door(RoomName::Hall));
    EXPECT_EQ(tarneh.TargetPositions()[2], Point(RoomName::Hall, 2));
    EXPECT_EQ(engine::Preferences::GetInt("IsCharacterActive_Tarneh", 0), 1);
    // Kavush has no movement in this event, yet his entry in statusOfMovements is saved as well.
    EXPECT_EQ(engine::Preferences::GetInt("CanMoveAfterEndEvents_Kavush", 0), 1);

    // From (-6, -20.2) to the door at (0, -19.6): about 6 units at 2.5 a second.
    const double toDoor = engine::Distance(Point(RoomName::Downstairs, 1), Door(RoomName::Downstairs)) / 2.5;
    // The distance is about 6.03 units, so about 2.4 seconds are expected. The tolerance of 0.2
    // covers rounding to frames and the bit walked before the measuring began.
    const double walked = Until([&] { return engine::Distance(tarneh.Position(), Door(RoomName::Downstairs)) < 1e-3f; }, 5);
    EXPECT_NEAR(walked, toDoor, 0.2);
    // The next three steps bracket the pause: at 0.65 seconds the character still stands there, at
    // 0.75 it is hidden, and by 1.05 it is out at the other door. Being within 0.15 units of that
    // door means it has walked for at most about 0.06 seconds.
    Advance(0.65);
    EXPECT_TRUE(tarneh.IsShown()) << "waits at the door";
    EXPECT_EQ(tarneh._skeletonAnimation->AnimationName(), "normal-idle");
    Advance(0.1);
    EXPECT_FALSE(tarneh.IsShown()) << "gone in a puff";
    EXPECT_TRUE(tarneh._puffEffect->IsAlive());
    Advance(0.3);
    EXPECT_TRUE(tarneh.IsShown());
    EXPECT_LT(engine::Distance(tarneh.Position(), Door(RoomName::Hall)), 0.15f);
    EXPECT_EQ(tarneh._skeletonAnimation->AnimationName(), "walk");
    EXPECT_EQ(EventIndex(), 1) << "the story waits for the walk";

    // The bit already walked from the hall door is not subtracted; together with the extra 0.1 it
    // is the margin for arriving.
    Advance(engine::Distance(Door(RoomName::Hall), Point(RoomName::Hall, 2)) / 2.5f + 0.1);
    EXPECT_EQ(EventIndex(), 2) << "arrived: the story goes on";
    EXPECT_FLOAT_EQ(engine::Preferences::GetFloat("LastPosition_X_Tarneh", 0), Point(RoomName::Hall, 2).x);
    EXPECT_FLOAT_EQ(engine::Preferences::GetFloat("LastPosition_Y_Tarneh", 0), Point(RoomName::Hall, 2).y);
}

TEST_F(CharacterMovement, WalkersCoverTwoAndAHalfUnitsASecondRunnersFive)
{
    // Both share start and target, so after one second the difference in x can be compared
    // directly with the two speeds.
    WriteStory(Story(Movement("Tarneh", "Walk", "Downstairs", 0, "Downstairs", 5) + "," +
                     Movement("Kavush", "Run", "Downstairs", 0, "Downstairs", 5)));
    BuildScene();
    Frame();
    const engine::Vec2 start = Point(RoomName::Downstairs, 0);
    Advance(1.0);
    EXPECT_NEAR(Character(Name::Tarneh).Position().x - start.x, 2.5f, 0.1f);
    EXPECT_NEAR(Character(Name::Kavush).Position().x - start.x, 5.0f, 0.1f);
    // The runner's animation is sped up by the same factor as its movement: 5 / 2.5 = 2.
    EXPECT_FLOAT_EQ(Character(Name::Kavush)._skeletonAnimation->timeScale, 2);
    // Both walked left to right: unturned, and drawn by depth over the house.
    EXPECT_FLOAT_EQ(Character(Name::Tarneh)._figure->GetTransform().localEulerAngles.y, 0);
    EXPECT_GT(Character(Name::Tarneh)._skeletonAnimation->sortingOrder, 1000);

    Advance(2.0); // Kavush (18 units at 5) has arrived, Tarneh has not
    EXPECT_EQ(EventIndex(), 0) << "the story waits for both";
    // About 8.5 seconds have now passed, enough for some 21 units at walking speed, so the slower
    // one is done too.
    Advance(5.5);
    EXPECT_EQ(EventIndex(), 1);
}

TEST_F(CharacterMovement, AMovementToItsOwnStartFinishesInTheNextFrames)
{
    // Start and target are the same point, so there is no distance to cover; a few frames must be
    // enough to finish the event.
    WriteStory(Story(Movement("Kavush", "Walk", "Downstairs", 3, "Downstairs", 3)));
    BuildScene();
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(EventIndex(), 1);
}

TEST_F(CharacterMovement, AMovementTheCheckWouldRefuseNeverLeavesTheStoryWaiting)
{
    // The content check refuses both; the manager still never waits for them.
    WriteStory(Story(Movement("Kavush", "Walk", "Downstairs", 0, "Downstairs", 1)));
    // A valid story runs first, to bring the scene to its Quest. The faulty event is then handed
    // straight to the manager.
    BuildScene();
    Advance(2.0);
    ASSERT_EQ(EventIndex(), 1);
    // The story has moved on to the Quest, so the status and event type are put back to those of a
    // running movement event.
    GameManager::Instance()->gameStatus = GameStatus::Story;
    EventsManager::Instance()->eventType = EventsType::CharacterMovement;
    CharacterMovementEvent event;
    // The same character is listed twice, with different targets. The leading :: is needed because
    // inside the test the bare name means the fixture class.
    for (int target : {4, 5}) {
        ::CharacterMovement twice;
        twice.characterName = Name::Kavush;
        twice.path = {{RoomName::Downstairs, 3}, {RoomName::Downstairs, target}};
        event.characterMovements.push_back(twice);
    }
    ::CharacterMovement nobody;
    // No character answers to None, so this entry must not be counted among the walks to wait for.
    nobody.characterName = Name::None;
    event.characterMovements.push_back(nobody);
    int continued = 0;
    // A counter and not a flag, because two movements of one character could also call back twice.
    CharacterMovementManager::Instance()->ApplyEvent(event, [&continued] { ++continued; });
    Advance(3.0); // 6 units at 2.5 a second
    EXPECT_EQ(continued, 1);
    // Point 5 belongs to the second entry, so the later movement of a character listed twice is
    // the one that counts.
    EXPECT_FLOAT_EQ(engine::Preferences::GetFloat("LastPosition_X_Kavush", 0), Point(RoomName::Downstairs, 5).x);
}

TEST_F(CharacterMovement, AtAQuestCharactersWanderAndThinkForTwentyMinutesWithNoRoomOpen)
{
    WriteStory(Story(Movement("Tarneh", "Walk", "Downstairs", 0, "Downstairs", 1) + "," +
                     Movement("Kavush", "Walk", "Downstairs", 5, "Downstairs", 4)));
    BuildScene();
    Advance(3.0);
    ASSERT_EQ(EventIndex(), 1);
    CharacterMovementController& tarneh = Character(Name::Tarneh);
    EXPECT_EQ(tarneh.Status(), MovementStatus::Normal);
    EXPECT_EQ(tarneh.CurrentAction(), ActionType::Walking) << "the first free movement is a walk";
    int thoughts = 0, walks = 0;
    bool wasThinking = false;
    // The state is sampled once a second, 1200 times. Only changes between samples are counted, so
    // a thought of several seconds counts once, and one that fits between two samples is missed;
    // the limits of 10 are therefore loose lower bounds.
    for (int second = 0; second < 20 * 60; ++second) {
        Advance(1.0);
        EXPECT_EQ(tarneh.CurrentRoom(), RoomName::Downstairs) << "no room is open";
        const bool thinking = tarneh.IsThinking();
        if (thinking && !wasThinking) ++thoughts;
        // A thought that ends counts as a walk resumed, which shows that the character does not
        // get stuck after thinking.
        if (!thinking && wasThinking) ++walks;
        wasThinking = thinking;
        if (thinking) {
            EXPECT_EQ(tarneh._textInCloud->text, "در ورودی خراب است");
        }
    }
    EXPECT_GT(thoughts, 10);
    EXPECT_GT(walks, 10);
    EXPECT_EQ(EventIndex(), 1) << "the story still waits at its Quest";
}

TEST_F(CharacterMovement, ACharacterThatMayNotWanderStandsAtItsLastEventPosition)
{
    WriteStory(Story(Movement("Tarneh", "Walk", "Downstairs", 0, "Downstairs", 2), false, false));
    BuildScene();
    // Ten seconds leave plenty of time after the arrival, in which a wandering character would
    // have left the point.
    Advance(10.0);
    CharacterMovementController& tarneh = Character(Name::Tarneh);
    EXPECT_LT(engine::Distance(tarneh.Position(), Point(RoomName::Downstairs, 2)), 1e-4f);
    EXPECT_FALSE(tarneh.canMove);
    EXPECT_FALSE(tarneh.IsThinking());
}

TEST_F(CharacterMovement, ARestartBeforeAnyRoomIsOpenPlacesWanderersDownstairs)
{
    WriteStory(Story(Movement("Tarneh", "Walk", "Downstairs", 0, "Downstairs", 1)));
    BuildScene();
    Advance(3.0);
    ASSERT_EQ(EventIndex(), 1);
    Restart(); // resumes at the Quest: the characters wander from the start
    Advance(30.0);
    // Looked up after Restart, so that the reference belongs to the character the manager holds
    // now.
    CharacterMovementController& tarneh = Character(Name::Tarneh);
    EXPECT_TRUE(tarneh.IsShown());
    EXPECT_EQ(tarneh.CurrentRoom(), RoomName::Downstairs);
    // Zarineh appears in neither status list of the story, so nothing makes her active.
    EXPECT_TRUE(!Character(Name::Zarineh).IsShown()) << "never switched on";
}

} // namespace

namespace {

// A trip to the puzzle while a character thinks (the hidden half stops its routines) comes
// back to a character that goes on wandering.
TEST_F(CharacterMovement, AThoughtCutShortByATripToThePuzzleEndsAndTheWanderingGoesOn)
{
    WriteStory(Story(Movement("Tarneh", "Walk", "Downstairs", 0, "Downstairs", 1) + "," +
                     Movement("Kavush", "Walk", "Downstairs", 5, "Downstairs", 4)));
    BuildScene();
    Advance(3.0);
    ASSERT_EQ(EventIndex(), 1);
    CharacterMovementController& tarneh = Character(Name::Tarneh);
    // Until gives 120 or more if no thought begins, and the test stops here, since the trip has to
    // cut a thought short.
    ASSERT_LT(Until([&] { return tarneh.IsThinking(); }, 120), 120);
    TapObject("StartGamePlayButton");
    Advance(2);
    ASSERT_EQ(GameManager::Instance()->gameStatus, GameStatus::GamePlay);
    TapObject("BackButton");
    Advance(1.5);
    ASSERT_EQ(GameManager::Instance()->gameStatus, GameStatus::Idle);
    // Both halves are needed: the cloud gone but canMove still false would be a character left
    // standing.
    EXPECT_LT(Until([&] { return !tarneh.IsThinking() && tarneh.canMove; }, 3), 3) << "the thought ended and a walk began";
}

} // namespace

namespace {

// Thoughts are of jobs still to do: a done job (the story's last one, in its finale) is
// thought of no more.
TEST_F(CharacterMovement, ADoneJobIsNeverThoughtOf)
{
    std::string story = Story(Movement("Tarneh", "Walk", "Downstairs", 0, "Downstairs", 1) + "," +
                              Movement("Kavush", "Walk", "Downstairs", 5, "Downstairs", 4));
    // This must match the end of the Quest in Story byte for byte. If it did not, find would
    // return npos and replace would throw.
    const std::string lastJob = R"("thinkingText": "در ورودی خراب است"})";
    story.replace(story.find(lastJob), lastJob.size(),
                  lastJob + R"(, {"questName": "NewCouch", "countOfRequiredMoney": 100, "houseItemName": "Couch",
     "houseItemType": "Replace", "isUseTextInThinking": true, "thinkingText": "یه مبل نو"})");
    WriteStory(story);
    // Saved before the scene is built, so the first job counts as done from the first frame on.
    engine::Preferences::SetInt("IsQuestDone_FixDoor", 1);
    BuildScene();
    Advance(3.0);
    ASSERT_EQ(EventIndex(), 1);
    int thoughts = 0;
    for (int second = 0; second < 10 * 60; ++second) {
        Advance(1.0);
        // Unlike the twenty minute test this counts samples, not separate thoughts: one thought
        // seen in four samples adds four, and both characters add to the same total.
        for (const Name name : {Name::Tarneh, Name::Kavush}) {
            const CharacterMovementController& who = Character(name);
            if (!who.IsThinking()) continue;
            ++thoughts;
            EXPECT_EQ(who._textInCloud->text, "یه مبل نو");
        }
    }
    EXPECT_GT(thoughts, 10);
}

} // namespace
