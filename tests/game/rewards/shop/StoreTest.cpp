#include "tests/game/rewards/RewardSceneFixture.hpp"

#include "game/rewards/shop/StoreManager.hpp"
#include "game/ui/MessageBoxManager.hpp"

#include "engine/scene/Transform.hpp"
#include "engine/ui/Image.hpp"

using CurrencyName = SpecialData::CurrencyName;

// The shipped shop: open from level 11 at 25 coins an hour (cap 600), 62.5 an hour from level 40 (cap 1500).
class Shop : public RewardSceneFixture {
protected:
    void SetUp() override
    {
        RewardSceneFixture::SetUp();
        FinishDailyCalendar();
    }
    StoreManager& Store() { return *StoreManager::Instance(); }
    engine::Vec2 Building() { return world->FindObject("Shop")->GetTransform().Position().XY(); }
    bool LookShown(int look) { return Store().buildingLooks[static_cast<std::size_t>(look)]->ActiveSelf(); }
    // A start after a crash or a kill: no quit reaches the game.
    void Kill()
    {
        world.reset();
        Relaunch();
    }
};

TEST_F(Shop, NinetyMinutesAwayPayTheTiersRateAndAKillPaysNothingTwice)
{
    Launch("2026-03-10T10:00:00", 11);
    EXPECT_TRUE(Store().salesman->ActiveSelf());
    EXPECT_TRUE(LookShown(1));
    EXPECT_FALSE(Store().coinPile->ActiveSelf());
    Quit();
    Launch("2026-03-10T11:30:00", 11);
    EXPECT_NEAR(StoreManager::RewardCount(), 37.5f, 0.01f);
    EXPECT_TRUE(Store().coinPile->ActiveSelf());
    Kill();
    Launch("2026-03-10T11:31:00", 11);
    EXPECT_NEAR(StoreManager::RewardCount(), 37.5f + 25.0f / 60, 0.01f) << "only the minute since the last start";

    const std::uint32_t coins = Count(CurrencyName::Coin);
    TapWorld(Building(), 3.5);
    EXPECT_TRUE(MessageBoxManager::Instance()->IsShown());
    EXPECT_EQ(Count(CurrencyName::Coin), coins + 37);
    EXPECT_FLOAT_EQ(StoreManager::RewardCount(), 0.0f);
    EXPECT_FALSE(Store().coinPile->ActiveSelf());
}

TEST_F(Shop, EarningsAreCappedByTierAndNeverLoweredByAClockSetBack)
{
    Launch("2026-03-10T10:00:00", 40);
    EXPECT_TRUE(LookShown(2));
    Quit();
    Launch("2026-03-13T10:00:00", 40);
    EXPECT_FLOAT_EQ(StoreManager::RewardCount(), 1500.0f);
    Quit();
    Launch("2026-03-01T10:00:00", 40);
    EXPECT_FLOAT_EQ(StoreManager::RewardCount(), 1500.0f);
    const RewardContent::ShopTier tier{1, 11, 0.41666666, 600};
    Store().design.tiers = {tier};
    const engine::DateTime now{2026, 3, 10, 10, 0, 0};
    EXPECT_FLOAT_EQ(Store().EarningsAfter(5, now.AddSeconds(600), now, 1), 5.0f);
    EXPECT_FLOAT_EQ(Store().EarningsAfter(700, now.AddSeconds(-600), now, 1), 700.0f) << "held above a lower cap stays";
    EXPECT_FLOAT_EQ(Store().EarningsAfter(3, now.AddSeconds(-600), now, 0), 3.0f) << "no tier earns nothing";
}

TEST_F(Shop, ClosedBelowTheUnlockLevel)
{
    Launch("2026-03-10T10:00:00", 10);
    EXPECT_FALSE(Store().salesman->ActiveSelf());
    EXPECT_TRUE(LookShown(0));
    StoreManager::SetRewardCount(50);
    const std::uint32_t coins = Count(CurrencyName::Coin);
    TapWorld(Building());
    EXPECT_EQ(Count(CurrencyName::Coin), coins);
}

TEST_F(Shop, ADragOrLessThanACoinPaysNothing)
{
    Launch("2026-03-10T10:00:00", 11);
    StoreManager::SetRewardCount(0.9f);
    Store().ManageSceneUI(false);
    EXPECT_FALSE(Store().coinPile->ActiveSelf());
    const std::uint32_t coins = Count(CurrencyName::Coin);
    TapWorld(Building());
    EXPECT_EQ(Count(CurrencyName::Coin), coins);
    StoreManager::SetRewardCount(20);
    DragWorld(Building() + engine::Vec2{-0.6f, 0}, Building() + engine::Vec2{0.3f, 0});
    EXPECT_FALSE(MessageBoxManager::Instance()->IsShown());
    EXPECT_FLOAT_EQ(StoreManager::RewardCount(), 20.0f);
}

TEST_F(Shop, APressOnTheInterfaceInFrontOfTheShopIsNotATap)
{
    Launch("2026-03-10T10:00:00", 11);
    StoreManager::SetRewardCount(20);
    Store().ManageSceneUI(false);
    // The shop in the middle of the screen, a plate of the story's interface over it.
    const engine::Vec2 middle = engine::Camera::Main()->ScreenToWorld({540, 960});
    world->FindObject("Shop")->GetTransform().SetPosition({middle.x, middle.y, 0});
    auto& plate = world->CreateObject("Plate", world->FindObject("StoryCanvas"));
    plate.AddComponent<engine::UiRect>().Stretch();
    plate.AddComponent<engine::Image>().color = engine::Color::Clear();
    Frames(1);
    TapWorld(Building());
    EXPECT_FLOAT_EQ(StoreManager::RewardCount(), 20.0f);
    world->Destroy(plate);
    Frames(1);
    TapWorld(Building());
    EXPECT_FLOAT_EQ(StoreManager::RewardCount(), 0.0f);
}

// A start with the clock a day back pays nothing and, put right, the next start pays only
// the hour that really passed, not the day the clock was set back by.
TEST_F(Shop, AClockSetBackAndPutRightPaysOnlyTheTimeThatPassed)
{
    Launch("2026-03-10T10:00:00", 11);
    Quit();
    Launch("2026-03-09T10:30:00", 11);
    EXPECT_FLOAT_EQ(StoreManager::RewardCount(), 0.0f);
    Quit();
    Launch("2026-03-10T11:00:00", 11);
    EXPECT_NEAR(StoreManager::RewardCount(), 25.0f, 0.01f);
}

// A phone's way of leaving a game is the background: the time there earns, and the pile
// shows on the way back.
TEST_F(Shop, TimeInTheBackgroundEarns)
{
    Launch("2026-03-10T10:00:00", 11);
    ASSERT_FALSE(Store().coinPile->ActiveSelf());
    world->SendPause(true);
    engine::WallClock::Advance(2 * 3600);
    world->SendPause(false);
    Frames(2);
    EXPECT_NEAR(StoreManager::RewardCount(), 50.0f, 0.01f);
    EXPECT_TRUE(Store().coinPile->ActiveSelf());
}
