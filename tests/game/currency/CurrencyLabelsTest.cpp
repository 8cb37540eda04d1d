/*
 * Runs the widgets that show or trade currency in a small test world, against a real store holding
 * 150 Coin, 3 Hint01 and 1 Hint03. Each test adds a widget, steps frames so it can start, then
 * changes the store and reads back the text or the counts. The store is created in SetUp, before a
 * widget exists, and the labels hear of changes through its listeners. Switching an object off and
 * on covers a label that misses a change.
 */
#include "tests/support/EconomyFixture.hpp"

#include "game/currency/CurrencyConvertorController.hpp"
#include "game/currency/ScrBuy.hpp"
#include "game/currency/ShowCurrencyManager.hpp"

#include "engine/draw/WorldText.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextBox.hpp"

#include <string>

using Name = SpecialData::CurrencyName;

namespace {

using Needed = ZelvoTool::Currency::CurrencyManager::CurrencyNeeded;

class CurrencyLabels : public EconomyFixture {
protected:
    void SetUp() override
    {
        EconomyFixture::SetUp();
        store = &AddStore();
    }

    // A counting label for coins, active or not.
    ShowCurrencyManager& AddCounter(engine::SceneObject& object)
    {
        text = &object.AddComponent<engine::TextBox>();
        return object.AddComponent<ShowCurrencyManager>(Name::Coin, text);
    }

    CurrencyManager* store = nullptr;
    engine::TextBox* text = nullptr;
};

TEST_F(CurrencyLabels, CounterCountsUpInAboutHalfASecond)
{
    AddCounter(world->CreateObject("Counter"));
    EXPECT_EQ(text->text, "150");
    Frame();
    store->AddCurrency(Name::Coin, 60);
    Frame(15);
    // The count runs from 150 to 210, so half way is 180; the range of 171 to 194 leaves room for
    // rounding and for the frame in which counting begins.
    const int halfway = std::stoi(text->text);
    EXPECT_GT(halfway, 170);
    EXPECT_LT(halfway, 195);
    Frame(16);
    EXPECT_EQ(text->text, "210");
}

TEST_F(CurrencyLabels, ANewChangeCountsOnFromTheShownValue)
{
    auto& counter = AddCounter(world->CreateObject("Counter"));
    Frame();
    store->AddCurrency(Name::Coin, 100);
    Frame(10);
    // Ten frames into the climb from 150 to 250 the label is between the two. Spending the 100
    // again must turn it round from there, with no jump to 250 first.
    const float shown = counter.nowCount;
    store->UseCurrency(Needed{Name::Coin, 100});
    EXPECT_FLOAT_EQ(counter.nowCount, shown);
    Frame(40);
    EXPECT_EQ(text->text, "150");
    EXPECT_FALSE(counter.set);
}

TEST_F(CurrencyLabels, InactiveCounterShowsTheCountWhenActiveAgain)
{
    auto& object = world->CreateObject("Counter");
    auto& counter = AddCounter(object);
    Frame();
    object.SetActive(false);
    store->AddCurrency(Name::Coin, 25);
    Frame();
    EXPECT_EQ(text->text, "150");
    object.SetActive(true);
    EXPECT_EQ(text->text, "175");
    EXPECT_FALSE(counter.set);
    // One listener after going off and on again shows that reactivation does not register the
    // label twice.
    EXPECT_EQ(store->GetCurrency(Name::Coin)->changeValueEvents.Count(), 1u);
}

TEST_F(CurrencyLabels, ACounterInAZeroLengthFrameStillArrives)
{
    auto& counter = AddCounter(world->CreateObject("Counter"));
    // A step of 0 seconds adds no time to the count, so the label must reach 160 without relying
    // on elapsed time.
    world->Step(0);
    store->AddCurrency(Name::Coin, 10);
    world->Step(0);
    EXPECT_EQ(text->text, "160");
    EXPECT_FALSE(counter.set);
}

TEST_F(CurrencyLabels, ScrBuyWritesCountAndPriceAndFollowsChanges)
{
    auto& object = world->CreateObject("Hint01Label");
    auto& label = object.AddComponent<ScrBuy>();
    auto& count = world->CreateObject("Count").AddComponent<engine::WorldText>();
    auto& price = world->CreateObject("Price").AddComponent<engine::WorldText>();
    label.nameItem = Name::Hint01;
    label.countShowMesh = &count;
    label.needToBuy = Needed{Name::Coin, 25};
    label.countNeedTxt = &price;
    Frame();
    EXPECT_TRUE(label.Set);
    EXPECT_EQ(count.text, "3");
    EXPECT_EQ(price.text, "25");

    store->UseCurrency(Needed{Name::Hint01, 1});
    EXPECT_EQ(count.text, "2");
    object.SetActive(false);
    store->UseCurrency(Needed{Name::Hint01, 1});
    // The store already holds 1 here, but a label that is switched off keeps its old text until it
    // is active again.
    EXPECT_EQ(count.text, "2");
    object.SetActive(true);
    EXPECT_EQ(count.text, "1");
    EXPECT_EQ(store->GetCurrency(Name::Hint01)->changeValueEvents.Count(), 1u);
}

TEST_F(CurrencyLabels, ConverterTradesOnlyWhenThePriceIsHeld)
{
    auto& object = world->CreateObject("Convert");
    auto& button = object.AddComponent<engine::Button>();
    int otherClicks = 0;
    button.AddListener([&] { ++otherClicks; });
    auto& convertor = object.AddComponent<CurrencyConvertorController>();
    convertor.conver_Btn = &button;
    convertor.currencyNeeded = Needed{Name::Coin, 100};
    convertor.currencyReward = Needed{Name::Hint03, 2};
    Frame();

    button.Click();
    // The convertor takes the button over: a listener added before it no longer runs on a click.
    EXPECT_EQ(otherClicks, 0);
    EXPECT_EQ(store->CountCurrency(Name::Coin), 50u);
    EXPECT_EQ(store->CountCurrency(Name::Hint03), 3u);
    // The first click left 150 - 100 = 50 coins. That is below the price, so this one must take
    // nothing and give nothing.
    button.Click();
    EXPECT_EQ(store->CountCurrency(Name::Coin), 50u);
    EXPECT_EQ(store->CountCurrency(Name::Hint03), 3u);
}

} // namespace
