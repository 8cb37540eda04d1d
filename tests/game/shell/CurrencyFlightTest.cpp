/*
 * Checks what a payment does to the balance when icons carry it and when it is added directly, and
 * how it is reported. FlightShares splits an amount over the icons; the remainder is credited at
 * launch and an icon adds its share when it lands, so the balance reaches its final value with the
 * last icon. The tests call StartGame first, pay through the game and run frames until the icons
 * are down, since icons left over from one payment would be counted with the next.
 */
#include "tests/game/shell/ShellFixture.hpp"

#include "game/analytics/GameAnalytic.hpp"

#include "game/shell/FlightShares.hpp"
#include "game/shell/HeldRewards.hpp"

#include <string>
#include <vector>

using CurrencyName = SpecialData::CurrencyName;

namespace {

class PaymentFlights : public ShellFixture {};

// amount = icons * share + rest, with at most ten icons here: 25 over 10 gives 2 each and 5 left,
// 7 over 4 gives 1 each and 3 left.
struct FlightCase {
    int amount, icons, share, rest;
};

} // namespace

TEST_F(PaymentFlights, IconsCarryTheirSharesAndTheCountIsFinalWhenTheLastLands)
{
    const std::vector<FlightCase> cases = {{1, 1, 1, 0}, {7, 4, 1, 3}, {20, 10, 2, 0}, {25, 10, 2, 5}};
    StartGame();
    for (const auto& c : cases) {
        const FlightShares shares = FlightShares::For(c.amount, 10);
        EXPECT_EQ(shares.icons, c.icons) << c.amount;
        EXPECT_EQ(shares.share, c.share) << c.amount;
        EXPECT_EQ(shares.rest, c.rest) << c.amount;

        const std::uint32_t before = Count(CurrencyName::Coin);
        bool launched = false;
        game->IncreaseCurrency(
            CurrencyName::Coin, c.amount, true, {540, 960}, [&] { launched = true; }, true);
        EXPECT_TRUE(launched) << "the after-action runs once the icons are off";
        ASSERT_EQ(game->flights.MovingCurrencies().size(), static_cast<std::size_t>(c.icons)) << c.amount;
        EXPECT_EQ(Count(CurrencyName::Coin), before + c.rest) << c.amount;

        std::vector<std::uint32_t> landed; // the count after each icon lands
        // The cap of 600 frames ends the loop if an icon never lands, and the size check below
        // then fails.
        for (int frame = 0; frame < 600 && !game->flights.MovingCurrencies().empty(); ++frame) {
            const std::size_t flying = game->flights.MovingCurrencies().size();
            Frame();
            // Several icons can land in one frame; each gets an entry, so the entries match the
            // icons in number.
            for (std::size_t i = game->flights.MovingCurrencies().size(); i < flying; ++i)
                landed.push_back(Count(CurrencyName::Coin));
            if (!game->flights.MovingCurrencies().empty()) {
                EXPECT_LT(Count(CurrencyName::Coin), before + c.amount) << c.amount;
            }
        }
        ASSERT_EQ(landed.size(), static_cast<std::size_t>(c.icons)) << c.amount;
        EXPECT_EQ(Count(CurrencyName::Coin), before + c.amount) << c.amount;
    }
}

TEST_F(PaymentFlights, MoneyFliesToTheMoneyCounterAndEveryOtherCurrencyToTheCoins)
{
    StartGame();
    for (CurrencyName currency : {CurrencyName::Star, CurrencyName::Coin, CurrencyName::Hint01, CurrencyName::Hint02,
                                  CurrencyName::Hint03, CurrencyName::Money}) {
        // An amount of 2 flies as a single icon, so front() is the one to check; the 240 frames at
        // the end let it land before the next currency.
        game->IncreaseCurrency(currency, 2, true, {540, 1500}, nullptr, true);
        ASSERT_EQ(game->flights.MovingCurrencies().size(), 1u);
        const engine::Vec2 expected = TargetOf(currency == CurrencyName::Money ? *moneyRect : *coinRect);
        const engine::Vec3 target = game->flights.MovingCurrencies().front()->Target();
        EXPECT_NEAR(target.x, expected.x, 0.01f) << SpecialData::Name(currency);
        EXPECT_NEAR(target.y, expected.y, 0.01f) << SpecialData::Name(currency);
        Frame(240);
    }
    // Were both counters at the same x, the checks above could not tell the targets apart by it.
    EXPECT_NE(TargetOf(*moneyRect).x, TargetOf(*coinRect).x);
}

TEST_F(PaymentFlights, PaymentsWithoutIconsOrBelowOne)
{
    StartGame();
    bool ran = false;
    game->IncreaseCurrency(
        CurrencyName::Coin, 5, false, {}, [&] { ran = true; }, true);
    // The balance starts at 150, so 5 more makes 155. A negative payment further down changes
    // nothing, and it takes DecreaseCurrency to lower the count: 155 - 55 = 100.
    EXPECT_EQ(Count(CurrencyName::Coin), 155u);
    EXPECT_FALSE(ran) << "a payment without icons runs no after-action";

    // With icons, nothing below 1 can be carried: nothing is paid and the flow goes on.
    for (int amount : {0, -3}) {
        ran = false;
        game->IncreaseCurrency(
            CurrencyName::Coin, amount, true, {540, 960}, [&] { ran = true; }, true);
        EXPECT_TRUE(ran);
        EXPECT_TRUE(game->flights.MovingCurrencies().empty());
        EXPECT_EQ(Count(CurrencyName::Coin), 155u);
    }
    game->IncreaseCurrency(CurrencyName::Coin, -3, false, {}, nullptr, true);
    EXPECT_EQ(Count(CurrencyName::Coin), 155u);
    game->DecreaseCurrency(CurrencyName::Coin, 55);
    EXPECT_EQ(Count(CurrencyName::Coin), 100u);
}

TEST_F(PaymentFlights, LandedIconsAreBornAgainForTheNextPayment)
{
    StartGame();
    game->IncreaseCurrency(CurrencyName::Coin, 6, true, {540, 960}, nullptr, true);
    // A copy of the pointers, taken while the icons fly, because the live list is empty once they
    // land. The next payment, also of 6, must bring back the same objects in the same order.
    const auto first = game->flights.MovingCurrencies();
    Frame(300);
    ASSERT_TRUE(game->flights.MovingCurrencies().empty());
    game->IncreaseCurrency(CurrencyName::Money, 6, true, {540, 960}, nullptr, true);
    EXPECT_EQ(game->flights.MovingCurrencies(), first);
    for (auto* flight : first) EXPECT_TRUE(flight->Object().ActiveSelf());
}

// Both analytics systems hear of each payment once, flown or not, and of each cost once: a
// reward held when it is earned and flown later (the level's end, the jar) is reported as it
// is held, and the icons that carry it in add nothing.
TEST_F(PaymentFlights, EveryPaymentAndCostIsReportedOnceToTheBackendBatches)
{
    StartGame();
    auto& server = world->CreateObject("Analytics").AddComponent<ZelvoTool::Server::GameAnalytic>();
    Frame();
    HeldRewards::Hold(CurrencyName::Coin, 12);
    game->flights.Fly(CurrencyName::Coin, 12, {540, 960}, nullptr, true);
    game->IncreaseCurrency(CurrencyName::Money, 5, false, {}, nullptr, true);
    game->IncreaseCurrency(CurrencyName::Money, 3, true, {540, 960}, nullptr, true);
    game->DecreaseCurrency(CurrencyName::Coin, 4);
    // Long enough for the icons to land, so a second report made on landing would show up in the
    // list.
    Frame(300);
    ASSERT_TRUE(game->flights.MovingCurrencies().empty());
    std::vector<std::string> reported;
    for (const auto& record : server.currences)
        reported.push_back(record.currencyName + ":" + record.reason + ":" + std::to_string(record.count));
    EXPECT_EQ(reported,
              (std::vector<std::string>{"Coin:Increase:12", "Money:Increase:5", "Money:Increase:3", "Coin:Decrease:4"}));
}
