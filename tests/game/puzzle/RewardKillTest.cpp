#include "tests/game/puzzle/JudgeSceneFixture.hpp"

#include "game/persistence/DataManager.hpp"
#include "game/persistence/DesignData.hpp"

#include "engine/platform/Preferences.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/settings/Settings.hpp"
#include "engine/ui/Button.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

namespace {

using CurrencyName = SpecialData::CurrencyName;

// What the player owns and where the game stands, as the next start sees it.
struct Holdings {
    std::uint32_t coins = 0, money = 0;
    int levelNumber = 0, levelIndex = 0;
};

// A game killed at a moment leaves exactly what the preferences store had committed then:
// every write is durable when its call returns. Each reward path is played once, the store
// is copied every few frames, and each copy is started as the next launch would.
class RewardKill : public JudgeSceneFixture {
protected:
    void SetUp() override
    {
        JudgeSceneFixture::SetUp();
        settings.Set("ad_app_id", "zolan-desktop");
        settings.Set("ad_rewarded_id", "zolan-rewarded");
        engine::Settings::SetCurrent(&settings);
        StartScene();
        EnterPuzzle();
        start = Now();
    }
    void TearDown() override
    {
        JudgeSceneFixture::TearDown();
        engine::Settings::SetCurrent(nullptr);
    }

    static Holdings Now()
    {
        return {Count(CurrencyName::Coin), Count(CurrencyName::Money), SaveLoadHandler::GetLevelNumber(),
                SaveLoadHandler::GetLevelIndex()};
    }

    void Press(engine::SceneObject& root, const char* button) { root.Find(button)->GetComponent<engine::Button>()->Click(); }

    // Runs the session for the given seconds, copying the store every few frames together
    // with what a next start must find for that copy.
    void Record(double seconds, const std::function<Holdings()>& expected)
    {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            Frames(1);
            if (frame % 7 != 0) continue;
            const auto file = root / ("kill-" + std::to_string(kills.size()) + ".s3db");
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open_v2(preferencesFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
            const std::string copy = "VACUUM INTO '" + file.string() + "'";
            ASSERT_EQ(sqlite3_exec(db, copy.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
            sqlite3_close(db);
            kills.push_back({file, expected()});
        }
    }

    // Starts the game on every copy and compares what it holds.
    void CheckEveryKill()
    {
        ASSERT_FALSE(kills.empty());
        world.reset();
        for (const auto& [file, expected] : kills) {
            ZelvoTool::Data::DataManager::Close();
            ZelvoTool::Data::DesignData::Close();
            engine::Preferences::Open(file);
            world = std::make_unique<engine::World>();
            MainScene::Build(*world, SceneValues::Load(std::string(ZOLAN_SOURCE_DIR) + "/content/scenes/main.json"), &animations);
            JudgementScene::Install(*world, &animations);
            Frames(2);
            const Holdings found = Now();
            EXPECT_EQ(found.coins, expected.coins) << file;
            EXPECT_EQ(found.money, expected.money) << file;
            EXPECT_EQ(found.levelNumber, expected.levelNumber) << file;
            EXPECT_EQ(found.levelIndex, expected.levelIndex) << file;
            world.reset();
        }
        engine::Preferences::Open(preferencesFile);
    }

    // The level's reward once it is won, and its level moved on.
    std::function<Holdings()> LevelReward()
    {
        return [this] {
            ended = ended || GamePlayManager::Instance()->IsLevelEnd();
            Holdings h = start;
            if (!ended) return h;
            h.coins += 6 + (parts.endPanel->_isSeenAdvertise ? 12 : 0);
            h.money += 70;
            h.levelNumber += 1;
            h.levelIndex += 1;
            return h;
        };
    }

    void WinLevel()
    {
        for (const char* word : {"بام", "دما"}) {
            Trace(word);
            Seconds(0.5);
        }
        Trace("رام"); // the last answer: "بار" is filled by the three across words
    }

    engine::Settings settings;
    Holdings start;
    bool ended = false;
    std::vector<std::pair<std::filesystem::path, Holdings>> kills;
};

TEST_F(RewardKill, CollectingTheLevelRewardKeepsItExactlyOnce)
{
    const auto expected = LevelReward();
    WinLevel();
    Record(4, expected); // the last letters land, the end effects, then the panel
    ASSERT_TRUE(parts.endPanel->IsShown());
    Record(1, expected);
    Press(parts.endPanel->Object(), "CollectButton");
    Record(5, expected); // the curtain, then the icons flying into the counters
    EXPECT_EQ(Now().coins, start.coins + 6);
    EXPECT_EQ(Now().money, start.money + 70);
    CheckEveryKill();
}

TEST_F(RewardKill, TheAdvertBonusIsKeptFromTheMomentItIsEarned)
{
    const auto expected = LevelReward();
    WinLevel();
    Record(4, expected);
    ASSERT_TRUE(parts.endPanel->IsShown());
    Press(parts.endPanel->Object(), "AdvertiseButton");
    Record(22, expected); // the advert to its end, the curtain and the icons
    EXPECT_EQ(Now().coins, start.coins + 18);
    CheckEveryKill();
}

TEST_F(RewardKill, ClaimingTheJarKeepsItsCoinsExactlyOnce)
{
    engine::Preferences::SetInt("CountFoundExtraWord", parts.jar->_capecityFoundExtra);
    parts.jarPanel->ShowExtraPanel();
    Frames(30);
    const auto expected = [this] {
        Holdings h = start;
        if (ExtraWordsJar::CountFoundExtraWord() == 0) h.coins += static_cast<std::uint32_t>(parts.jar->_extrawordReward);
        return h;
    };
    Record(0.2, expected);
    Press(parts.jarPanel->Object(), "ClaimButton");
    Record(3, expected);
    EXPECT_EQ(Now().coins, start.coins + 25);
    CheckEveryKill();
}

// Back in the seconds between the last answer and the panel neither hides the puzzle nor
// cuts the level end: the panel comes, pays, and the next level can end too.
TEST_F(RewardKill, BackDuringTheLevelEndIsRefused)
{
    WinLevel();
    Seconds(1.2);
    ASSERT_TRUE(GamePlayManager::Instance()->IsLevelEnd());
    Press(*world->FindObject("PuzzleHud"), "BackButton");
    Seconds(2.5);
    EXPECT_EQ(GameManager::Instance()->gameStatus, GameStatus::GamePlay);
    ASSERT_TRUE(parts.endPanel->IsShown());
    Press(parts.endPanel->Object(), "CollectButton");
    Seconds(5);
    EXPECT_EQ(Now().coins, start.coins + 6);
    EXPECT_EQ(Now().money, start.money + 70);

    EnterPuzzle();
    WinLevel();
    Seconds(4);
    EXPECT_TRUE(parts.endPanel->IsShown());
}

} // namespace
