/*
 * Checks the three hints by what they reveal, what they cost and when they refuse. Hint 1 reveals
 * one tile, hint 2 waits for the player to pick one, and the rocket of hint 3 reveals up to three
 * after its flight. Each takes a charge of its own if there is one, and hint 1 and the rocket are
 * also shown paying with coins. Some tests call the hint directly, others press its button through
 * queued input; the store counts, the list of hidden tiles and the progress record then tell what
 * happened.
 */
#include "HintSceneFixture.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/draw/WorldText.hpp"
#include "engine/touch/BoxArea.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/ui/Message.hpp"
#include "game/ui/ShowMessagesManager.hpp"

#include <algorithm>

namespace {

using CurrencyName = SpecialData::CurrencyName;

// Starting amounts, the amounts expected afterwards, and whether a tile is revealed.
struct PaymentCase {
    const char* name;
    std::uint32_t hint01, coins;
    std::uint32_t hint01After, coinsAfter;
    bool reveals;
};

class HintPayment : public HintSceneFixture, public testing::WithParamInterface<PaymentCase> {};

// Hint 1 costs 30 coins here. A charge is used first and leaves the coins alone; without one, 100
// coins become 70; 29 coins are one short, so nothing changes.
TEST_P(HintPayment, HintOneTakesAChargeElseCoinsElseNothing)
{
    const PaymentCase& c = GetParam();
    // The order is Star, Coin, Hint01, Hint02, Hint03, Money.
    Install({0, c.coins, c.hint01, 0, 0, 0});
    const std::size_t hidden = scene.board->hintPlaceCharacters.size();

    hints->UseHint01();
    Frames(2);

    EXPECT_EQ(Count(CurrencyName::Hint01), c.hint01After);
    EXPECT_EQ(Count(CurrencyName::Coin), c.coinsAfter);
    EXPECT_EQ(Shown(), c.reveals ? 1 : 0);
    EXPECT_EQ(scene.board->hintPlaceCharacters.size(), c.reveals ? hidden - 1 : hidden);
    EXPECT_EQ(progress.hints.size(), c.reveals ? 1u : 0u);
    EXPECT_EQ(SaveLoadHandler::GetCountOfHintUsage(), c.reveals ? 1 : 0);
    // A refused hint leaves progress.hints empty, so its first entry may be read only after a
    // reveal.
    if (c.reveals) {
        EXPECT_TRUE(scene.board->PlaceCharacters()[static_cast<std::size_t>(progress.hints[0])]->IsShow());
    }
}

// The case name becomes part of the test name, so it may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Hint, HintPayment,
                         testing::Values(PaymentCase{"ChargeBeforeCoins", 2, 100, 1, 100, true},
                                         PaymentCase{"CoinsWithoutCharge", 0, 100, 0, 70, true},
                                         PaymentCase{"NeitherEnough", 0, 29, 0, 29, false}),
                         [](const auto& info) { return std::string(info.param.name); });

using Hint = HintSceneFixture;

TEST_F(Hint, ButtonPressedThroughInputSpendsAndShowsTheCountLeft)
{
    Install({0, 100, 2, 0, 0, 0});
    SpriteRendererButton& button = *hints->_hint01SRButton;
    // A button with charges shows how many are left; its price appears only when there are none.
    ASSERT_TRUE(button._countOfcurrencyText->Object().ActiveSelf());
    EXPECT_FALSE(button._priceText->Object().ActiveSelf());

    // Goes through the input queue and the camera, so the button must also be hit where it is
    // drawn.
    Tap(ScreenOf(button.Object()));
    Frames(2);

    EXPECT_EQ(Count(CurrencyName::Hint01), 1u);
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(button._countOfcurrencyText->text, "1");
    EXPECT_FALSE(button.ani->GetBool("Select"));
}

TEST_F(Hint, RefusedPressPlaysUseHintSpendsNothingAndSaysWhy)
{
    Install({0, 10, 0, 0, 0, 0});
    // The toasts are not part of Install, so a test that reads messages builds them itself before
    // the press.
    auto& toasts = ShowMessagesManager::Build(engine::UiCanvas::Create(*world, "Messages", nullptr, 30), &controllers);
    hints->notEnoughCoinsMessage = "سکه کافی نیست";
    SpriteRendererButton& button = *hints->_hint01SRButton;
    ASSERT_TRUE(button._priceText->Object().ActiveSelf());
    EXPECT_EQ(button._priceText->text, "30");

    Tap(ScreenOf(button.Object()));
    Frames(1);

    EXPECT_TRUE(button.ani->IsPlaying("UseHint"));
    EXPECT_EQ(Count(CurrencyName::Coin), 10u);
    EXPECT_EQ(Shown(), 0);
    std::vector<std::string> shown;
    for (const Message* message : toasts.Messages())
        if (message->isShowAnimation) shown.push_back(message->Text());
    EXPECT_EQ(shown, std::vector<std::string>{"سکه کافی نیست"});
}

TEST_F(Hint, ButtonsAskForAttentionAfterFifteenSecondsUntouched)
{
    Install({0, 100, 1, 1, 1, 0});
    // Without this touch the 2.5 seconds spent in Install could count as well, and 14.5 more would
    // pass the fifteen.
    Tap({540, 1150}); // a touch anywhere starts the count again
    Seconds(14.5);
    EXPECT_FALSE(hints->_hint02SRButton->ani->IsPlaying("UseHint"));
    Seconds(1);
    EXPECT_TRUE(hints->_hint02SRButton->ani->IsPlaying("UseHint"));
}

TEST_F(Hint, ButtonsHiddenOnTheFirstLevel)
{
    Install({0, 100, 1, 1, 1, 0}, 1);
    for (SpriteRendererButton* button : {hints->_hint01SRButton, hints->_hint02SRButton, hints->_hint03SRButton})
        EXPECT_FALSE(button->Object().ActiveSelf());
    // The stored level number does not show or hide anything until ManageActiveHints reads it
    // again.
    SaveLoadHandler::SetLevelNumber(2);
    hints->ManageActiveHints();
    for (SpriteRendererButton* button : {hints->_hint01SRButton, hints->_hint02SRButton, hints->_hint03SRButton})
        EXPECT_TRUE(button->Object().ActiveSelf());
}

TEST_F(Hint, RocketWithTwoHiddenTilesRevealsBoth)
{
    Install({0, 100, 1, 0, 1, 0});
    LeaveHidden(2);
    // A copy, because the board's own list is emptied as the tiles are revealed.
    const std::vector<PlaceManager*> lastTwo = scene.board->hintPlaceCharacters;

    hints->UseHint03();
    // The rocket is visible at once; the tiles are checked when its flight is over.
    EXPECT_TRUE(hints->_rocketParticle->ActiveSelf());
    Seconds(2);

    EXPECT_FALSE(hints->_rocketParticle->ActiveSelf());
    EXPECT_TRUE(scene.board->hintPlaceCharacters.empty());
    for (PlaceManager* tile : lastTwo) EXPECT_TRUE(tile->IsShow());
    EXPECT_EQ(progress.hints.size(), 2u);
    EXPECT_EQ(Count(CurrencyName::Hint03), 0u);
    // The other charge and the coins stay: with two tiles left the rocket pays for itself and does
    // not turn into hint 1.
    EXPECT_EQ(Count(CurrencyName::Hint01), 1u);
    EXPECT_EQ(Count(CurrencyName::Coin), 100u);
}

TEST_F(Hint, RocketPaysWithCoinsAndRevealsThreeWhenNoChargeIsLeft)
{
    Install({0, 100, 0, 0, 0, 0});
    hints->UseHint03();
    Seconds(2);
    EXPECT_EQ(Shown(), 3);
    // The rocket costs 80 coins, so 100 leave 20.
    EXPECT_EQ(Count(CurrencyName::Coin), 20u);
    // A rocket does not add to the hint usage count, unlike hints 1 and 2.
    EXPECT_EQ(SaveLoadHandler::GetCountOfHintUsage(), 0);
}

TEST_F(Hint, RocketWithOneTileLeftRunsHintOneWithItsPayment)
{
    Install({0, 100, 1, 0, 1, 0});
    LeaveHidden(1);
    hints->UseHint03();
    Seconds(2);
    EXPECT_TRUE(scene.board->hintPlaceCharacters.empty());
    // Hint 1 has done the work, so its charge is gone, the rocket's is kept and the usage count
    // goes up.
    EXPECT_EQ(Count(CurrencyName::Hint01), 0u);
    EXPECT_EQ(Count(CurrencyName::Hint03), 1u);
    EXPECT_EQ(SaveLoadHandler::GetCountOfHintUsage(), 1);
}

// One tile left: the rocket would end in hint 1, which neither a bulb nor the coins pay. It
// does not fly and says why, and nothing is taken.
TEST_F(Hint, RocketWithOneTileLeftThatHintOneCannotPayDoesNotFlyAndSaysWhy)
{
    // There is a rocket charge but none for hint 1, and 20 coins are below its price of 30.
    Install({0, 20, 0, 0, 1, 0});
    auto& toasts = ShowMessagesManager::Build(engine::UiCanvas::Create(*world, "Messages", nullptr, 30), &controllers);
    hints->notEnoughCoinsMessage = "سکه کافی نیست";
    LeaveHidden(1);
    Tap(ScreenOf(hints->_hint03SRButton->Object()));
    Frames(1);
    EXPECT_FALSE(hints->_rocketParticle->ActiveSelf());
    // Waits as long as a flight would take, so a late reveal or payment would still be caught.
    Seconds(2);
    EXPECT_EQ(scene.board->hintPlaceCharacters.size(), 1u);
    EXPECT_EQ(Count(CurrencyName::Hint03), 1u);
    EXPECT_EQ(Count(CurrencyName::Coin), 20u);
    std::vector<std::string> shown;
    for (const Message* message : toasts.Messages())
        if (message->isShowAnimation) shown.push_back(message->Text());
    EXPECT_EQ(shown, std::vector<std::string>{"سکه کافی نیست"});
}

TEST_F(Hint, RocketRefusedWithoutChargeOrCoins)
{
    // One coin below the rocket's price of 80.
    Install({0, 79, 0, 0, 0, 0});
    hints->UseHint03();
    Seconds(2);
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(Count(CurrencyName::Coin), 79u);
}

// Counts the tiles now marked as open to a pick: eight while hint 2 waits, none once it is over.
int Offered(const BoardBuilder& board)
{
    return static_cast<int>(std::count_if(board.PlaceCharacters().begin(), board.PlaceCharacters().end(),
                                          [](const PlaceManager* tile) { return tile->IsSelected(); }));
}

TEST_F(Hint, PickWaitingIsCancelledByAWheelLetter)
{
    Install({0, 100, 0, 1, 0, 0});
    hints->UseHint02();
    ASSERT_TRUE(hints->hintSelect);
    EXPECT_EQ(Offered(*scene.board), 8);

    // A press without a release: the pick must end on the way down, before a word could start.
    engine::Input::QueuePointerDown(ScreenOf(scene.wheel->Letters().front()->Object()));
    Frames(1);

    EXPECT_FALSE(hints->hintSelect);
    EXPECT_EQ(Offered(*scene.board), 0);
    EXPECT_EQ(scene.wheel->SelectedText(), "") << "the press that cancels starts no word";
    // Payment comes with the reveal, so a cancelled pick costs nothing.
    EXPECT_EQ(Count(CurrencyName::Hint02), 1u);
}

TEST_F(Hint, PickWaitingIsCancelledByAPressElsewhereAfterATenthOfASecond)
{
    Install({0, 100, 0, 1, 0, 0});
    hints->UseHint02();
    engine::Input::QueuePointerDown({540, 1150}); // between the board and the wheel
    // Three frames are 0.05 s, still within the tenth of a second; five more make about 0.13 s,
    // which is past it.
    Frames(3);
    EXPECT_TRUE(hints->hintSelect);
    Frames(5);
    EXPECT_FALSE(hints->hintSelect);
    EXPECT_EQ(Offered(*scene.board), 0);
}

TEST_F(Hint, SecondPressOfHintTwoCancelsThePick)
{
    Install({0, 100, 0, 1, 0, 0});
    const engine::Vec2 button = ScreenOf(hints->_hint02SRButton->Object());
    Tap(button);
    Frames(1);
    ASSERT_TRUE(hints->hintSelect);
    engine::Input::QueuePointerDown(button);
    // By now the pick could already have been cancelled as a press elsewhere. The release must not
    // count as a new press of the button and open it again.
    Seconds(0.3); // held longer than the tenth of a second
    engine::Input::QueuePointerUp(button);
    Frames(2);
    EXPECT_FALSE(hints->hintSelect);
    EXPECT_EQ(Offered(*scene.board), 0);
    EXPECT_FALSE(hints->_hint02SRButton->ani->GetBool("Select"));
}

TEST_F(Hint, PickedTileIsRevealedAndPaidAShownOneKeepsThePickWaiting)
{
    Install({0, 100, 0, 1, 0, 0});
    PlaceManager& shown = *scene.board->hintPlaceCharacters.front();
    shown.Show();
    // Taken off the hidden list as a found word would be, so front and back are two different
    // tiles.
    scene.board->RemoveFromHints(shown);
    PlaceManager& hidden = *scene.board->hintPlaceCharacters.back();
    hints->UseHint02();

    engine::Input::QueuePointerDown(ScreenOf(shown.Object()));
    // Twice the time after which a press elsewhere cancels, which shows that a press on a tile is
    // exempt from it.
    Seconds(0.2); // a slow tap on an offered tile is still a tap
    engine::Input::QueuePointerUp(ScreenOf(shown.Object()));
    Frames(1);
    EXPECT_TRUE(hints->hintSelect);
    EXPECT_EQ(Count(CurrencyName::Hint02), 1u);

    Tap(ScreenOf(hidden.Object()));
    EXPECT_FALSE(hints->hintSelect);
    EXPECT_TRUE(hidden.IsShow());
    EXPECT_EQ(Offered(*scene.board), 0);
    EXPECT_EQ(Count(CurrencyName::Hint02), 0u);
    ASSERT_EQ(progress.hints.size(), 1u);
    // The record keeps the tile's index in PlaceCharacters, so the same tile can be found again
    // from it.
    EXPECT_EQ(scene.board->PlaceCharacters()[static_cast<std::size_t>(progress.hints[0])], &hidden);
    EXPECT_EQ(SaveLoadHandler::GetCountOfHintUsage(), 1);
}

} // namespace
