/*
 * Plays paid house jobs by pressing the scene's own buttons and compares the wallet, the house
 * pieces and the stored preferences before and after. The fixture writes a small story, and each
 * test seeds the event index and balances before the scene is built, because the managers start
 * from what is stored. A job then runs from the quest panel to the repair or look panel, where the
 * confirm charges for it, marks it done and may move the story on. The last two tests hand the
 * controls to a bot, once on the shipped story and once on a story it cannot finish.
 */
#include "tests/support/StoryFixture.hpp"

#include "game/adverts/AdOverlay.hpp"
#include "game/adverts/AdvertiseManager.hpp"
#include "game/autoplay/AutoPlayer.hpp"
#include "game/currency/CurrencyManager.hpp"
#include "game/house/HouseData.hpp"
#include "game/house/HouseItem.hpp"
#include "game/shell/GameManager.hpp"
#include "game/story/EventsManager.hpp"
#include "game/story/QuestsManager.hpp"
#include "game/story/RepairItemUIManager.hpp"
#include "game/story/SelectItemSpriteUIManager.hpp"
#include "game/ui/MessageBoxManager.hpp"

#include "engine/camera/Camera.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/settings/Settings.hpp"
#include "engine/ui/Button.hpp"

#include <sqlite3.h>

#include <array>

#include <gtest/gtest.h>

namespace {

using ZelvoTool::Currency::CurrencyManager;

// A pause, then two jobs (a repair for 70 and a new couch for 100), then a long pause.
constexpr const char* kJobsStory = R"({"narratives": [{"name": "Jobs", "events": [
  {"eventType": "Delay", "delay": 3},
  {"eventType": "Quest", "quests": [
    {"questName": "FixWall", "countOfRequiredMoney": 70, "sprite": "HallsWall_repaired", "description": "دیوار",
     "houseItemName": "HallsWall", "houseItemType": "Repair", "cameraPosition": [0, -4], "cameraZoom": 10},
    {"questName": "NewCouch", "countOfRequiredMoney": 100, "sprite": "Couch_look1", "description": "مبل",
     "houseItemName": "Couch", "houseItemType": "Replace", "cameraPosition": [4.6, -6], "cameraZoom": 9.5}]},
  {"eventType": "Delay", "delay": 30}
]}]})";

// The default of -1 tells a key that was never written from a stored 0. Tests that accept either
// pass 0 instead.
int Int(const char* key, int fallback = -1)
{
    return engine::Preferences::GetInt(key, fallback);
}

class Quests : public StoryFixture {
protected:
    // The story is written here, before any test builds its scene, so BuildScene finds it in
    // place.
    void SetUp() override
    {
        StoryFixture::SetUp();
        WriteStory(kJobsStory);
    }

    // Starts at the Quest event with this much money and these coins.
    void StartAtTheJobs(int money, int coins = 150)
    {
        // Event 0 is the three second pause and event 1 holds the jobs. Once both jobs are done
        // the index becomes 2, a thirty second pause that keeps the story from ending while a test
        // is still checking.
        engine::Preferences::SetInt("EventIndexIndex", 1);
        engine::Preferences::SetInt("currencyCount_Money", money);
        engine::Preferences::SetInt("currencyCount_Coin", coins);
        BuildScene();
        // Half a second is shorter than the opening pause, so the check below also proves that the
        // stored index was used: a story begun at event 0 would still be in its Delay.
        Advance(0.5);
        ASSERT_EQ(EventsManager::Instance()->eventType, EventsType::Quest);
    }

    bool Badge() const { return QuestsManager::Instance()->alertBadge->ActiveSelf(); }
    // The counts are unsigned; the cast lets tests compare them with plain int literals.
    int Money() const { return static_cast<int>(CurrencyManager::Instance()->CountCurrency(SpecialData::CurrencyName::Money)); }
    int Coins() const { return static_cast<int>(CurrencyManager::Instance()->CountCurrency(SpecialData::CurrencyName::Coin)); }
    HouseItem& Piece(SpecialData::HouseItemName name) const { return *HouseData::Instance()->GetHouseItem(name); }

    // Opens the panel, starts job index and waits for the camera to reach its piece.
    void StartJob(int index)
    {
        // The index counts the entries the panel lists now, not the jobs in the story. With both
        // jobs open the couch is 1; once the wall is done it is 0. The first wait lets the panel
        // open before its entry is pressed.
        TapObject("QuestsButton");
        Advance(0.4);
        TapObject("DoQuestButton" + std::to_string(index));
        Advance(1.5);
    }
};

// No frame runs between adding the money and reading the badge, so the badge has to be refreshed
// inside the AddCurrency call itself.
TEST_F(Quests, TheBadgeShowsWhenSomeOpenJobIsAffordableAndFollowsTheMoney)
{
    // Ten short of the cheaper job, so the ten added below lands exactly on its price: 60 + 10 =
    // 70, and an equal amount counts as enough.
    StartAtTheJobs(60);
    EXPECT_FALSE(Badge()) << "60 money pays neither 70 nor 100";
    CurrencyManager::Instance()->AddCurrency(SpecialData::CurrencyName::Money, 10);
    EXPECT_TRUE(Badge()) << "70 pays the first job";
    EXPECT_TRUE(Piece(SpecialData::HouseItemName::HallsWall).IsPointerShown());
    // The couch costs 100 and there is only 70, yet it has its pointer: pointers follow open jobs,
    // while the badge follows what can be paid. The carpet has no job and so no pointer.
    EXPECT_TRUE(Piece(SpecialData::HouseItemName::Couch).IsPointerShown());
    EXPECT_FALSE(Piece(SpecialData::HouseItemName::Carpet).IsPointerShown());
    TapObject("QuestsButton");
    EXPECT_FALSE(Badge()) << "opening the panel hides it";
    // The second entry is listed although 70 money cannot pay its 100.
    EXPECT_TRUE(world->FindObject("QuestEntry1")->ActiveInHierarchy());
}

TEST_F(Quests, ATapOnAPieceOfAnOpenJobOpensThePanelOnlyWhileThePlayerHasTheHouse)
{
    // No money at all, so the panel opening below cannot depend on a job being affordable.
    StartAtTheJobs(0);
    Advance(3); // the camera settles
    const engine::Vec2 pointer = Piece(SpecialData::HouseItemName::Couch).pointer->GetTransform().Position().XY();
    // The world point is turned into a screen point at each tap, so the press still lands on the
    // pointer if the camera has moved since. Press and release go into separate frames, as a
    // finger's would.
    const auto tapWorld = [&] {
        const engine::Vec2 screen = engine::Camera::Main()->WorldToScreen(pointer);
        engine::Input::QueuePointerDown(screen);
        Frame();
        engine::Input::QueuePointerUp(screen);
        Frame();
    };
    // The status is set by hand and the tap stays the same, which leaves the status as the one
    // difference between the refused tap and the accepted one.
    GameManager::Instance()->gameStatus = GameStatus::Story;
    tapWorld();
    EXPECT_FALSE(QuestsManager::Instance()->IsShown()) << "a story event has the screen";
    GameManager::Instance()->gameStatus = GameStatus::Idle;
    tapWorld();
    EXPECT_TRUE(QuestsManager::Instance()->IsShown());
}

TEST_F(Quests, WithoutEnoughMoneyTheBoxOffersThePuzzle)
{
    // 50 is below the 70 of the first job, so starting it brings up the message box instead of a
    // repair panel.
    StartAtTheJobs(50);
    TapObject("QuestsButton");
    Advance(0.4);
    TapObject("DoQuestButton0");
    ASSERT_TRUE(MessageBoxManager::Instance()->IsShown());
    // The refusal comes before the job is taken up, so no job is left in progress behind the box.
    EXPECT_EQ(QuestsManager::Instance()->ProcessingQuest(), nullptr);
    TapObject("GreenButton");
    // Gives the change to the puzzle time to finish before the status is read.
    Advance(1.5);
    EXPECT_EQ(GameManager::Instance()->gameStatus, GameStatus::GamePlay);
    EXPECT_FALSE(QuestsManager::Instance()->IsShown());
    EXPECT_EQ(Money(), 50);
}

TEST_F(Quests, ARepairJobIsPaidOnceAndTheStoryGoesOnAfterTheLastJob)
{
    // 300 pays both jobs: 300 - 70 = 230 after the wall, then 230 - 100 = 130 after the couch.
    StartAtTheJobs(300);
    StartJob(0);
    ASSERT_TRUE(RepairItemUIManager::Instance()->IsOpen());
    EXPECT_EQ(Money(), 300) << "nothing is charged before the confirm";
    // A double tap: the second press finds the panel closing.
    TapObject("RepairConfirmButton");
    TapObject("RepairConfirmButton");
    EXPECT_EQ(Int("HallsWall_Repair"), 1);
    EXPECT_EQ(Int("IsQuestDone_FixWall"), 1);
    // A second charge from the double tap would have left 160.
    EXPECT_EQ(Money(), 230);
    EXPECT_EQ(Int("EventIndexIndex"), 1) << "the couch is still open";
    EXPECT_FALSE(Piece(SpecialData::HouseItemName::HallsWall).IsPointerShown());

    // Lets the repair panel finish closing before the quest panel is opened again.
    Advance(0.5);
    StartJob(0); // the couch is the only entry now
    ASSERT_TRUE(SelectItemSpriteUIManager::Instance()->IsOpen());
    // Look 1 goes through the plain confirm button and costs nothing beyond the job's own 100
    // money.
    TapObject("LookButton1");
    TapObject("LookConfirmButton");
    EXPECT_EQ(Int("IsQuestDone_NewCouch"), 1);
    EXPECT_EQ(Money(), 130);
    EXPECT_EQ(Int("EventIndexIndex"), 2) << "the last job lets the story go on in the same call";
}

TEST_F(Quests, LookThreeNeeds150CoinsAndIsPaidOnce)
{
    // One coin short of look 3's price, so the first press must be refused and a single added coin
    // must be enough.
    StartAtTheJobs(300, 149);
    StartJob(1);
    SelectItemSpriteUIManager& panel = *SelectItemSpriteUIManager::Instance();
    ASSERT_TRUE(panel.IsOpen());
    EXPECT_FALSE(world->FindObject("LookConfirmButton")->GetComponent<engine::Button>()->interactable) << "no look pressed yet";
    TapObject("LookButton3");
    // Pressing a look changes what the piece shows and stores nothing; the stored index is still 0
    // after the refused payment.
    EXPECT_EQ(Piece(SpecialData::HouseItemName::Couch).ShownLook(), 3) << "previewed";
    TapObject("LookCoinButton");
    EXPECT_TRUE(panel.IsOpen()) << "149 coins do not pay look 3";
    EXPECT_EQ(Coins(), 149);
    EXPECT_EQ(Int("SpriteIndex_Couch_Replace", 0), 0);

    CurrencyManager::Instance()->AddCurrency(SpecialData::CurrencyName::Coin, 1);
    TapObject("LookCoinButton");
    // The second press of a double tap. With 150 coins and a price of 150, the balance of 0 and
    // the single 3 in the list below show that it had no effect.
    TapObject("LookCoinButton");
    EXPECT_FALSE(panel.IsOpen());
    EXPECT_EQ(Int("SpriteIndex_Couch_Replace"), 3);
    EXPECT_EQ(engine::Preferences::GetString("AllSpriteIndexs_Couch_AllReplace"), "-1|3");
    EXPECT_EQ(Coins(), 0) << "taken once";
    // The look's coins come on top of the job's price: 300 - 100 = 200 money.
    EXPECT_EQ(Money(), 200);
    EXPECT_EQ(Int("IsQuestDone_NewCouch"), 1);
}

TEST_F(Quests, ACancelledLookShowsTheOldOneAgainAndLeavesTheJobOpenAndUncharged)
{
    StartAtTheJobs(300);
    StartJob(1);
    TapObject("LookButton2");
    TapObject("LookCancelButton");
    // Look 0 is what the couch shows while no look has been confirmed, so the preview of look 2
    // has been undone.
    EXPECT_EQ(Piece(SpecialData::HouseItemName::Couch).ShownLook(), 0);
    // The job in progress must be cleared on cancel as well as on confirm, while its done flag
    // stays unset so that it remains open.
    EXPECT_EQ(QuestsManager::Instance()->ProcessingQuest(), nullptr);
    EXPECT_EQ(GameManager::Instance()->gameStatus, GameStatus::Idle);
    EXPECT_EQ(Money(), 300);
    EXPECT_EQ(Int("IsQuestDone_NewCouch", 0), 0);
}

// The phone's back key on the look panel is its cancel: the job stays open and unpaid.
TEST_F(Quests, TheBackKeyOnTheLookPanelLeavesTheJobOpen)
{
    StartAtTheJobs(300);
    StartJob(1);
    ASSERT_TRUE(SelectItemSpriteUIManager::Instance()->IsOpen());
    TapObject("LookButton2");
    // The key press is queued, so it takes effect in the frames that follow rather than in this
    // call.
    engine::Input::QueueBack();
    Advance(0.5);
    EXPECT_FALSE(SelectItemSpriteUIManager::Instance()->IsOpen());
    EXPECT_EQ(Piece(SpecialData::HouseItemName::Couch).ShownLook(), 0);
    EXPECT_EQ(QuestsManager::Instance()->ProcessingQuest(), nullptr);
    EXPECT_EQ(GameManager::Instance()->gameStatus, GameStatus::Idle);
    EXPECT_TRUE(GameManager::Instance()->canClickButtons);
    EXPECT_EQ(Money(), 300);
}

TEST_F(Quests, WithTodaysAdvertsSeenLookTwoCostsItsCoins)
{
    // The count and the date are both stored before the scene is built, so the look panel finds
    // the day's adverts used up when it opens.
    engine::Preferences::SetInt("SeenAdvertiseCount", 10);
    AdvertiseManager::SetEndOfAdvertiseDate(engine::WallClock::Now());
    StartAtTheJobs(300, 100);
    StartJob(1);
    TapObject("LookButton2");
    EXPECT_FALSE(SelectItemSpriteUIManager::Instance()->CanSeenAdvertise());
    EXPECT_TRUE(world->FindObject("LookAdvertiseButton")->ActiveInHierarchy());
    // The same button serves both ways of paying: with no advert left it takes coins, here 100 -
    // 75 = 25.
    TapObject("LookAdvertiseButton");
    EXPECT_EQ(Int("SpriteIndex_Couch_Replace"), 2);
    EXPECT_EQ(Coins(), 25);
}

// An advert for look 2 closed before its end pays nothing and gives the panel back: another
// look can be chosen, or the job left.
TEST_F(Quests, ALookAdvertClosedEarlyLeavesThePanelWorking)
{
    engine::Settings settings;
    settings.Set("ad_app_id", "zolan-desktop");
    settings.Set("ad_rewarded_id", "zolan-rewarded");
    engine::Settings::SetCurrent(&settings);
    // Settings::SetCurrent was given the address of a local. Locals are destroyed in reverse
    // order, so this guard, declared after the settings, clears the pointer before they go, even
    // when an ASSERT leaves the test early.
    struct Restore {
        ~Restore() { engine::Settings::SetCurrent(nullptr); }
    } restore;
    // With no coins, look 2 can be had here only through the advert.
    StartAtTheJobs(300, 0);
    StartJob(1);
    ASSERT_TRUE(SelectItemSpriteUIManager::Instance()->CanSeenAdvertise());
    TapObject("LookButton2");
    TapObject("LookAdvertiseButton");
    Advance(2);
    auto* overlay = world->FindComponent<ZelvoTool::Money::ADS::AdOverlay>(true);
    ASSERT_TRUE(overlay && overlay->IsPlaying());
    // Closed after about two seconds, while still playing, so the reward must not be given.
    overlay->Close();
    Advance(0.5);
    EXPECT_EQ(Int("SpriteIndex_Couch_Replace", 0), 0) << "nothing was confirmed";
    TapObject("LookButton1");
    EXPECT_EQ(Piece(SpecialData::HouseItemName::Couch).ShownLook(), 1) << "the looks answer again";
    TapObject("LookCancelButton");
    EXPECT_FALSE(SelectItemSpriteUIManager::Instance()->IsOpen());
    EXPECT_EQ(GameManager::Instance()->gameStatus, GameStatus::Idle);
    EXPECT_EQ(QuestsManager::Instance()->ProcessingQuest(), nullptr);
}

// The money and the done flag change in one write: a look at the file from outside, taken
// while the step runs (when the money counter hears of the spend), sees neither.
TEST_F(Quests, ChargeAndDoneReachTheFileTogether)
{
    StartAtTheJobs(300);
    StartJob(0);
    // Opens a second, read-only connection, which sees committed data and not what the game's own
    // connection still holds in an unfinished transaction. A missing row gives -1, so it cannot be
    // mistaken for a stored 0.
    const auto fileValue = [this](const char* key) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(preferencesFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
        const int value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return value;
    };
    std::vector<std::array<int, 3>> seen;
    // The listener runs in the middle of the payment, when the money value has just changed, which
    // is the moment a half-written state would show.
    CurrencyManager::Instance()->GetCurrency(SpecialData::CurrencyName::Money)->changeValueEvents.AddListener([&](std::uint32_t) {
        seen.push_back({fileValue("currencyCount_Money"), fileValue("IsQuestDone_FixWall"), fileValue("HallsWall_Repair")});
    });
    TapObject("RepairConfirmButton");
    // One call means one spend; seen[0] below relies on there being an entry.
    ASSERT_EQ(seen.size(), 1u);
    // The repair was stored before the spend: the file holds none of the three yet.
    EXPECT_EQ(seen[0], (std::array<int, 3>{300, -1, -1}));
    EXPECT_EQ(fileValue("currencyCount_Money"), 230);
    EXPECT_EQ(fileValue("IsQuestDone_FixWall"), 1);
    EXPECT_EQ(fileValue("HallsWall_Repair"), 1);
}

TEST_F(Quests, AJobOnAPieceTheHouseLacksIsSkipped)
{
    // The story's own two jobs are open at this point. ApplyEvent replaces them, which is why the
    // list is empty at the end.
    StartAtTheJobs(0);
    QuestEvent event;
    Quest ghost;
    ghost.questName = "Ghost";
    ghost.houseItemType = HouseItemType::Repair;
    event.quests.push_back(ghost);
    bool wentOn = false;
    // The callback is checked without running a frame, so it must be called inside ApplyEvent. If
    // a skipped job did not call it, the story would wait for a job nobody can do.
    QuestsManager::Instance()->ApplyEvent(event, [&] { wentOn = true; });
    EXPECT_TRUE(wentOn);
    EXPECT_TRUE(QuestsManager::Instance()->ActiveQuests().empty());
}

TEST_F(Quests, AfterTheLastNarrativeThePanelShowsTheEndBox)
{
    // The test story has one narrative, at index 0, so 1 is the place just past the end.
    engine::Preferences::SetInt("NarrativeIndexIndex", 1);
    BuildScene();
    Advance(0.5);
    TapObject("QuestsButton");
    ASSERT_TRUE(MessageBoxManager::Instance()->IsShown());
    EXPECT_FALSE(QuestsManager::Instance()->IsShown());
    // Without a back button the box is left through the green one, which must also make the
    // buttons answer again.
    EXPECT_FALSE(MessageBoxManager::Instance()->BackButton().Object().ActiveSelf());
    TapObject("GreenButton");
    Advance(0.5);
    EXPECT_TRUE(GameManager::Instance()->canClickButtons);
}

// The shipped story: the bot earns the money of two levels and, as a player would, opens
// the quest panel and pays the downstairs door with it.
class ShippedStory : public StoryFixture {};

TEST_F(ShippedStory, MoneyFromThePuzzlePaysTheDownstairsDoor)
{
    BuildScene();
    AutoPlayer bot(*world, 2);
    // The cap of 14400 frames ends the loop if the bot gets stuck; the ASSERT after it then fails
    // instead of the test hanging.
    for (int frame = 0; frame < 60 * 240 && !bot.Done(); ++frame) {
        bot.Tick();
        Frame();
    }
    ASSERT_TRUE(bot.Done());
    EXPECT_EQ(Int("DownstairsDoor_Repair"), 1);
    EXPECT_EQ(Int("IsQuestDone_FixDownstairsDoor"), 1);
    EXPECT_GE(Int("NarrativeIndexIndex"), 1) << "the story is past its first Quest";
    // A repair is kept under its own key and leaves the piece's look number at 0.
    EXPECT_EQ(HouseData::Instance()->GetHouseItem(SpecialData::HouseItemName::DownstairsDoor)->ShownLook(), 0);
}

// A story waiting on a tap on the house, which the bot never gives: the bot gives up, and says
// where the story stood.
class BotInAStory : public StoryFixture {};

TEST_F(BotInAStory, ThatCannotGoOnItSaysWhereItStalled)
{
    // The Click event waits for a tap on the couch, so the Quest event behind it is not reached
    // and the bot has no job to work towards.
    WriteStory(R"({"narratives": [{"name": "Stuck", "events": [
      {"eventType": "Click", "mustItemClicked": true, "itemName": "Couch"},
      {"eventType": "Quest", "quests": [{"questName": "Q", "countOfRequiredMoney": 10, "sprite": "Couch_look1",
       "description": "مبل", "houseItemName": "Couch", "houseItemType": "Replace", "cameraPosition": [4.6, -6], "cameraZoom": 9.5}]}
    ]}]})");
    BuildScene();
    // Capturing starts before the bot exists, so the line it logs on giving up is among those
    // searched below.
    engine::Log::Capture capture;
    AutoPlayer bot(*world, 1);
    for (int frame = 0; frame < 60 * 400 && !bot.Done(); ++frame) {
        bot.Tick();
        Frame();
    }
    ASSERT_TRUE(bot.Done());
    EXPECT_TRUE(bot.Result().stalled);
    EXPECT_NE(bot.SummaryJson().find("\"stalled\":true"), std::string::npos);
    // The line may stand anywhere among the captured ones, so the results are joined with or. It
    // must name the narrative, the event with its kind, and the game status.
    bool told = false;
    for (const auto& line : capture.Lines())
        told |= line.text.find("narrative 0 event 0 (Click), status Story") != std::string::npos;
    EXPECT_TRUE(told);
}

} // namespace
