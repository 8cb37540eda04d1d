/*
 * Checks which events the manager writes for the moments of a game and how the desktop service
 * keeps them in its file. Launch puts a manager over a real service, a test calls it, and Events
 * reads the file back line by line, so the expected lists show what reached the disk. Wall-clock
 * time is fixed and moved by hand, which makes timer values exact. Level and entry numbers come
 * from saved state, so a test sets the level before it starts play.
 */
#include "tests/support/PersistenceFixture.hpp"

#include "game/analytics/DesktopAnalyticsService.hpp"
#include "game/analytics/GameAnalyticsManager.hpp"
#include "game/persistence/SaveLoadHandler.hpp"
#include "game/puzzle/GameLevel.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/json/JsonRecord.hpp"
#include "engine/platform/App.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/scene/World.hpp"

#include <fstream>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The value is optional because "no value" and zero are different results: a timer start carries
// 0.0, while a plain design event has null in the file.
struct Event {
    std::string category;
    std::string id;
    std::optional<double> value;

    bool operator==(const Event&) const = default;
};

// GoogleTest prints with this operator when a list comparison fails; "-" stands for an event
// without a value.
std::ostream& operator<<(std::ostream& out, const Event& e)
{
    return out << e.category << " " << e.id << " " << (e.value ? std::to_string(*e.value) : "-");
}

class GameAnalytics : public PersistenceFixture {
protected:
    void SetUp() override
    {
        PersistenceFixture::SetUp();
        engine::WallClock::SetFixed({2025, 3, 21, 10, 0, 0});
    }
    void TearDown() override
    {
        // The world goes first, so its components are destroyed while the base fixture's set-up
        // still stands.
        world.reset();
        PersistenceFixture::TearDown();
    }

    GameAnalyticsManager& Launch()
    {
        // The world of the previous launch is destroyed before Relaunch, so a reference returned
        // by an earlier call must not be used after this point.
        world.reset();
        Relaunch();
        world = std::make_unique<engine::World>();
        return world->CreateObject("GameAnalytics")
            .AddComponent<GameAnalyticsManager>(std::make_unique<DesktopAnalyticsService>());
    }

    // The events written so far, after the session start; every line carries both timestamps.
    std::vector<Event> Events() const
    {
        // A file that does not exist reads as an empty list. A line that does not parse fails the
        // test but is skipped, so the lines after it are still compared.
        std::vector<Event> events;
        std::ifstream in(engine::App::PersistentDataPath() / DesktopAnalyticsService::FileName);
        for (std::string line; std::getline(in, line);) {
            const auto json = engine::ParseJson(line);
            EXPECT_TRUE(json && json->contains("localTime") && json->contains("sessionSeconds")) << line;
            if (!json) continue;
            // The service writes session lines on its own account; leaving them out lets the tests
            // list just the events they caused.
            if ((*json)["category"] == "session") continue;
            Event event{(*json)["category"], (*json)["id"], std::nullopt};
            if (!(*json)["value"].is_null()) event.value = (*json)["value"].get<double>();
            events.push_back(event);
        }
        return events;
    }

    std::unique_ptr<engine::World> world;
};

TEST_F(GameAnalytics, EachLaunchReportsTheNextEntryNumber)
{
    Launch().EnterGame();
    // Both launches append to the same file, and the number is carried over in the preferences.
    // What is stored is the next number to use, so after Enter_1 and Enter_2 it is 3.
    Launch().EnterGame();
    EXPECT_EQ(Events(), (std::vector<Event>{{"design", "Enter_Game:Enter_1", {}}, {"design", "Enter_Game:Enter_2", {}}}));
    EXPECT_EQ(engine::Preferences::GetInt("GameAnalytics_EnterGameNumber", 0), 3);
}

TEST_F(GameAnalytics, LevelNamesPadToTwoDigitsAndTimersDoNot)
{
    auto& analytics = Launch();
    // The level is read when play starts, so it has to be set beforehand. Level 7 becomes Level_07
    // in the progression and design ids but stays Level_7 in the timer name; 123 is already longer
    // than two digits and looks the same in both.
    SaveLoadHandler::SetLevelNumber(7);
    analytics.StartGamePlay();
    SaveLoadHandler::SetLevelNumber(123);
    analytics.StartGamePlay();
    EXPECT_EQ(Events(), (std::vector<Event>{
                            {"progression", "Start:Level_07", {}},
                            {"design", "Gamepaly:Start:Level_07", {}},
                            {"timer", "Start:GamePlayTimer_Level_7", 0.0},
                            {"progression", "Start:Level_123", {}},
                            {"design", "Gamepaly:Start:Level_123", {}},
                            {"timer", "Start:GamePlayTimer_Level_123", 0.0},
                        }));
}

TEST_F(GameAnalytics, NinetySecondsOfPlayReportOneAndAHalfMinutes)
{
    auto& analytics = Launch();
    SaveLoadHandler::SetLevelNumber(7);
    const engine::DateTime start = engine::WallClock::Now();
    analytics.StartGamePlay();
    // The timer runs for 30 seconds here and 60 after the pause. The sum of 90 is reported twice
    // at the end: as 1.5 in the play time, which is in minutes, and as 90.0 in the timer event,
    // which is in seconds.
    engine::WallClock::Advance(30);
    analytics.PauseGamePlay();
    engine::WallClock::Advance(600); // in the story; the timer stands still
    analytics.StartGamePlay();
    engine::WallClock::Advance(60);
    GameLevel level;
    // Index 2 is the type whose name appears as Kavrin in the expected list.
    level.gameTypeIndex = 2;
    analytics.EndGamePlay(GameplayTypeName(level.Gameplay()), start.AddSeconds(600), 4);

    auto events = Events();
    ASSERT_EQ(events.size(), 14u);
    // The first seven events come from the two starts and the pause; the seven left are those of
    // EndGamePlay.
    events.erase(events.begin(), events.begin() + 7);
    EXPECT_EQ(events, (std::vector<Event>{
                          {"progression", "Complete:Level_07", {}},
                          {"design", "Gamepaly:End:Level_Number:Level_07", {}},
                          {"design", "Gamepaly:End:Level_Type:Kavrin", {}},
                          {"design", "Gamepaly:End:Difficulty:Normal", {}},
                          {"design", "Gamepaly:End:Hint_Usage_Count", 4.0},
                          {"design", "Gamepaly:End:Play_Time(m)", 1.5},
                          {"timer", "Stop:GamePlayTimer_Level_7", 90.0},
                      }));
}

TEST_F(GameAnalytics, MomentsHaveTheirFixedNames)
{
    auto& analytics = Launch();
    analytics.ExitGame();
    analytics.Tutorial("04_Quest_Clicked(Started)");
    analytics.CompletedItems("Repair", "DownstairsDoor");
    // The status is padded to two digits and placed before the item name. Advertise likewise turns
    // its arguments round: "Start" comes ahead of "End_Of_Gameplay" in the id.
    analytics.HouseItemSpriteStatus("Sofa", 3);
    analytics.Spiner("Advertise");
    analytics.Advertise("End_Of_Gameplay", "Start");
    analytics.Currency(SpecialData::CurrencyName::Coin, 50, "Decrease");
    GameLevel tarsel;
    analytics.EndGamePlay(GameplayTypeName(tarsel.Gameplay()), engine::WallClock::Now(), 0);
    auto events = Events();
    // Seven calls write one event each and EndGamePlay adds six, one fewer than after a timed
    // game.
    ASSERT_EQ(events.size(), 13u); // no timer ran, so none stops
    // Keeps the seven single events and the first two of EndGamePlay; the rest of that group is
    // checked in the test above.
    events.resize(9);
    EXPECT_EQ(events, (std::vector<Event>{
                          {"design", "Exit_Game", {}},
                          {"design", "Tutorial:04_Quest_Clicked(Started)", {}},
                          {"design", "Completed_Items:Repair:DownstairsDoor", {}},
                          {"design", "Item_Status:Status_03:Sofa", {}},
                          {"design", "Spiner:Advertise", {}},
                          {"design", "See_Advertise:Start:End_Of_Gameplay", {}},
                          {"resource", "Source:Coin:Decrease:1", 50.0},
                          {"progression", "Complete:Level_01", {}},
                          {"design", "Gamepaly:End:Level_Number:Level_01", {}},
                      }));
}

TEST_F(GameAnalytics, NothingIsSentBeforeTheServiceIsInitialised)
{
    // The service is used without a manager, so nothing has initialised it yet.
    DesktopAnalyticsService service;
    engine::Log::Capture log;
    service.NewDesignEvent("Exit_Game");
    service.StartTimer("GamePlayTimer_Level_1");
    EXPECT_TRUE(log.Contains("not initialised"));
    service.Initialize();
    // The StartTimer made too early was dropped and not kept for later, so there is no timer to
    // stop even after Initialize.
    service.StopTimer("GamePlayTimer_Level_1");
    EXPECT_TRUE(log.Contains("no timer GamePlayTimer_Level_1"));
    EXPECT_TRUE(Events().empty());
}

TEST_F(GameAnalytics, TheEventFileIsRotatedWhenFull)
{
    const auto file = engine::App::PersistentDataPath() / DesktopAnalyticsService::FileName;
    auto previous = file;
    // Adding to a path with += extends the file name itself; the / operator would name an entry
    // inside a folder instead.
    previous += ".1";
    DesktopAnalyticsService service(file);
    service.Initialize();
    // The count must be high enough to fill the file at least once. Otherwise the ".1" file would
    // not exist and file_size would throw.
    for (int i = 0; i < 12000; ++i) service.NewDesignEvent("Level:" + std::to_string(i));
    const auto slack = 1024u; // one line past the limit
    EXPECT_LT(std::filesystem::file_size(file), DesktopAnalyticsService::MaxFileBytes + slack);
    EXPECT_LT(std::filesystem::file_size(previous), DesktopAnalyticsService::MaxFileBytes + slack);
    // A file is set aside once it has reached the limit, not before, so its size lies between the
    // limit and the limit plus one line.
    EXPECT_GE(std::filesystem::file_size(previous), DesktopAnalyticsService::MaxFileBytes);
    std::ifstream in(file);
    std::string last;
    // Leaves the final line in last, which shows that the newest event went to the current file
    // and not to the one set aside.
    for (std::string line; std::getline(in, line);) last = line;
    EXPECT_NE(last.find("Level:11999"), std::string::npos) << last;
}

} // namespace
