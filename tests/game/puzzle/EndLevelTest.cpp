/*
 * Plays the end of a level in the running scene and checks what is paid, shown, saved and
 * reported. The fixture sets up the adverts, enters the puzzle and notes the coins and money.
 * FinishLevel then brings up the end panel and Press clicks one of its buttons. After that a test
 * lets scene time pass with Seconds and compares against the noted amounts, so each wait must
 * outlast the animation or advert it stands for. Other tests leave by the back button or back key
 * instead.
 */
#include "tests/game/puzzle/JudgeSceneFixture.hpp"

#include "game/adverts/AdOverlay.hpp"
#include "game/adverts/AdvertiseManager.hpp"
#include "game/analytics/DesktopAnalyticsService.hpp"
#include "game/puzzle/GamePlayManager.hpp"
#include "game/ui/MessageBoxManager.hpp"

#include "engine/core/WallClock.hpp"
#include "engine/json/JsonRecord.hpp"
#include "engine/platform/App.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/settings/Settings.hpp"
#include "engine/ui/Button.hpp"

#include <gtest/gtest.h>

#include <fstream>

class EndLevel : public JudgeSceneFixture {
protected:
    void SetUp() override
    {
        JudgeSceneFixture::SetUp();
        settings.Set("ad_app_id", "zolan-desktop");
        settings.Set("ad_rewarded_id", "zolan-rewarded");
        if (noFill) settings.Set("ad_no_fill", "true");
        // Made current before the scene starts, so the advert ids and the no-fill switch are in
        // place for whatever reads them at the start.
        engine::Settings::SetCurrent(&settings);
        StartScene();
        EnterPuzzle();
        // Noted after entering the puzzle, so the differences checked later hold only what the end
        // of the level adds.
        coins = Count(SpecialData::CurrencyName::Coin);
        money = Count(SpecialData::CurrencyName::Money);
    }

    void TearDown() override
    {
        JudgeSceneFixture::TearDown();
        // The current settings point at a member of this fixture. They are withdrawn after the
        // scene is torn down, so the scene has them to the end, and before the member dies.
        engine::Settings::SetCurrent(nullptr);
    }

    // Starts the judge's end check directly, without solving the words. A failed ASSERT in here
    // leaves only this helper, not the test that called it.
    void FinishLevel()
    {
        parts.judge->StartEndGameCheck(true);
        Seconds(2.6);
        ASSERT_TRUE(parts.endPanel->IsShown());
    }
    void Press(const char* button) { parts.endPanel->Object().Find(button)->GetComponent<engine::Button>()->Click(); }

    // Returns the ids of one category in the order they were written. The file holds one JSON
    // object per line, and a line that does not parse is passed over.
    std::vector<std::string> Analytics(const std::string& category)
    {
        std::vector<std::string> events;
        std::ifstream in(engine::App::PersistentDataPath() / DesktopAnalyticsService::FileName);
        for (std::string line; std::getline(in, line);)
            if (const auto json = engine::ParseJson(line); json && (*json)["category"] == category)
                events.push_back((*json)["id"].get<std::string>());
        return events;
    }

    // Read in SetUp, so a subclass must set it before it calls EndLevel::SetUp.
    bool noFill = false; // no advert is ever loaded
    engine::Settings settings;
    std::uint32_t coins = 0;
    std::uint32_t money = 0;
};

TEST_F(EndLevel, CollectPaysSixCoinsAndSeventyMoneyOnceTheStoryIsShown)
{
    FinishLevel();
    Press("CollectButton");
    // Play stops with the click itself, before another frame has run.
    EXPECT_FALSE(GamePlayManager::Instance()->IsPlayGame());
    Seconds(0.5);
    // Half a second in, nothing is paid yet; the money is there only after the longer wait below.
    EXPECT_EQ(Count(SpecialData::CurrencyName::Money), money);
    Seconds(4);
    EXPECT_EQ(GameManager::Instance()->gameStatus, GameStatus::Idle);
    EXPECT_EQ(Count(SpecialData::CurrencyName::Money), money + 70);
    EXPECT_EQ(Count(SpecialData::CurrencyName::Coin), coins + 6);
    EXPECT_EQ(SaveLoadHandler::GetLevelNumber(), 2);
    EXPECT_EQ(SaveLoadHandler::GetLevelIndex(), 1);
}

TEST_F(EndLevel, CollectWithAnAdvertPaysEighteenCoins)
{
    FinishLevel();
    Press("AdvertiseButton");
    Seconds(1);
    EXPECT_TRUE(parts.endPanel->IsShown());
    // While the advert runs the level is not left and the panel stays up underneath.
    EXPECT_EQ(GameManager::Instance()->gameStatus, GameStatus::GamePlay);
    Seconds(20); // a headless advert closes itself at its end
    // 18 coins are three times the usual 6, while the money stays at 70.
    EXPECT_EQ(Count(SpecialData::CurrencyName::Coin), coins + 18);
    EXPECT_EQ(Count(SpecialData::CurrencyName::Money), money + 70);
}

TEST_F(EndLevel, AdvertPastTodaysLimitShowsTheMessageAndKeepsThePanel)
{
    // The count alone is not enough: the date is set to now as well, so that the used-up limit
    // belongs to today.
    AdvertiseManager::SetSeenAdvertiseCount(AdvertiseManager::kDailyAdvertiseCap);
    AdvertiseManager::SetEndOfAdvertiseDate(engine::WallClock::Now());
    FinishLevel();
    Press("AdvertiseButton");
    Seconds(0.5);
    EXPECT_EQ(AdvertiseManager::SeenAdvertiseCount(), AdvertiseManager::kDailyAdvertiseCap);
    auto* box = MessageBoxManager::Instance();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsShown());
    EXPECT_TRUE(box->GreenButton().Object().ActiveSelf());
    EXPECT_FALSE(box->BackButton().Object().ActiveSelf());
    EXPECT_TRUE(parts.endPanel->IsShown());
    EXPECT_EQ(GameManager::Instance()->gameStatus, GameStatus::GamePlay);
}

TEST_F(EndLevel, BackButtonLeavesTheLevelUnfinishedAndItResumes)
{
    Trace("بام");
    Seconds(1);
    world->FindObject("BackButton")->GetComponent<engine::Button>()->Click();
    Seconds(1.5);
    EXPECT_EQ(GameManager::Instance()->gameStatus, GameStatus::Idle);
    // The default is true, so a missing key would fail here; false has to have been saved on
    // leaving.
    EXPECT_FALSE(SaveLoadHandler::GetBool("IsLevelEnded", true));
    EXPECT_EQ(Count(SpecialData::CurrencyName::Money), money);

    EnterPuzzle();
    Seconds(1);
    EXPECT_EQ(SaveLoadHandler::GetLevelNumber(), 1);
    // The traced word is back after entering again, and the untraced دما is still hidden, so
    // progress is kept word by word.
    EXPECT_TRUE(Group("بام")->show);
    EXPECT_TRUE(Group("بام")->places.front()->IsShow());
    EXPECT_FALSE(Group("دما")->show);
}

TEST_F(EndLevel, AnAdvertClosedBeforeItsEndPaysNothingAndSaysSo)
{
    FinishLevel();
    Press("AdvertiseButton");
    Seconds(3);
    auto* overlay = world->FindComponent<ZelvoTool::Money::ADS::AdOverlay>(true);
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(overlay->IsPlaying());
    // With more than a second left, the Close below surely comes before the advert's own end.
    ASSERT_GT(overlay->SecondsLeft(), 1);
    overlay->Close();
    Seconds(0.5);
    // The expected text is read from the scene's content, so a new wording there does not break
    // the test.
    const auto texts = SceneValues::Load(std::string(ZOLAN_SOURCE_DIR) + "/content/scenes/main.json");
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{texts.Text("/adverts/closedEarly")});
    EXPECT_FALSE(parts.endPanel->_isSeenAdvertise);
    EXPECT_EQ(AdvertiseManager::SeenAdvertiseCount(), 0) << "a video not watched uses none of the day's";
    // The panel stays: collecting pays the level's own reward, no advert bonus.
    ASSERT_TRUE(parts.endPanel->IsShown());
    Press("CollectButton");
    Seconds(5);
    EXPECT_EQ(Count(SpecialData::CurrencyName::Coin), coins + 6);
    EXPECT_EQ(Count(SpecialData::CurrencyName::Money), money + 70);
}

class EndLevelWithoutAdverts : public EndLevel {
protected:
    void SetUp() override
    {
        // Has to come first, because the base SetUp turns the flag into a setting and starts the
        // scene.
        noFill = true;
        EndLevel::SetUp();
    }
};

// With no video to show, the advert button says so and reports no advert as started.
TEST_F(EndLevelWithoutAdverts, TheAdvertButtonSaysNoneIsThereAndReportsNothing)
{
    FinishLevel();
    Press("AdvertiseButton");
    Seconds(0.5);
    const auto texts = SceneValues::Load(std::string(ZOLAN_SOURCE_DIR) + "/content/scenes/main.json");
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{texts.Text("/adverts/noneToShow")});
    EXPECT_TRUE(parts.endPanel->IsShown());
    // Looks for the text anywhere in the id, so longer ids that contain it count as well.
    for (const std::string& event : Analytics("design")) EXPECT_EQ(event.find("See_Advertise"), std::string::npos) << event;
}

// Every gain and spend reaches analytics once: the level's reward when it is earned.
TEST_F(EndLevel, TheLevelRewardIsReportedToAnalyticsOnce)
{
    FinishLevel();
    Press("CollectButton");
    Seconds(5);
    // Reads the file itself instead of using Analytics, because the amount is needed beside the
    // id. Comparing the whole list also catches a reward that is reported twice.
    std::vector<std::string> resources;
    std::ifstream in(engine::App::PersistentDataPath() / DesktopAnalyticsService::FileName);
    for (std::string line; std::getline(in, line);)
        if (const auto json = engine::ParseJson(line); json && (*json)["category"] == "resource")
            resources.push_back((*json)["id"].get<std::string>() + "=" + std::to_string((*json)["value"].get<int>()));
    EXPECT_EQ(resources, (std::vector<std::string>{"Source:Money:Increase:1=70", "Source:Coin:Increase:1=6"}));
}

// The phone's back key is the back button on screen: it closes a box that offers one,
// leaves the level, and does nothing while the level end's panel is the way out.
TEST_F(EndLevel, TheBackKeyDoesWhatTheBackButtonDoes)
{
    Trace("بام");
    Seconds(1);
    auto* box = MessageBoxManager::Instance();
    box->ShowMessageBox("عنوان", "متن", true);
    Seconds(1);
    engine::Input::QueueBack();
    Seconds(1.5);
    EXPECT_FALSE(box->IsShown());
    // The first press is used up by the box, so the level is still being played.
    EXPECT_EQ(GameManager::Instance()->gameStatus, GameStatus::GamePlay);

    // The same key with no box open now leaves the level.
    engine::Input::QueueBack();
    Seconds(1.5);
    EXPECT_EQ(GameManager::Instance()->gameStatus, GameStatus::Idle);
    EXPECT_FALSE(SaveLoadHandler::GetBool("IsLevelEnded", true));

    EnterPuzzle();
    Seconds(1);
    FinishLevel();
    // With the end panel up the key changes nothing: panel and game status are the same after the
    // wait.
    engine::Input::QueueBack();
    Seconds(1.5);
    EXPECT_TRUE(parts.endPanel->IsShown());
    EXPECT_EQ(GameManager::Instance()->gameStatus, GameStatus::GamePlay);
}
