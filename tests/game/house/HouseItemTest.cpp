/*
 * Checks how pieces of the house change their look: what a look costs, when a long press opens the
 * choice again, and how confirmed looks are stored. The price table is tested alone as a pure
 * function. The other tests write a short story and preferences, build the scene from them, then
 * play time and touches and read the panel, the pieces and the saved keys. Saved state has to be
 * in place before BuildScene, because the scene starts from it.
 */
#include "tests/support/StoryFixture.hpp"

#include "game/currency/CurrencyManager.hpp"
#include "game/house/HouseData.hpp"
#include "game/house/HouseItem.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/HeaderBar.hpp"
#include "game/story/EventsManager.hpp"
#include "game/story/QuestsManager.hpp"
#include "game/story/SelectItemSpriteUIManager.hpp"

#include "engine/platform/Preferences.hpp"
#include "engine/scene/SceneObject.hpp"

#include <gtest/gtest.h>

namespace {

using Price = SelectItemSpriteUIManager::Price;
using HouseItemName = SpecialData::HouseItemName;

// A story event of 4 s, then a job on the couch.
constexpr const char* kCouchStory = R"({"narratives": [{"name": "Couch", "events": [
  {"eventType": "Delay", "delay": 4},
  {"eventType": "Quest", "quests": [
    {"questName": "NewCouch", "countOfRequiredMoney": 100, "houseItemName": "Couch", "houseItemType": "Replace",
     "cameraPosition": [4.6, -6], "cameraZoom": 9.5}]},
  {"eventType": "Delay", "delay": 30}
]}]})";

// A point of the couch that no other piece or pointer covers.
constexpr engine::Vec2 kOnTheCouch{6.5f, -7.3f};

TEST(LookPrices, FirstChoiceAndReChoice)
{
    struct Case {
        int look;
        bool isReChoice;
        std::vector<int> confirmed;
        std::optional<Price> price;
        bool storyOver = false;
    };
    // Looks run from 1 to 3, and 0 or 4 has no price even if listed as confirmed. A first choice
    // costs nothing, an advert or coins, by look. In a re-choice a confirmed look is free: look 3
    // costs coins with {-1, 2} but nothing with {-1, 3}. The -1 is in each list and makes no look
    // free.
    const Case cases[] = {
        {1, false, {-1}, Price::Free},
        {2, false, {-1}, Price::Advertise},
        {3, false, {-1}, Price::Coin},
        {2, false, {-1, 2}, Price::Advertise}, // a job's first choice never counts earlier looks
        {1, true, {-1}, Price::Free},
        {2, true, {-1, 2}, Price::Free},
        {3, true, {-1, 2}, Price::Coin},
        {3, true, {-1, 3}, Price::Free},
        {0, false, {-1}, std::nullopt},
        {4, true, {-1, 4}, std::nullopt},
        // After the last job the looks not taken before are bought with money; the rest stay free.
        {2, true, {-1, 1}, Price::Money, true},
        {3, true, {-1, 1}, Price::Money, true},
        {3, true, {-1, 3}, Price::Free, true},
        {1, true, {-1}, Price::Free, true},
        {2, false, {-1}, Price::Advertise, true}, // a first choice (a job's) keeps its prices
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "look " << c.look << (c.isReChoice ? " re-choice" : " first choice")
                                          << (c.storyOver ? " after the story" : ""));
        EXPECT_EQ(SelectItemSpriteUIManager::PriceOf(c.look, c.isReChoice, c.confirmed, c.storyOver), c.price);
    }
}

class HouseItems : public StoryFixture {
protected:
    void SetUp() override
    {
        StoryFixture::SetUp();
        // The story is only written here. Tests build the scene themselves, after setting the
        // progress they need.
        WriteStory(kCouchStory);
    }

    // Both helpers follow pointers without a check, so they are for use after BuildScene.
    HouseItem& Piece(HouseItemName name) const { return *HouseData::Instance()->GetHouseItem(name); }
    SelectItemSpriteUIManager& Panel() const { return *SelectItemSpriteUIManager::Instance(); }
};

TEST_F(HouseItems, AHeldFingerReopensTheLooksWithConfirmedOnesFreeAndNeverTouchesTheOpenJob)
{
    // Event 1 is the couch job, which skips the 4 s delay before it. The couch already wears look
    // 2 and has had looks 1 and 2 confirmed, so a press has something to reopen.
    engine::Preferences::SetInt("EventIndexIndex", 1);
    engine::Preferences::SetInt("currencyCount_Money", 500);
    engine::Preferences::SetInt("SpriteIndex_Couch_Replace", 2);
    engine::Preferences::SetString("AllSpriteIndexs_Couch_AllReplace", "-1|1|2");
    BuildScene();
    Advance(3); // the camera settles
    ASSERT_EQ(GameManager::Instance()->gameStatus, GameStatus::Idle);
    EXPECT_EQ(Piece(HouseItemName::Couch).AllSpriteStatusList(), (std::vector<int>{-1, 1, 2}));

    // The press must last 2 s. One of 1.5 s opens nothing, even with 2 s of waiting after it; the
    // next one, of 2.5 s, does.
    Hold(kOnTheCouch, 1.5);
    Advance(2);
    EXPECT_FALSE(Panel().IsOpen()) << "released before 2 s";

    Hold(kOnTheCouch, 2.5);
    Advance(1.5);
    ASSERT_TRUE(Panel().IsOpen());
    EXPECT_EQ(GameManager::Instance()->gameStatus, GameStatus::Idle);
    EXPECT_EQ(GameManager::Instance()->header->LastTriggerName(), "HideExceptCoin") << "a look for coins keeps them in sight";
    TapObject("LookButton2");
    EXPECT_TRUE(world->FindObject("LookConfirmButton")->ActiveInHierarchy()) << "look 2 was confirmed before: free";
    TapObject("LookButton3");
    EXPECT_TRUE(world->FindObject("LookCoinButton")->ActiveInHierarchy()) << "look 3 was not: 150 coins";
    // Look 1 is in the confirmed list, so it is offered with the free confirm button and no coins
    // are involved.
    TapObject("LookButton1");
    TapObject("LookConfirmButton");
    EXPECT_EQ(engine::Preferences::GetInt("SpriteIndex_Couch_Replace", -1), 1);
    EXPECT_EQ(engine::Preferences::GetString("AllSpriteIndexs_Couch_AllReplace"), "-1|1|2") << "look 1 is listed once";
    EXPECT_EQ(engine::Preferences::GetInt("IsQuestDone_NewCouch", 0), 0) << "a re-choice completes no job";
    EXPECT_EQ(ZelvoTool::Currency::CurrencyManager::Instance()->CountCurrency(SpecialData::CurrencyName::Money), 500u);
}

TEST_F(HouseItems, AHoldDuringAStoryEventDoesNothingAndTheEventEnds)
{
    // The couch has a new look, so a long press would count if the game were idle; the running
    // story event is what has to block it.
    engine::Preferences::SetInt("SpriteIndex_Couch_Replace", 1);
    BuildScene();
    Advance(0.5);
    ASSERT_EQ(GameManager::Instance()->gameStatus, GameStatus::Story);
    Hold(kOnTheCouch, 2.5);
    EXPECT_FALSE(Panel().IsOpen());
    // 0.5 + 2.5 + 1.5 makes 4.5 s, just past the 4 s delay. A press that paused or restarted the
    // delay would leave the story at event 0.
    Advance(1.5);
    EXPECT_EQ(EventsManager::Instance()->eventType, EventsType::Quest) << "the delay ended as authored";
    EXPECT_EQ(engine::Preferences::GetInt("EventIndexIndex", -1), 1);
}

TEST_F(HouseItems, APieceInItsOldLookTakesNoLongPress)
{
    // The setup matches the first long-press test except that no look is saved for the couch, so
    // the old look alone explains why the panel stays shut.
    engine::Preferences::SetInt("EventIndexIndex", 1);
    BuildScene();
    Advance(3);
    Hold(kOnTheCouch, 2.5);
    Advance(1.5);
    EXPECT_FALSE(Panel().IsOpen());
}

TEST_F(HouseItems, ConfirmedLooksAreListedOnceInOrder)
{
    BuildScene();
    Frame();
    HouseItem& couch = Piece(HouseItemName::Couch);
    EXPECT_EQ(couch.AllSpriteStatus(), "-1");
    EXPECT_EQ(couch.AllSpriteStatusList(), std::vector<int>{-1});
    // Look 2 is confirmed twice with 3 in between. The list stays "-1|2|3" the second time, while
    // the current look goes back to 2: the history and the present choice are kept apart.
    for (const auto& [look, text] : {std::pair{2, "-1|2"}, {3, "-1|2|3"}, {2, "-1|2|3"}}) {
        couch.SelectItemSprite(look);
        couch.ConfirmSpriteStatus();
        EXPECT_EQ(couch.SpriteStatus(), look);
        EXPECT_EQ(engine::Preferences::GetString("AllSpriteIndexs_Couch_AllReplace"), text);
    }
}

TEST_F(HouseItems, TheDecorationStandsOnTheTableLookShown)
{
    BuildScene();
    Frame();
    HouseItem& table = Piece(HouseItemName::Table);
    const auto height = [&] { return Piece(HouseItemName::OnTable).GetTransform().localPosition.y; };
    // The decoration's own height is taken before the table changes, as look 0 has no entry in the
    // list and must bring this height back.
    const float own = height();
    const HouseItemData& decoration = Piece(HouseItemName::OnTable).Data();
    ASSERT_EQ(decoration.heightsOnLooks.size(), 3u);
    // Look 3 reads entry 2 of the list, since looks count from 1. Look 0 comes last, so the height
    // has to be restored after three moves and not merely left alone.
    for (int look : {2, 3, 1, 0}) {
        table.SelectItemSprite(look);
        Frame();
        EXPECT_FLOAT_EQ(height(), look == 0 ? own : decoration.heightsOnLooks[static_cast<std::size_t>(look - 1)]) << look;
    }
}

} // namespace
