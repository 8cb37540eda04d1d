/*
 * Checks how the next level is picked and remembered: the opening section is played in order, then
 * levels are drawn from the odd or even sections depending on the level number. Each test ships a
 * small store, makes an idle controller, sets the stored place and number, and calls the
 * controller directly. Results are read back from the preferences, where the current place and one
 * list of used level indexes per type and section are kept. The later tests cover stores and
 * places that do not hold the level wanted.
 */
#include "tests/game/puzzle/LevelStoreFixture.hpp"

#include "game/persistence/SaveLoadHandler.hpp"
#include "game/puzzle/LevelChoice.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/platform/Preferences.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

// The default is the written form of an empty list, so a list never saved and a list that was
// reset read the same here.
std::string Chosen(GameplayType type, int section)
{
    return engine::Preferences::GetString(LevelChoice::ChosenLevelIndexsKey(type, section), "|");
}

LevelPlace StoredPlace()
{
    return {SaveLoadHandler::GetSectionIndex(), SaveLoadHandler::GetLevelIndex()};
}

} // namespace

using LevelChoiceTest = LevelStoreFixture;

TEST_F(LevelChoiceTest, WrittenForms)
{
    EXPECT_EQ(LevelChoice::ChosenLevelIndexsKey(GameplayType::Tarsel, 3), "ChosenLevelIndexs_Tarsel_3");
    EXPECT_EQ(LevelChoice::ChosenLevelIndexsKey(GameplayType::Kavrin, 2), "ChosenLevelIndexs_Kavrin_2");
    // A bar follows each index, and an empty list is a lone bar, not an empty string.
    EXPECT_EQ(LevelChoice::FormatChosenLevelIndexs({4, 0}), "4|0|");
    EXPECT_EQ(LevelChoice::FormatChosenLevelIndexs({}), "|");
    EXPECT_EQ(LevelChoice::ParseChosenLevelIndexs("4|0|"), (std::vector<int>{4, 0}));
    EXPECT_EQ(LevelChoice::ParseChosenLevelIndexs("|"), std::vector<int>{});
    // Empty pieces between bars are skipped, and the last number counts even without a closing
    // bar.
    EXPECT_EQ(LevelChoice::ParseChosenLevelIndexs("||12||3"), (std::vector<int>{12, 3}));
}

TEST_F(LevelChoiceTest, ListsAreSavedAppendedAndReset)
{
    LevelChoice choice;
    choice.LoadChosenLevelIndexs(GameplayType::Tarsel, 3);
    EXPECT_TRUE(choice.ChosenLevelIndexs().empty());
    // Each call appends one index and writes the list at once, in the order of the calls and not
    // sorted.
    choice.SaveChosenLevelIndexs(GameplayType::Tarsel, 3, 4);
    choice.SaveChosenLevelIndexs(GameplayType::Tarsel, 3, 0);
    EXPECT_EQ(engine::Preferences::GetString("ChosenLevelIndexs_Tarsel_3"), "4|0|");

    // A second object has no memory of the first, so what it loads can only have come from the
    // preferences.
    LevelChoice later;
    later.LoadChosenLevelIndexs(GameplayType::Tarsel, 3);
    EXPECT_EQ(later.ChosenLevelIndexs(), (std::vector<int>{4, 0}));

    LevelChoice::ResetChosenLevelIndexs(GameplayType::Tarsel, 3);
    // Resetting writes the empty form and does not remove the key.
    EXPECT_EQ(engine::Preferences::GetString("ChosenLevelIndexs_Tarsel_3"), "|");
}

TEST_F(LevelChoiceTest, SectionsAreOrderedByLevelIndexAndEmptyOnesLogged)
{
    // Shipped in the order 2, 0, 1 so that the sorted result below cannot come from insertion
    // order.
    Ship({MakeLevel(0, 2), MakeLevel(0, 0), MakeLevel(0, 1), MakeLevel(1, 0)});
    GamePlayManager& manager = IdleController();
    engine::Log::Capture log;
    manager.LoadAllSections();

    // All seven sections get an entry, including the five that hold no level.
    ASSERT_EQ(manager.SectionsLoaded().size(), 7u);
    const auto& opening = manager.SectionsLoaded()[0];
    EXPECT_EQ(opening.name, "0");
    ASSERT_EQ(opening.levels.size(), 3u);
    EXPECT_EQ(opening.levels[0].levelIndex, 0);
    EXPECT_EQ(opening.levels[2].levelIndex, 2);
    EXPECT_EQ(opening.GetState(), 0);
    // The fallback of -1 tells a written 0 from a missing key: even the empty last section has its
    // state stored.
    EXPECT_EQ(engine::Preferences::GetInt("State_6", -1), 0);
    EXPECT_EQ(log.Count("داداش دیتارو پیدا نمیکنم"), 5u); // sections 2 .. 6
}

TEST_F(LevelChoiceTest, OnlyTheStoredSectionIsDecodedTheOthersAreCounted)
{
    ShipSections(3, 4);
    GamePlayManager& manager = IdleController();
    // Must be set before loading, since the stored section decides which one is decoded.
    SaveLoadHandler::SetSectionIndex(2);
    manager.LoadAllSections();

    const auto& sections = manager.SectionsLoaded();
    ASSERT_EQ(sections.size(), 7u);
    for (int s = 0; s < 7; ++s) {
        SCOPED_TRACE(s);
        // LevelCount is known for every section, while levels is filled only for section 2.
        EXPECT_EQ(sections[s].LevelCount(), s == 0 ? 3 : 4);
        EXPECT_EQ(sections[s].levels.size(), s == 2 ? 4u : 0u);
    }
    // A level drawn from a section not decoded yet is decoded when it is played.
    SaveLoadHandler::SetSectionIndex(5);
    SaveLoadHandler::SetLevelIndex(3);
    manager.LoadLevel();
    ASSERT_TRUE(manager.HasLevel());
    EXPECT_EQ(manager.CurrentLevel().sectionIndex, 5);
    EXPECT_EQ(manager.CurrentLevel().levelIndex, 3);
}

TEST_F(LevelChoiceTest, OpeningSectionInOrderThenFirstLevelOfSectionOne)
{
    ShipSections(3, 2);
    GamePlayManager& manager = IdleController();
    manager.LoadAllSections();

    // A fresh install stands at section 0, level 0, so the first call moves on to level 1.
    manager.ChooseNextLevelIndexs();
    EXPECT_EQ(StoredPlace(), (LevelPlace{0, 1}));
    manager.ChooseNextLevelIndexs();
    EXPECT_EQ(StoredPlace(), (LevelPlace{0, 2}));
    manager.ChooseNextLevelIndexs();
    EXPECT_EQ(StoredPlace(), (LevelPlace{1, 0}));
    // Outside the draw: section 1's list is untouched.
    EXPECT_FALSE(engine::Preferences::HasKey("ChosenLevelIndexs_Tarsel_1"));
}

TEST_F(LevelChoiceTest, LevelNumberPicksTheSectionsOfItsType)
{
    ShipSections(2, 3);
    GamePlayManager& manager = IdleController();
    manager.LoadAllSections();
    struct Case {
        int levelNumber;
        GameplayType type;
        std::set<int> sections;
    };
    for (const Case& c : {Case{3, GameplayType::Kavrin, {2, 4, 6}}, Case{7, GameplayType::Kavrin, {2, 4, 6}},
                          Case{4, GameplayType::Tarsel, {1, 3, 5}}, Case{5, GameplayType::Tarsel, {1, 3, 5}},
                          Case{6, GameplayType::Tarsel, {1, 3, 5}}}) {
        SCOPED_TRACE(c.levelNumber);
        // Any section but 0 will do; from the opening section the next level would follow in order
        // instead of being drawn.
        SaveLoadHandler::SetSectionIndex(1);
        SaveLoadHandler::SetLevelNumber(c.levelNumber);
        // Nine draws use up three sections of three levels. The lists carry over between cases, so
        // number 7 begins where number 3 left all even sections used up, and the draw has to start
        // over.
        for (int draw = 0; draw < 9; ++draw) {
            manager.ChooseNextLevelIndexs();
            EXPECT_EQ(manager.gameplayType, c.type);
            EXPECT_TRUE(c.sections.count(SaveLoadHandler::GetSectionIndex()));
            EXPECT_TRUE(LevelChoice::HoldsLevel(manager.SectionsLoaded(), StoredPlace()));
        }
    }
}

TEST_F(LevelChoiceTest, DrawsFillEachSectionInTurnWithoutRepeats)
{
    ShipSections(1, 3);
    GamePlayManager& manager = IdleController();
    manager.LoadAllSections();
    // Starting from section 5 shows that a draw does not carry on from the stored section but
    // takes the first one with unused levels.
    SaveLoadHandler::SetSectionIndex(5);
    SaveLoadHandler::SetLevelNumber(4);
    std::set<std::pair<int, int>> handedOut;
    for (int draw = 0; draw < 9; ++draw) {
        manager.ChooseNextLevelIndexs();
        // Integer division gives the section: draws 0 to 2 give 1, draws 3 to 5 give 3, draws 6 to
        // 8 give 5.
        EXPECT_EQ(SaveLoadHandler::GetSectionIndex(), 1 + 2 * (draw / 3));
        handedOut.insert({SaveLoadHandler::GetSectionIndex(), SaveLoadHandler::GetLevelIndex()});
    }
    EXPECT_EQ(handedOut.size(), 9u);
    // Compared as a set because the order inside a section is random. The list is still full after
    // the ninth draw; it is not cleared as soon as the last level is used.
    const std::vector<int> chosen = LevelChoice::ParseChosenLevelIndexs(Chosen(GameplayType::Tarsel, 3));
    EXPECT_EQ(std::set<int>(chosen.begin(), chosen.end()), (std::set<int>{0, 1, 2}));
    EXPECT_EQ(Chosen(GameplayType::Kavrin, 2), "|");
}

TEST_F(LevelChoiceTest, ExhaustedListsStartOverFromTheFirstSection)
{
    ShipSections(1, 2);
    for (const int s : {1, 3, 5})
        engine::Preferences::SetString(LevelChoice::ChosenLevelIndexsKey(GameplayType::Tarsel, s), "1|0|");
    engine::Preferences::SetString("ChosenLevelIndexs_Kavrin_2", "0|");
    GamePlayManager& manager = IdleController();
    manager.LoadAllSections();
    SaveLoadHandler::SetSectionIndex(3);
    SaveLoadHandler::SetLevelNumber(5);

    manager.ChooseNextLevelIndexs();

    EXPECT_EQ(SaveLoadHandler::GetSectionIndex(), 1);
    // The list of section 1 was cleared before the draw and then received only the new index, so
    // it reads "0|" or "1|".
    EXPECT_EQ(Chosen(GameplayType::Tarsel, 1), std::to_string(SaveLoadHandler::GetLevelIndex()) + "|");
    EXPECT_EQ(Chosen(GameplayType::Tarsel, 3), "|");
    EXPECT_EQ(Chosen(GameplayType::Tarsel, 5), "|");
    EXPECT_EQ(Chosen(GameplayType::Kavrin, 2), "0|"); // the other type keeps its list
}

// Stores that break the choice's needs: it must stop, say so, and leave a level to play.
TEST_F(LevelChoiceTest, BrokenStoresStopWithAnErrorOnAPlayableLevel)
{
    struct Case {
        const char* name;
        int countOfSections;
        int lastFilledSection; // sections 1 .. this hold levels
        bool onlyTarsel;       // the row sections are left empty
        int levelNumber;
        LevelPlace expected; // {-1, -1}: any level of section 1, 3 or 5
    };
    // Number 3 asks for an even section and number 4 for an odd one. In the first case the even
    // sections exist but are empty, so an odd one must serve; in the last two only section 0 holds
    // levels, so play falls back to its first level.
    for (const Case& c : {Case{"no row level", 7, 6, true, 3, {-1, -1}}, Case{"two sections", 2, 1, false, 3, {1, -1}},
                          Case{"one section", 1, 0, false, 4, {0, 0}}, Case{"no random level", 7, 0, false, 4, {0, 0}}}) {
        SCOPED_TRACE(c.name);
        // The cases share one test and its preferences, so the lists and place of the case before
        // are wiped first.
        engine::Preferences::DeleteAll();
        std::vector<GameLevel> levels{MakeLevel(0, 0), MakeLevel(0, 1)};
        for (int s = 1; s <= c.lastFilledSection; ++s)
            if (!(c.onlyTarsel && s % 2 == 0)) levels.push_back(MakeLevel(s, 0, s % 2 == 1 ? 0 : 1));
        // The database is closed before its files go. Both the shipped file and the copy in the
        // data folder are removed, or the levels of the case before could still be read.
        DataHandler::CloseDataBase();
        std::filesystem::remove(dataFolder / DataHandler::NameDataBase());
        std::filesystem::remove(contentFolder / DataHandler::NameDataBase());
        Ship(levels);

        GamePlayManager& manager = IdleController();
        // The count has to be set before loading, which builds the sections from it.
        manager.SetCountOfSections(c.countOfSections);
        manager.LoadAllSections();
        SaveLoadHandler::SetSectionIndex(1);
        SaveLoadHandler::SetLevelNumber(c.levelNumber);
        // Capturing starts after loading, so messages about empty sections stay out and the error
        // found must come from the choice.
        engine::Log::Capture log;

        manager.ChooseNextLevelIndexs();

        EXPECT_TRUE(std::any_of(log.Lines().begin(), log.Lines().end(), [](const auto& line) {
            return line.level == engine::LogLevel::Error && line.text.starts_with("Level choice: no ");
        }));
        const LevelPlace place = StoredPlace();
        EXPECT_TRUE(LevelChoice::HoldsLevel(manager.SectionsLoaded(), place));
        // A negative expected index means that part is free; a free section must still be odd.
        if (c.expected.sectionIndex >= 0) {
            EXPECT_EQ(place.sectionIndex, c.expected.sectionIndex);
        } else {
            EXPECT_EQ(place.sectionIndex % 2, 1);
        }
        if (c.expected.levelIndex >= 0) {
            EXPECT_EQ(place.levelIndex, c.expected.levelIndex);
        }

        manager.LoadLevel();
        EXPECT_TRUE(manager.HasLevel());
        // The chosen place is played as it stands; loading does not have to replace it with
        // another level.
        EXPECT_EQ(manager.CurrentLevel().sectionIndex, place.sectionIndex);
    }
}

TEST_F(LevelChoiceTest, APlaceHoldingNoLevelPlaysTheFirstLevelAfresh)
{
    ShipSections(2, 1);
    GamePlayManager& manager = IdleController();
    manager.LoadAllSections();
    // Section 4 holds just level 0, so index 9 points at nothing.
    SaveLoadHandler::SetSectionIndex(4);
    SaveLoadHandler::SetLevelIndex(9);
    // Marks a level as still in progress, yet the fallback must begin a new one and not resume.
    SaveLoadHandler::SetBool("IsLevelEnded", false);
    engine::Log::Capture log;

    manager.LoadLevel();

    EXPECT_TRUE(log.Contains("No level at Section Index = 4 ||| Level Index = 9"));
    EXPECT_EQ(StoredPlace(), (LevelPlace{0, 0}));
    // MakeLevel numbers section 0, index 0 as 0 * 100 + 0 = 0.
    EXPECT_EQ(manager.CurrentLevel().level, 0);
    EXPECT_TRUE(log.Contains("Start New Level"));
}

TEST_F(LevelChoiceTest, AnEmptyStoreStartsNothing)
{
    Ship({});
    GamePlayManager& manager = IdleController();
    engine::Log::Capture log;
    // Switching the object on is what starts the controller, so the capture has to exist before
    // this line.
    puzzle->SetActive(true);

    EXPECT_TRUE(log.Contains("The level store holds no level: the puzzle cannot start"));
    EXPECT_FALSE(manager.HasLevel());
    EXPECT_FALSE(manager.IsPlayGame());
    // Nothing was started, so no saved level may be left for a later launch to resume.
    EXPECT_FALSE(engine::Preferences::HasKey(GamePlayManager::CurrentDataKey()));
}
