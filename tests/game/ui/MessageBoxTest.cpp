/*
 * Builds two kinds of prompt on a drawn canvas, a box run by a manager and a panel run by a
 * controller, and works them as a player would. A test shows the prompt, steps time so that its
 * buttons can be tapped, taps one, then checks what ran and what is still on screen. The fixtures
 * build a fresh prompt for each test and keep a reference to it. The arguments of the show call, a
 * null action or a flag, decide which buttons appear.
 */
#include "tests/support/MessageSceneFixture.hpp"

#include "game/ui/MessageBoxManager.hpp"
#include "game/ui/MessageController.hpp"

#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextBox.hpp"

#include <optional>
#include <string>

using namespace engine;

namespace {

class MessageBox : public MessageSceneFixture {
protected:
    // The base fixture has already made canvas and animations when box is built from them.
    MessageBox() : box(MessageBoxManager::Build(*canvas, &animations))
    {
        // Plays the part of the game: it records the last value the box sent.
        box.setCanClickButtons = [this](bool value) { canClickButtons = value; };
        Frame();
    }

    static bool Shown(const Button& button) { return button.Object().ActiveInHierarchy(); }
    static std::string CaptionOf(const Button& button) { return button.Object().Find("Text")->GetComponent<TextBox>()->text; }

    MessageBoxManager& box;
    // Empty until the box first calls back, so comparing it with false also fails when no call
    // came.
    std::optional<bool> canClickButtons;
};

// One row of the table: which actions are given and which button must appear. The word in shown is
// also the name its action writes, so one value checks both.
struct OfferCase {
    const char* title;
    bool green, blue, red;
    const char* shown; // "green", "blue", "red" or "none"
};

class MessageBoxOffer : public MessageBox, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(MessageBoxOffer, OffersOnlyTheFirstGivenOfGreenBlueRed)
{
    const OfferCase& c = GetParam();
    std::string ran;
    // The inner lambda copies name but refers to ran, so ran must outlive the box's use of it.
    // Naming the return type Action lets the conditionals below join it with nullptr.
    auto action = [&ran](const char* name) -> MessageBoxManager::Action { return [&ran, name] { ran = name; }; };
    // The three captions are passed in each case, so a missing button can come only from its null
    // action. With BlueAndRed the green action is null, so blue is offered and red stays hidden.
    box.ShowMessageBox("", "متن", true, "سبز", c.green ? action("green") : nullptr, "آبی", c.blue ? action("blue") : nullptr,
                       "قرمز", c.red ? action("red") : nullptr);
    Advance(0.5);

    const std::string shown = c.shown;
    EXPECT_EQ(Shown(box.GreenButton()), shown == "green");
    EXPECT_EQ(Shown(box.BlueButton()), shown == "blue");
    EXPECT_EQ(Shown(box.RedButton()), shown == "red");
    const Button* offered = shown == "green"  ? &box.GreenButton()
                            : shown == "blue" ? &box.BlueButton()
                            : shown == "red"  ? &box.RedButton()
                                              : nullptr;
    // With no action given there is nothing to tap, and the three checks above are the whole test.
    if (!offered) return;
    EXPECT_EQ(CaptionOf(*offered), shown == "green" ? "سبز" : shown == "blue" ? "آبی" : "قرمز");
    Tap(*offered);
    EXPECT_EQ(ran, shown);
}

// The title becomes the end of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(MessageBox, MessageBoxOffer,
                         ::testing::Values(OfferCase{"GreenAndBlue", true, true, false, "green"},
                                           OfferCase{"All", true, true, true, "green"},
                                           OfferCase{"BlueAndRed", false, true, true, "blue"},
                                           OfferCase{"RedOnly", false, false, true, "red"},
                                           OfferCase{"None", false, false, false, "none"}),
                         [](const auto& info) { return std::string(info.param.title); });

TEST_F(MessageBox, ABoxShownAgainKeepsNoListenerOfTheLastOne)
{
    int first = 0;
    int second = 0;
    // The box is shown a second time without being hidden in between. If listeners piled up, the
    // single tap below would raise both counters.
    box.ShowMessageBox("", "یک", false, "بازگشت", [&] { ++first; });
    box.ShowMessageBox("", "دو", false, "بازگشت", [&] { ++second; });
    Advance(0.5);
    Tap(box.GreenButton());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(MessageBox, OpeningStopsTheGameAndTheBackButtonClosesIt)
{
    // No green, blue or red action is passed; the last argument, true, asks for the back button.
    box.ShowMessageBox("وظایفمون تموم شد", "لطفا منتظر بروز رسانی های بعدی باشید.", true);
    Advance(0.5);
    EXPECT_TRUE(box.IsShown());
    // The box must have reported false on opening and must report true once it has closed, or the
    // game's buttons would stay dead.
    EXPECT_EQ(canClickButtons, false);
    ASSERT_TRUE(Shown(box.BackButton()));

    Tap(box.BackButton());
    Advance(0.5);
    EXPECT_FALSE(box.IsShown());
    EXPECT_EQ(canClickButtons, true);
    // Once hidden the box takes no pointer: nothing under it is blocked.
    EXPECT_FALSE(box.Object().ActiveInHierarchy());
}

TEST_F(MessageBox, TheUsualGreenActionClosesTheBox)
{
    // The flag is false, so the green button is the way out. Its action hides the box from inside
    // the tap that the box itself is handling.
    box.ShowMessageBox("", "جایزه امروز رو دریافت کردی. برای جایزه بیشتر فردا دوباره به بازیمون سر بزن.", false, "بازگشت",
                       [this] { box.HideMessageBox(); });
    Advance(0.5);
    EXPECT_FALSE(Shown(box.BackButton()));
    Tap(box.GreenButton());
    Advance(0.5);
    EXPECT_FALSE(box.IsShown());
}

TEST_F(MessageBox, LooksFinished)
{
    // An empty lambda is still a non-null action, so the green button belongs to the picture.
    box.ShowMessageBox("مقدار پول کافی نیست", "برای بدست آوردن پول بیشتر بازی را شروع کنید", true, "شروع", [] {});
    Advance(0.5);
    Screenshot("zolan_message_box");
    // The cream card covers the centre; the veil darkens the edge.
    const Color centre = Pixel(270, 420);
    EXPECT_GT(centre.r, 200);
    EXPECT_GT(centre.g, 180);
    EXPECT_LT(Pixel(10, 10).r, 100);
}

class MessageControllerTest : public MessageSceneFixture {
protected:
    MessageControllerTest() : prompt(MessageController::Build(*canvas)) { Frame(); }
    bool PanelShown() const { return prompt.panel->ActiveInHierarchy(); }
    MessageController& prompt;
};

TEST_F(MessageControllerTest, RegistersItselfAndStartsHidden)
{
    EXPECT_EQ(MessageController::instance, &prompt);
    EXPECT_FALSE(PanelShown());
}

TEST_F(MessageControllerTest, SubmitHidesOnlyWhenAllowed)
{
    int submits = 0;
    // The last argument says whether submitting hides the panel. No cancel action is given, so the
    // cancel button must stay hidden.
    prompt.Show(
        "a", [&] { ++submits; }, false);
    Frame();
    EXPECT_FALSE(prompt.cancel_btn->Object().ActiveInHierarchy());
    Tap(*prompt.submit_btn);
    EXPECT_EQ(submits, 1);
    EXPECT_TRUE(PanelShown());

    // Shown again over the panel that is still open. A count of 2 after the next tap also proves
    // that the listener of "a" is gone; with both attached it would be 3.
    prompt.Show(
        "b", [&] { ++submits; }, true);
    Frame();
    Tap(*prompt.submit_btn);
    EXPECT_EQ(submits, 2);
    EXPECT_FALSE(PanelShown());
}

TEST_F(MessageControllerTest, CancelRunsItsActionThenHides)
{
    int cancels = 0;
    // The flag is false, yet cancelling must still hide the panel: it governs submitting alone.
    prompt.Show(
        "c", [] {}, false, [&] { ++cancels; });
    Frame();
    ASSERT_TRUE(prompt.cancel_btn->Object().ActiveInHierarchy());
    Tap(*prompt.cancel_btn);
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(PanelShown());
}

} // namespace
