/*
 * Drives the short messages that slide into fixed slots on the screen and checks how slots and
 * pooled items are taken and given back. A toast uses up an item, seen in isShowAnimation, and a
 * slot, counted by positionIndex; both must be free again after it fades or is force-hidden. The
 * tests show toasts, step time past their stay and fade, and compare positions and counters.
 */
#include "tests/support/MessageSceneFixture.hpp"

#include "game/ui/Message.hpp"
#include "game/ui/ShowMessagesManager.hpp"

#include "engine/ui/UiRect.hpp"

#include <string>

using namespace engine;

namespace {

const std::string kRepeated = "این کلمه تکراری است";
const std::string kChooseCell = "یک خانه خالی رو انتخاب کن.";

// Two slots and a pool of three, as the puzzle screen has them.
class Toasts : public MessageSceneFixture {
protected:
    Toasts() : toasts(ShowMessagesManager::Build(*canvas, &animations)) { Frame(); }

    // Slot -1 leaves the choice to the manager, which fills slot 0 and then slot 1. The toast
    // hides itself after 2 seconds.
    void Repeated() { toasts.ShowMessage(kRepeated, -1, true, 2, false, false); }
    // Asks for slot 0 by number and does not hide itself, so it stays until a test hides it.
    void ChooseCell() { toasts.ShowMessage(kChooseCell, 0, false, 0, true, false); }
    Vec2 Slot(int index) const { return toasts.Positions().at(static_cast<std::size_t>(index))->anchoredPosition; }
    // Adds up the flags of the pool's items, each true counting as 1.
    int InUse() const
    {
        int count = 0;
        for (const Message* m : toasts.Messages()) count += m->isShowAnimation;
        return count;
    }

    ShowMessagesManager& toasts;
};

TEST_F(Toasts, IsFoundAsTheInstance)
{
    EXPECT_EQ(ShowMessagesManager::Instance(), &toasts);
}

TEST_F(Toasts, TwoRepeatsFillSlotsZeroAndOneThenTheNextGoesToZero)
{
    Repeated();
    Repeated();
    Advance(1.0);
    const auto& items = toasts.Messages();
    EXPECT_EQ(items[0]->AnchoredPosition(), Slot(0));
    EXPECT_EQ(items[1]->AnchoredPosition(), Slot(1));
    EXPECT_EQ(toasts.positionIndex, 2);

    // With the second already stepped this makes 3.5 s since the toasts were shown, past the 3 s
    // they need. The index falls back to 0 once both are gone, so the next toast starts at the
    // first slot again.
    Advance(2.5); // 2 s on screen, 1 s to fade
    EXPECT_EQ(InUse(), 0);
    EXPECT_EQ(toasts.positionIndex, 0);

    Repeated();
    Advance(1.0);
    EXPECT_EQ(items[0]->AnchoredPosition(), Slot(0));
    EXPECT_EQ(items[0]->Text(), kRepeated);
}

TEST_F(Toasts, ASlidingToastMovesAtFiveHundredUnitsASecond)
{
    const Vec2 rest = toasts.Messages()[0]->AnchoredPosition();
    Repeated();
    Advance(0.1);
    // 500 units a second for 0.1 s is 50 units, with one unit allowed for the frame steps.
    EXPECT_NEAR(Distance(toasts.Messages()[0]->AnchoredPosition(), rest), 50, 1);
}

TEST_F(Toasts, WithEverySlotTakenAToastIsDroppedAndTheIndexKept)
{
    Repeated();
    Repeated();
    Repeated();
    // The pool of three still has a free item, so it is the two slots that set the limit. The
    // third toast must not move the index to 3.
    EXPECT_EQ(InUse(), 2);
    EXPECT_EQ(toasts.positionIndex, 2);
}

TEST_F(Toasts, ForceHiddenToastsAreFreeAgain)
{
    // More uses of the cell hint than the pool has items.
    for (int use = 0; use < 5; ++use) {
        ChooseCell();
        Frame();
        ASSERT_EQ(InUse(), 1) << "use " << use;
        EXPECT_EQ(toasts.Messages()[0]->AnchoredPosition(), Slot(0));
        toasts.ForceHideAllMessages();
        Frame();
        EXPECT_EQ(InUse(), 0);
    }
}

TEST_F(Toasts, AForceHideDuringASelfHidingToastGivesItsSlotBack)
{
    Repeated();
    Advance(0.5);
    // Half a second in, the toast's own hide sequence is still to come. The index must be 0 at
    // once, before another frame runs.
    toasts.ForceHideAllMessages();
    EXPECT_EQ(toasts.positionIndex, 0);
    Advance(3);
    EXPECT_EQ(toasts.positionIndex, 0); // the cancelled hide sequence does not count again
    Repeated();
    Advance(1.0);
    EXPECT_EQ(toasts.Messages()[0]->AnchoredPosition(), Slot(0));
}

TEST_F(Toasts, HideAllStartsEveryHideSequence)
{
    // This toast does not hide itself, so HideAllMessages has to start its sequence. The 2 s
    // stepped afterwards cover a stay of 0.5 s and the fade of 1 s.
    toasts.ShowMessage(kRepeated, -1, false, 0.5f, false, false);
    Advance(1);
    toasts.HideAllMessages();
    Advance(2);
    EXPECT_EQ(InUse(), 0);
    EXPECT_EQ(toasts.positionIndex, 0);
}

TEST_F(Toasts, LooksFinished)
{
    Repeated();
    toasts.ShowMessage("قندون پره!!", -1, true, 2, false, false);
    Advance(1.0);
    Screenshot("zolan_toasts");
    // The first slot's pill is dark brown with light text; the rest of the screen is empty.
    const Rect slot = toasts.Positions()[0]->ScreenRect();
    const Color pill = Pixel(static_cast<int>(slot.x + 30), static_cast<int>(slot.Center().y));
    EXPECT_GT(pill.r, 70);
    EXPECT_LT(pill.b, 80);
    EXPECT_EQ(Pixel(270, 900), kBackground);
}

} // namespace
