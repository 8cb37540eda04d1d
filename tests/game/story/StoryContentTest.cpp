/*
 * Feeds JSON through the house and narrative loaders and the story checker, and compares the
 * faults they report by their text. Small helpers wrap an event list in one narrative, so a case
 * supplies only the events that matter to it. Other cases look at the shipped content itself and
 * at how the closest zoom is chosen from players, events and jobs. The last part leaves JSON aside
 * and runs the event sequencer with a stub manager, to show that a long run of instantly finished
 * events ends in the right place.
 */
#include "tests/support/PersistenceFixture.hpp"

#include "game/house/HouseLoader.hpp"
#include "game/story/EventsManager.hpp"
#include "game/story/NarrativeLoader.hpp"
#include "game/story/StoryContent.hpp"

#include "engine/scene/World.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// Puts each fault on its own line. No faults give an empty string, which is how a sound story is
// recognised further down.
std::string Lines(const ContentFaults& faults)
{
    std::string text;
    for (const ContentFault& fault : faults) text += fault.Line() + "\n";
    return text;
}

// The argument is the text of a whole JSON array, spliced unescaped into a narrative named N at
// index 0, hence the "narrative 0 (N)" in the expected texts. Names and walk points are judged
// against the shipped house, so a case that uses Couch or Hall depends on that house having them.
ContentFaults CheckStory(const std::string& events)
{
    const HouseContent house = HouseLoader::Load(ZOLAN_TEST_CONTENT_DIR);
    NarrativeContent story = NarrativeLoader::Parse(R"({"narratives": [{"name": "N", "events": )" + events + "}]}");
    // Check is handed the fault list that Parse returned, so the caller reads the outcome of both
    // stages from one place.
    StoryContent::Check(story.narratives, house.house, NarrativeLoader::kFile, story.faults);
    return story.faults;
}

// A complete Quest event. A narrative without a Quest is a fault in itself, so cases about other
// kinds of event add this one to leave only the fault they are about.
constexpr const char* kQuest =
    R"({"eventType": "Quest", "quests": [{"questName": "Q", "countOfRequiredMoney": 10, "houseItemName": "Couch", "houseItemType": "Replace"}]})";

TEST(StoryContent, TheShippedStoryAndHouseAreSound)
{
    const StoryContent content = StoryContent::Load(ZOLAN_TEST_CONTENT_DIR);
    EXPECT_TRUE(content.IsSound()) << Lines(content.faults);
    EXPECT_GE(content.narratives.size(), 1u);
    const auto& first = content.narratives.front().events;
    // The opening narrative may have other events before its Quest, so the Quest is searched for
    // and not taken by index.
    const auto quest = std::find_if(first.begin(), first.end(), [](const auto& e) { return e->eventType == EventsType::Quest; });
    ASSERT_NE(quest, first.end());
    // The first star reads the iterator and the second the shared pointer. The static cast holds
    // because the search matched eventType, and the assertion above stops the test before end()
    // could be read.
    EXPECT_EQ(static_cast<const QuestEvent&>(**quest).quests.front().houseItemName, SpecialData::HouseItemName::DownstairsDoor);
    // Large enough that panning matters at the closest zoom.
    EXPECT_GE(content.house.edges.w, 24);
    EXPECT_GE(content.house.edges.h, 44);
}

// The house pictures are kept at the size the closest of these shows them.
TEST(StoryContent, TheClosestZoomIsThePlayersOrAnEventsOrAJobsFlight)
{
    // The 9.5 stands for the player's own closest zoom. A smaller number is a closer view, so the
    // answer is the least of 9.5 and the zooms the story really applies.
    const auto closest = [](const std::string& events) {
        StoryContent content;
        content.narratives = NarrativeLoader::Parse(R"({"narratives": [{"name": "N", "events": )" + events + "}]}").narratives;
        return content.ClosestZoom(9.5f);
    };
    // Left open after cameraZoom, so each use must supply the number and then close the quest, the
    // quests array, the event and the event list, as in 7.5}]}].
    const std::string job =
        R"({"eventType": "Quest", "quests": [{"questName": "Q", "houseItemName": "Couch", "houseItemType": "Replace", "cameraZoom": )";
    // This Quest names no cameraZoom, so nothing competes with the player's 9.5.
    EXPECT_FLOAT_EQ(closest(std::string("[") + kQuest + "]"), 9.5f);
    EXPECT_FLOAT_EQ(closest(R"([{"eventType": "Camera", "isHaveZoom": true, "targetZoom": 6}, )" + std::string(kQuest) + "]"),
                    6.0f);
    // A zoom the event does not apply does not count.
    EXPECT_FLOAT_EQ(closest(R"([{"eventType": "Camera", "isHaveZoom": false, "targetZoom": 3}, )" + std::string(kQuest) + "]"),
                    9.5f);
    // A job's flight counts like a camera event: 7.5 is below 9.5 and wins, while 12 on the next
    // line is a wider view and leaves 9.5 standing.
    EXPECT_FLOAT_EQ(closest("[" + job + "7.5}]}]"), 7.5f);
    EXPECT_FLOAT_EQ(closest("[" + job + "12}]}]"), 9.5f);
}

TEST(StoryContent, EachFaultIsNamedWithItsNarrativeEventAndField)
{
    // Each pair holds an event list and a fragment of the fault line it must cause. The fragment
    // is searched for, so it may leave out the start of the line, and further faults in the same
    // output do not fail the case.
    const std::pair<std::string, std::string> table[] = {
        {R"([{"eventType": "Teleport"}, )" + std::string(kQuest) + "]",
         "narrative 0 (N), event 0: eventType: unknown kind \"Teleport\""},
        {R"([{"eventType": "None"}, )" + std::string(kQuest) + "]", "eventType: unknown kind \"None\""},
        {R"([{"eventType": "Delay", "delay": 1}])", "narrative 0 (N): events: a narrative needs a Quest event"},
        {R"([{"eventType": "Click"}, )" + std::string(kQuest) + "]", "event 0 (Click): mustItemClicked: a Click event must wait"},
        {R"([{"eventType": "Click", "mustItemClicked": true, "itemName": "Piano"}, )" + std::string(kQuest) + "]",
         "itemName: unknown name \"Piano\""},
        {R"([{"eventType": "Quest", "quests": [{"questName": "Q", "countOfRequiredMoney": -5, "houseItemName": "Couch", "houseItemType": "Replace"}]}])",
         "quest Q: countOfRequiredMoney: a price cannot be negative"},
        {R"([{"eventType": "Quest", "quests": [{"questName": "Q", "houseItemName": "Piano", "houseItemType": "Repair"}]}])",
         "houseItemName: unknown name \"Piano\""},
        {std::string("[") + kQuest + ", " + kQuest + "]", "quest Q: questName: duplicate quest name"},
        {R"([{"eventType": "Function", "functionNames": ["OpenGarage"]}, )" + std::string(kQuest) + "]",
         "functionNames: unknown function \"OpenGarage\""},
        {R"([{"eventType": "CharacterMovement", "characterMovements": [{"characterName": "Tarneh", "startPoint": {"roomName": "Hall", "pointIndex": 0},
           "targetPoint": {"roomName": "Hall", "pointIndex": 99}}]}, )" +
             std::string(kQuest) + "]",
         "event 0 (CharacterMovement): targetPoint: walk point 99 is out of range"},
        {R"([{"eventType": "Dialogue", "Dialogues": []}, )" + std::string(kQuest) + "]", "Dialogues: a dialogue needs a line"},
        {R"([{"eventType": "Dialogue", "Dialogues": [{"dialog": "سلام"}]}, )" + std::string(kQuest) + "]",
         "event 0 (Dialogue): characterName: a line needs its speaker"},
        {R"([{"eventType": "CharacterMovement", "characterMovements": [
           {"characterName": "Kavush", "startPoint": {"roomName": "Hall", "pointIndex": 0}, "targetPoint": {"roomName": "Hall", "pointIndex": 1}},
           {"characterName": "Kavush", "startPoint": {"roomName": "Hall", "pointIndex": 1}, "targetPoint": {"roomName": "Hall", "pointIndex": 2}}]}, )" +
             std::string(kQuest) + "]",
         "event 0 (CharacterMovement): characterMovements: Kavush moves twice in one event"},
        {R"([{"eventType": "CharacterMovement", "characterMovements": [
           {"characterName": "Kaveh", "startPoint": {"roomName": "Hall", "pointIndex": 0}, "targetPoint": {"roomName": "Hall", "pointIndex": 1}}]}, )" +
             std::string(kQuest) + "]",
         "characterName: unknown name \"Kaveh\""},
    };
    // The trace prints the event list with a failure, which is the only way to tell which row of
    // the table failed.
    for (const auto& [events, fault] : table) {
        SCOPED_TRACE(events);
        const std::string lines = Lines(CheckStory(events));
        EXPECT_NE(lines.find(fault), std::string::npos) << lines;
        EXPECT_NE(lines.find("story/narratives.json: "), std::string::npos);
    }
    // The counterpart to the table: the plain Quest alone gives no fault, so a fault found above
    // comes from what the row added or changed.
    EXPECT_EQ(Lines(CheckStory(std::string("[") + kQuest + "]")), "");
}

// One house carries all the faults at once, so this also shows that parsing goes on after the
// first fault and reports the later ones.
TEST(StoryContent, HouseFaultsAreRefused)
{
    // Couch and Hall each appear twice. Hall has a single walk point, so index 0 is the only valid
    // one and 3 is out of range. Vase gives two heights for a Couch with two looks, and that still
    // counts as a mismatch, since heights are matched to new looks. Clock stands on itself and is
    // a Repair piece, while standsOn must name another piece of the Replace kind.
    const HouseContent house = HouseLoader::Parse(R"({"edges": {"left": -13, "right": 13, "bottom": -26, "top": 26},
      "rooms": [{"roomName": "Hall", "points": [[0, 0]], "houseObjectDatas": [
        {"houseItemName": "Couch", "houseItemType": "Replace", "looks": ["a", "b"]},
        {"houseItemName": "Couch", "houseItemType": "Replace", "looks": ["a", "b"]},
        {"houseItemName": "Vase", "houseItemType": "Replace", "looks": ["a", "b"], "standsOn": {"houseItemName": "Couch", "heights": [1, 2]}},
        {"houseItemName": "Clock", "houseItemType": "Repair", "broken": "a", "repaired": "b", "standsOn": {"houseItemName": "Clock", "heights": [1]}}],
        "exceptionPoints": [{"houseItem": "Couch", "points": [3]}]},
        {"roomName": "Hall"}]})");
    const std::string lines = Lines(house.faults);
    EXPECT_NE(lines.find("piece Couch: houseItemName: duplicate piece"), std::string::npos) << lines;
    EXPECT_NE(lines.find("room Hall: roomName: duplicate room"), std::string::npos) << lines;
    EXPECT_NE(lines.find("points: walk point 3 is out of range"), std::string::npos) << lines;
    EXPECT_NE(lines.find("piece Vase: standsOn: needs one height for each new look of Couch"), std::string::npos) << lines;
    EXPECT_NE(lines.find("piece Clock: standsOn: must name another replace piece"), std::string::npos) << lines;
}

// A manager that finishes every event inside ApplyEvent.
struct FinishAtOnce : IEventManager {
    // One instance serves both kinds of event in the test below, so this is the total over Delay
    // and Quest.
    int applied = 0;
    void ApplyEvent(const BaseEvent&, std::function<void()> next) override
    {
        ++applied;
        // Runs before ApplyEvent has returned, so the sequencer hears that an event is finished
        // while it is still in the middle of starting it.
        next();
    }
};

class StorySequencer : public PersistenceFixture {};

TEST_F(StorySequencer, ARunOfFinishedEventsIsPlayedInALoopToTheEnd)
{
    engine::World world;
    auto& events = world.CreateObject("Events").AddComponent<EventsManager>();
    // Registered by address, so it has to stay alive for as long as events are played.
    FinishAtOnce manager;
    events.SetManager(EventsType::Delay, &manager);
    events.SetManager(EventsType::Quest, &manager);
    // Deep enough that dispatch by recursion would overflow the stack.
    for (int n = 0; n < 400; ++n) {
        // Twenty-five delays and a closing Quest make 26 events in each narrative.
        NarrativeEvent narrative;
        for (int e = 0; e < 25; ++e) narrative.events.push_back(std::make_shared<DelayEvent>());
        narrative.events.push_back(std::make_shared<QuestEvent>());
        events.narrativeEvents.push_back(std::move(narrative));
    }
    // No frames are advanced: since each event finishes inside its own ApplyEvent, the whole story
    // is over when this call returns.
    events.StartEvents();
    // 400 narratives of 26 events are 10,400 calls. A lower count would mean a skipped event, a
    // higher one a repeated event.
    EXPECT_EQ(manager.applied, 400 * 26);
    EXPECT_TRUE(events.IsNarrativeEventsEnded());
    // The narratives are numbered 0 to 399, so a finished story stands one past the last, with the
    // event index back at 0.
    EXPECT_EQ(EventsManager::NarrativeIndex(), 400);
    EXPECT_EQ(EventsManager::EventIndex(), 0);
}

} // namespace
