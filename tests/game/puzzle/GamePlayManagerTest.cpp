/*
 * Runs the level flow of GamePlayManager with a recording view in place of the board and the
 * wheel. A test ships levels, attaches the view to an idle controller and activates the puzzle
 * object; that starts the level, which either restores the saved record or builds a new one, then
 * hands level, record and wheel word to the view. Preferences outlive the world, so dropping the
 * world and starting again acts as a relaunch. The tests compare the record in memory with the
 * stored JSON to tell whether a save took place.
 */
#include "tests/game/puzzle/LevelStoreFixture.hpp"

#include "game/persistence/SaveLoadHandler.hpp"
#include "game/puzzle/IPuzzleView.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/draw/SpriteDrawer.hpp"
#include "engine/platform/App.hpp"
#include "engine/platform/Preferences.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Stands in for the board and the wheel: remembers what the level flow asked of them.
struct RecordingView : IPuzzleView {
    // The answer SendBoardAway gives; true makes the manager wait before it builds the new board.
    bool earlierBoard = false;
    std::vector<int> levelNumbers;
    int builds = 0;
    GameLevel builtLevel;
    // Points at the record inside the manager, so it is good only while that manager lives.
    // builtProgress is a copy and keeps the state at the moment of the build.
    Data* progress = nullptr;
    Data builtProgress;
    std::string wheel;

    void ShowLevelNumber(int levelNumber) override { levelNumbers.push_back(levelNumber); }
    bool SendBoardAway() override { return earlierBoard; }
    void BuildBoard(const GameLevel& level, Data& p) override
    {
        ++builds;
        builtLevel = level;
        progress = &p;
        builtProgress = p;
    }
    void SetUpWheel(std::string_view word) override { wheel = word; }
};

// The raw saved text, so a test can compare it with ToJson and see exactly what the last save
// wrote.
std::string Stored()
{
    return engine::Preferences::GetString(GamePlayManager::CurrentDataKey());
}

} // namespace

class GamePlayManagerTest : public LevelStoreFixture {
protected:
    // A controller that starts its level as the puzzle half becomes active.
    GamePlayManager& Start()
    {
        GamePlayManager& manager = IdleController();
        // The view must be attached before the object is activated, because activation starts the
        // level and the start already calls the view.
        manager.puzzleView = &view;
        puzzle->SetActive(true);
        return manager;
    }

    RecordingView view;
};

// Saved records depend on the exact spelling and order of these keys, so the text is compared
// whole and not only by reading it back.
TEST_F(GamePlayManagerTest, ProgressRecordJsonKeepsItsKeysAndRoundTrips)
{
    Data data;
    data.answers = {"کتاب"};
    data.extraWords = {"باک"};
    data.extraWordsFounded = {"تاب"};
    data.findedAnswers = {"بات"};
    data.hints = {3, 0};
    data.Stars = {false, true};
    EXPECT_EQ(data.ToJson(), R"({"answers":["کتاب"],"extraWords":["باک"],"extraWordsFounded":["تاب"],)"
                             R"("findedAnswers":["بات"],"hints":[3,0],"Stars":[false,true]})");
    EXPECT_EQ(Data::FromJson(data.ToJson()), data);
    // Keys may be absent: the record is still read, with the hints it does have.
    EXPECT_EQ(Data::FromJson(R"({"hints":[1]})")->hints, std::vector<std::int32_t>{1});
    // Valid JSON that is not an object, and empty text, both give no record at all.
    EXPECT_FALSE(Data::FromJson("[1]"));
    EXPECT_FALSE(Data::FromJson(""));
    // The application version is part of the key, so a record is looked up under the version that
    // wrote it.
    EXPECT_EQ(GamePlayManager::CurrentDataKey(), "Data" + engine::App::Version());
}

TEST_F(GamePlayManagerTest, AFreshPlayerStartsTheFirstLevelWithANewRecord)
{
    ShipSections(2, 1);
    const engine::DateTime now{2025, 3, 1, 10, 20, 30};
    // A fixed clock lets the stored start date be compared exactly at the end of the test.
    engine::WallClock::SetFixed(now);
    GamePlayManager& manager = Start();

    // The player sees levels counted from 1, while the level record counts from 0.
    EXPECT_EQ(view.levelNumbers, std::vector<int>{1});
    ASSERT_EQ(view.builds, 1);
    EXPECT_EQ(view.builtLevel.level, 0);
    // The view gets the manager's own record and not a copy, so what the board writes into it is
    // what a later save stores.
    EXPECT_EQ(view.progress, &manager.data);
    EXPECT_EQ(view.wheel, "کتاب");
    EXPECT_EQ(manager.data.answers, (std::vector<std::string>{"کتاب", "تاب"}));
    EXPECT_EQ(manager.data.Stars, (std::vector<bool>{false, true, false, false}));
    // The new record is saved as part of the start, before the player has done anything.
    EXPECT_EQ(Stored(), manager.data.ToJson());
    EXPECT_TRUE(manager.IsPlayGame());
    EXPECT_FALSE(manager.IsLevelEnd());
    // The default passed here is true, so a key that was never written would fail the check as
    // well.
    EXPECT_FALSE(SaveLoadHandler::GetBool("IsLevelEnded", true));
    EXPECT_FALSE(SaveLoadHandler::GetBool("CanUpdateDate", true));
    EXPECT_EQ(engine::Preferences::GetInt("CanShowExtraWords"), 1);
    EXPECT_EQ(SaveLoadHandler::GetDate("StartLevelDate"), now);
}

TEST_F(GamePlayManagerTest, AnswersMatchTheWheelLettersWithPersianYeh)
{
    GameLevel level = MakeLevel(0, 0);
    level.Word = "در\u064Aا";
    // The list mixes in an empty entry between two bars, a word of two letters and one that shares
    // a single letter with the wheel. The empty entry is dropped from the level's text, the other
    // two stay there but do not become answers.
    level.ValidWords = "در\u064Aا|\u064Aار||د\u064Aر|رد|سیب|";
    // The first entry turns into یار once its yeh is replaced, which is already an answer, so only
    // ریا is left as an extra word.
    level.ExtraWords = {"\u064Aار", "ریا"};
    Ship({level});
    GamePlayManager& manager = Start();

    EXPECT_EQ(manager.Word(), "دریا");
    EXPECT_EQ(manager.Word().find("\u064A"), std::string::npos);
    // Counts letters and not bytes: the word takes eight bytes in UTF-8.
    EXPECT_EQ(manager.TextLength(), 4);
    EXPECT_EQ(view.wheel, "دریا");
    // Two-letter words and words sharing fewer than three wheel letters are no answers.
    EXPECT_EQ(manager.data.answers, (std::vector<std::string>{"دریا", "یار", "دیر"}));
    EXPECT_EQ(manager.data.extraWords, std::vector<std::string>{"ریا"});
    EXPECT_EQ(manager.CurrentLevel().ValidWords, "دریا|یار|دیر|رد|سیب|");
}

TEST_F(GamePlayManagerTest, AResumedLevelRestoresItsRecord)
{
    ShipSections(1, 1);
    {
        GamePlayManager& manager = Start();
        // One word left and one found together make up the level's two words, so the record fits.
        // It also differs from a fresh one, which would list both as answers.
        manager.data.answers = {"کتاب"};
        manager.data.findedAnswers = {"تاب"};
        manager.data.hints = {2};
    }
    world.reset(); // quitting from the puzzle
    Relaunch();
    // Clears the counts and the pointer into the manager that went away with the old world.
    view = {};
    engine::Log::Capture log;
    GamePlayManager& manager = Start();

    EXPECT_TRUE(log.Contains("Load Pervious Level"));
    EXPECT_EQ(view.builtProgress.answers, std::vector<std::string>{"کتاب"});
    EXPECT_EQ(view.builtProgress.findedAnswers, std::vector<std::string>{"تاب"});
    EXPECT_EQ(view.builtProgress.hints, std::vector<std::int32_t>{2});
    EXPECT_EQ(manager.Word(), "کتاب");
}

TEST_F(GamePlayManagerTest, AnUnusableSavedRecordIsRebuiltFromTheLevel)
{
    ShipSections(1, 1);
    // A record with no word left to find, text that is no JSON and an empty string all lead to the
    // same fresh start.
    for (const char* saved : {R"({"answers":[],"findedAnswers":["کتاب","تاب"]})", "not a record", ""}) {
        SCOPED_TRACE(saved);
        // Marks the level as broken off, so that the start looks at the saved record.
        SaveLoadHandler::SetBool("IsLevelEnded", false);
        engine::Preferences::SetString(GamePlayManager::CurrentDataKey(), saved);
        GamePlayManager& manager = Start();
        EXPECT_EQ(manager.data.answers, (std::vector<std::string>{"کتاب", "تاب"}));
        EXPECT_TRUE(manager.data.findedAnswers.empty());
        // Dropping the world can save the record once more, so it happens before the next round
        // writes its own text.
        world.reset();
    }
}

// The level changed under the saved record (a content update): it starts fresh, keeping
// the finds and hints that still fit, and the log says so.
TEST_F(GamePlayManagerTest, ASavedRecordThatDoesNotFitItsLevelStartsItFresh)
{
    ShipSections(1, 1);
    using Words = std::vector<std::string>;
    // Each row breaks the record in one way. The first names only foreign words, so all is
    // rebuilt. The second has one foreign find, which is dropped while the four star flags stay.
    // In the third, hints 9 and -1 go and 2 stays. In the last, a list of one star flag has the
    // wrong length and is replaced by the level's own.
    const struct {
        const char* saved;
        Words answers;
        Words found;
        std::vector<std::int32_t> hints;
        std::vector<bool> stars;
    } cases[] = {
        {R"({"answers":["سیب"],"findedAnswers":["نان"]})", {"کتاب", "تاب"}, {}, {}, {false, true, false, false}},
        {R"({"answers":["کتاب"],"findedAnswers":["تاب","سیب"],"Stars":[false,false,false,false]})",
         {"کتاب"},
         {"تاب"},
         {},
         {false, false, false, false}},
        {R"({"answers":["کتاب","تاب"],"hints":[2,9,-1],"Stars":[false,true,false,false]})",
         {"کتاب", "تاب"},
         {},
         {2},
         {false, true, false, false}},
        {R"({"answers":["کتاب","تاب"],"Stars":[true]})", {"کتاب", "تاب"}, {}, {}, {false, true, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        SaveLoadHandler::SetBool("IsLevelEnded", false);
        engine::Preferences::SetString(GamePlayManager::CurrentDataKey(), c.saved);
        // The capture must be in place before the start, since the message is written while the
        // level loads.
        engine::Log::Capture log;
        GamePlayManager& manager = Start();
        EXPECT_EQ(manager.data.answers, c.answers);
        EXPECT_EQ(manager.data.findedAnswers, c.found);
        EXPECT_EQ(manager.data.hints, c.hints);
        EXPECT_EQ(manager.data.Stars, c.stars);
        // The message is expected even where just one find or hint was dropped.
        EXPECT_TRUE(log.Contains("The saved progress does not fit level 0; it starts fresh"));
        world.reset();
    }
}

TEST_F(GamePlayManagerTest, SavesWhenPausedOrUnfocusedWhilePlaying)
{
    ShipSections(1, 1);
    struct Case {
        const char* name;
        std::function<void(engine::World&)> send;
        // Whether this message saves during play; after the level none of the four may save.
        bool saves;
    };
    const std::vector<Case> cases{
        {"pause", [](engine::World& w) { w.SendPause(true); }, true},
        {"resume", [](engine::World& w) { w.SendPause(false); }, false},
        {"focus lost", [](engine::World& w) { w.SendFocus(false); }, true},
        {"focus back", [](engine::World& w) { w.SendFocus(true); }, false},
    };
    // Four messages in two states give eight runs, each with its own world.
    for (const bool playing : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (playing ? " while playing" : " after the level"));
            GamePlayManager& manager = Start();
            manager.SetIsPlayGame(playing);
            // A change the level's record can hold: a coin flag taken.
            manager.data.Stars[1] = !manager.data.Stars[1];
            c.send(*world);
            // The flipped flag made the record differ from the stored text, so the two are equal
            // again only if the message caused a save.
            EXPECT_EQ(Stored() == manager.data.ToJson(), c.saves && playing);
            world->Destroy(manager);
            world->Step(engine::Clock::FromSeconds(0.02));
            world.reset();
        }
    }
}

TEST_F(GamePlayManagerTest, QuitSavesAndTheLeavingThatFollowsDoesNotSaveAgain)
{
    ShipSections(1, 1);
    GamePlayManager& manager = Start();
    manager.SetIsPlayGame(false); // quitting saves whatever the state
    manager.data.findedAnswers = {"تاب"};
    world->SendQuit();
    EXPECT_EQ(Stored(), manager.data.ToJson());

    const std::string atQuit = Stored();
    // Changed after the quit on purpose: a second save on leaving would put this word into the
    // stored text.
    manager.data.findedAnswers = {"کتاب"};
    puzzle->SetActive(false);
    EXPECT_EQ(Stored(), atQuit);

    // The next time round, leaving the puzzle saves again.
    puzzle->SetActive(true);
    // Activating the puzzle again has lifted the block set by the quit, so this hint must reach
    // the stored text on leaving.
    manager.data.hints = {1};
    puzzle->SetActive(false);
    EXPECT_EQ(Stored(), manager.data.ToJson());
}

TEST_F(GamePlayManagerTest, StartWaitsForTheEarlierBoardToLeave)
{
    ShipSections(1, 1);
    // Tells the manager that an old board is still on its way out, so neither board nor wheel may
    // be set up at once.
    view.earlierBoard = true;
    GamePlayManager& manager = IdleController();
    manager.puzzleView = &view;
    world->GetClock().SetTimeScale(0.25f);
    puzzle->SetActive(true);

    world->Step(engine::Clock::FromSeconds(1.0)); // 0.25 s of game time
    EXPECT_EQ(view.builds, 0);
    EXPECT_TRUE(view.wheel.empty());
    world->Step(engine::Clock::FromSeconds(0.25));
    EXPECT_EQ(view.builds, 1);
    EXPECT_EQ(view.wheel, "کتاب");
    EXPECT_TRUE(manager.IsPlayGame());
    // The slowed clock set above must be back at normal speed by the time play begins.
    EXPECT_EQ(world->GetClock().TimeScale(), 1.0f);
}

TEST_F(GamePlayManagerTest, TheLevelsSeasonIsSwitchedOn)
{
    GameLevel level = MakeLevel(0, 0);
    // Level 35 falls into season 2, which is the handler at index 1.
    level.level = 35;
    Ship({level});
    GamePlayManager& manager = IdleController();
    engine::SceneObject& backdrop = world->CreateObject("PuzzleBackdrop");
    auto& sky = world->CreateObject("Sky", &backdrop).AddComponent<engine::SpriteDrawer>();
    world->CreateObject("Hills", &backdrop).AddComponent<engine::SpriteDrawer>();
    engine::SceneObject* items[] = {&world->CreateObject("Leaves", &backdrop), &world->CreateObject("Snow", &backdrop),
                                    &world->CreateObject("Blossoms", &backdrop)};
    // Loaded after the backdrop's children exist, since the handlers switch and recolour those
    // objects, and before activation, since the level start is what switches the season.
    manager.seasonHandlers = LoadSeasonHandlers(ZOLAN_SOURCE_DIR "/content/seasons/seasons.json", backdrop);
    ASSERT_EQ(manager.seasonHandlers.size(), 3u);
    puzzle->SetActive(true);

    EXPECT_FALSE(items[0]->ActiveSelf());
    EXPECT_TRUE(items[1]->ActiveSelf());
    EXPECT_FALSE(items[2]->ActiveSelf());
    EXPECT_TRUE(manager.seasonHandlers[1].seasonIsActive);
    EXPECT_EQ(sky.spriteName, "backdrop_sky");
    EXPECT_EQ(sky.color, *engine::Color::FromHex("#DCEBFA"));
    EXPECT_EQ(SaveLoadHandler::GetActiveSeason(), 2);

    // An earlier season comes back on; the highest season reached stays recorded.
    SwitchSeasons(manager.seasonHandlers, 5);
    EXPECT_TRUE(items[0]->ActiveSelf());
    EXPECT_FALSE(items[1]->ActiveSelf());
    EXPECT_EQ(sky.color, *engine::Color::FromHex("#FFE2B8"));
    EXPECT_EQ(SaveLoadHandler::GetActiveSeason(), 2);
}
