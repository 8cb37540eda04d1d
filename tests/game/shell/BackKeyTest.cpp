#include "tests/game/rewards/RewardSceneFixture.hpp"

#include "game/rewards/daily/DailyRewardManager.hpp"
#include "game/rewards/hint-generator/HintGenagatorManager.hpp"
#include "game/rewards/new-year/NewYearEventManager.hpp"
#include "game/rewards/spinner/Spiner.hpp"
#include "game/story/QuestsManager.hpp"
#include "game/ui/MessageBoxManager.hpp"

#include "engine/input/Input.hpp"
#include "engine/platform/Preferences.hpp"

#include <functional>

namespace {

class BackKeyPanels : public RewardSceneFixture {
protected:
    void Back()
    {
        engine::Input::QueueBack();
        Seconds(0.8);
    }
};

// The phone's back key closes the panel on top, each as its own close control would, and
// the house is the player's again.
TEST_F(BackKeyPanels, TheBackKeyClosesThePanelOnTop)
{
    engine::Preferences::SetInt("EventIndexIndex", 4); // at the first job: the house is the player's
    Launch("2026-03-21T10:00:00", 3);                  // a Nowruz day at level 3: the daily calendar opens
    ASSERT_TRUE(DailyRewardManager::Instance()->IsShown());
    Back();
    EXPECT_FALSE(DailyRewardManager::Instance()->IsShown());
    EXPECT_TRUE(GameManager::Instance()->canClickButtons);

    struct Case {
        const char* button;
        std::function<bool()> isOpen;
    };
    const Case cases[] = {
        {"QuestsButton", [] { return QuestsManager::Instance()->IsShown(); }},
        {"SpinerButton", [this] { return world->FindComponent<Borit::system::Spiner::Spiner>(true)->show; }},
        {"HintGenagatorButton", [] { return HintGenagatorManager::Instance()->IsShown(); }},
        {"NewYearEventButton", [] { return NewYearEventManager::Instance()->IsShown(); }},
        {"StorySoFarButton", [this] { return Shown("StorySoFarPanel"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Tap(c.button);
        ASSERT_TRUE(c.isOpen());
        Back();
        EXPECT_FALSE(c.isOpen());
        EXPECT_TRUE(GameManager::Instance()->canClickButtons);
        EXPECT_EQ(GameManager::Instance()->gameStatus, GameStatus::Idle) << "back never leaves for anywhere else";
    }
}

// A box over a panel goes first, then the panel under it.
TEST_F(BackKeyPanels, ABoxOverAPanelClosesFirst)
{
    FinishDailyCalendar();
    Launch("2026-03-10T10:00:00", 1);
    Tap("QuestsButton");
    ASSERT_TRUE(QuestsManager::Instance()->IsShown());
    Tap("DoQuestButton0"); // too dear: the box offers the puzzle
    ASSERT_TRUE(MessageBoxManager::Instance()->IsShown());
    Back();
    EXPECT_FALSE(MessageBoxManager::Instance()->IsShown());
    EXPECT_TRUE(QuestsManager::Instance()->IsShown());
    Back();
    EXPECT_FALSE(QuestsManager::Instance()->IsShown());
    EXPECT_TRUE(GameManager::Instance()->canClickButtons);
}

} // namespace
