/*
 * Exercises the analytics record lists in two settings: alone in a bare world, where records meet
 * engine::Preferences through Load and Save, and inside the running game, where the backend's
 * request log shows which batches left. The record tests put stored text in place first, then
 * build the object and call Load. The batch tests start backend and game, then run frames until
 * the sending state or the request log shows what they wait for.
 */
#include "tests/game/backend/OnlineFixture.hpp"

#include "game/analytics/GameAnalytic.hpp"
#include "game/backend/GameCenterManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/scene/SceneObject.hpp"

#include <gtest/gtest.h>

using ZelvoTool::Server::GameAnalytic;

namespace {

std::vector<std::string> EventNames(const GameAnalytic& analytics)
{
    std::vector<std::string> names;
    for (const auto& e : analytics.events) names.push_back(e.name);
    return names;
}

} // namespace

// The records on their own, without a backend.
class GameAnalyticRecords : public PersistenceFixture {
protected:
    // The reference lives inside world, so a second call, which replaces world, leaves the earlier
    // reference dangling.
    GameAnalytic& Make()
    {
        world = std::make_unique<engine::World>();
        return world->CreateObject("Analytics").AddComponent<GameAnalytic>();
    }
    std::unique_ptr<engine::World> world;
};

TEST_F(GameAnalyticRecords, LoadPutsAnEarlierRunsRecordsAheadOfThisRunsOnce)
{
    engine::Preferences::SetString("Event", R"([{"name":"Old","level":"Main"}])");
    auto& analytics = Make();
    // "New" is recorded before Load on purpose: the stored "Old" must still end up in front of it.
    // The second Load must add nothing, or "Old" would stand there twice.
    analytics.SetEvent("New");
    analytics.Load();
    analytics.Load();
    EXPECT_EQ(EventNames(analytics), (std::vector<std::string>{"Old", "New"}));
    analytics.Save();
    // The text is compared exactly, so a change of field order or spacing in the stored form fails
    // here too.
    EXPECT_EQ(engine::Preferences::GetString("Event"), R"([{"name":"Old","level":"Main"},{"name":"New","level":"Main"}])");
}

TEST_F(GameAnalyticRecords, UnreadableStoredTextIsIgnoredWithALogLine)
{
    engine::Log::Capture capture;
    engine::Preferences::SetString("Event", "{not json");
    // This text parses as an array, but its entries do not fit: one has text for its time and the
    // other is a bare number. The complaint is therefore about a record, not about the whole list
    // as with "Event".
    engine::Preferences::SetString("Level", R"([{"levelName":"3","time":"long","countGift":0}, 7])");
    auto& analytics = Make();
    analytics.Load();
    EXPECT_TRUE(analytics.events.empty());
    EXPECT_TRUE(capture.Contains("stored \"Event\" is not readable"));
    EXPECT_TRUE(capture.Contains("a stored \"Level\" record is not readable"));
}

TEST_F(GameAnalyticRecords, StoredListsAreCapped)
{
    auto& analytics = Make();
    // Five records more than fit: "e0" to "e4" are pushed out from the front and "e5" becomes the
    // oldest. The cap works while records are added, with no Save or Load needed.
    for (std::size_t i = 0; i < GameAnalytic::kMaxStored + 5; ++i) analytics.SetEvent("e" + std::to_string(i));
    ASSERT_EQ(analytics.events.size(), GameAnalytic::kMaxStored);
    EXPECT_EQ(analytics.events.front().name, "e5");
}

TEST_F(GameAnalyticRecords, LevelsAreTimedAndNamedInTheirEvents)
{
    engine::Log::Capture capture;
    auto& analytics = Make();
    // Ending a level that was not started leaves a log line and no record, which is why just two
    // levels are counted below.
    analytics.EndLevel(2);
    EXPECT_TRUE(capture.Contains("No Start Level"));
    analytics.SetEvent("Outside");
    analytics.StartLevel("7");
    analytics.SetEvent("Inside");
    analytics.SetCurrency("Coin", "Increase", 6);
    analytics.StartLevel("8"); // the first is recorded with no gift
    // Closes "8" with one gift and puts the current level name back to "Main".
    analytics.EndLevel(1);
    ASSERT_EQ(analytics.levels.size(), 2u);
    EXPECT_EQ(analytics.levels[0].levelName, "7");
    EXPECT_EQ(analytics.levels[0].countGift, 0);
    EXPECT_EQ(analytics.levels[1].countGift, 1);
    EXPECT_EQ(analytics.events[0].level, "Main");
    EXPECT_EQ(analytics.events[1].level, "7");
    EXPECT_EQ(analytics.currences[0].level, "7");
    EXPECT_EQ(analytics.level, "Main");
}

// Batches against the reference backend, after a registration by the real pipeline.
class GameAnalyticBatches : public OnlineFixture {
protected:
    // The faults must be known when the backend starts, so they are passed in here. The checks are
    // EXPECT because an ASSERT returns without a value and cannot stand in a function that returns
    // a reference.
    GameAnalytic& Registered(std::vector<std::string> faults)
    {
        StartBackend(std::move(faults));
        StartGame();
        EXPECT_TRUE(RunUntil([&] { return InMainScene(); }, 10));
        EXPECT_FALSE(ZelvoTool::Server::GameCenterManager::key().empty());
        return *GameAnalytic::Instance();
    }
    std::vector<std::string> Batches()
    {
        std::vector<std::string> lines;
        for (const auto& line : backend->Requests())
            if (line.find("/api/gameanalytic/multi") != std::string::npos) lines.push_back(line);
        return lines;
    }
    double Seconds() const { return world->GetClock().RealTimeSeconds(); }
};

TEST_F(GameAnalyticBatches, OneBatchAMinuteAndRecordsAddedInFlightWaitForTheNext)
{
    auto& analytics = Registered({"--fault", "/api/gameanalytic/multi=late:0.5"});
    analytics.SetEvent("First");
    // The late answer keeps the batch in flight long enough to add a record while IsSending is
    // still true.
    ASSERT_TRUE(RunUntil([&] { return analytics.IsSending(); }, 20));
    EXPECT_GT(Seconds(), 60.0);
    const double firstBatch = Seconds();
    analytics.SetEvent("MidFlight");
    ASSERT_TRUE(RunUntil([&] { return !analytics.IsSending(); }, 10));
    // An accepted batch takes away just the records it carried, from memory and from the stored
    // text alike, so "First" is not left over for a later run.
    EXPECT_EQ(EventNames(analytics), std::vector<std::string>{"MidFlight"});
    EXPECT_EQ(engine::Preferences::GetString("Event"), R"([{"name":"MidFlight","level":"Main"}])");

    ASSERT_TRUE(RunUntil([&] { return Batches().size() == 2; }, 20));
    EXPECT_GT(Seconds() - firstBatch, 60.0);
    const auto batches = Batches();
    // Each of the two records shows up in one batch and is absent from the other.
    EXPECT_NE(batches[0].find("First"), std::string::npos);
    EXPECT_EQ(batches[0].find("MidFlight"), std::string::npos);
    EXPECT_NE(batches[1].find("MidFlight"), std::string::npos);
    EXPECT_EQ(batches[1].find("First"), std::string::npos);
}

TEST_F(GameAnalyticBatches, RefusedBatchKeepsItsRecords)
{
    auto& analytics = Registered({"--fault", "/api/gameanalytic/multi=state:-1"});
    analytics.SetEvent("Kept");
    // Both halves are needed: IsSending is also false before the batch has left.
    ASSERT_TRUE(RunUntil([&] { return Batches().size() == 1 && !analytics.IsSending(); }, 20));
    for (int i = 0; i < 30; ++i) Frame();
    const auto names = EventNames(analytics);
    // The name is searched for instead of comparing the whole list, so other events recorded by
    // the game do not matter.
    EXPECT_NE(std::find(names.begin(), names.end(), "Kept"), names.end());
}

TEST_F(GameAnalyticBatches, OnlyCurrencyRecordsSendNothing)
{
    auto& analytics = Registered({});
    // Drops whatever events startup recorded, since an event would set off a batch by itself.
    analytics.events.clear();
    analytics.SetCurrency("Coin", "Increase", 6);
    while (Seconds() < 130) Frame();
    // 130 seconds reach past two sending times, at about 60 and 120, so the silence is not just a
    // batch still to come.
    EXPECT_TRUE(Batches().empty());
}
