/*
 * Builds the daily and new-year calendars as cards of day items with a take button. In both, a
 * holder filling the canvas carries the manager, the card is built under that holder, and the
 * manager is given pointers to the animator, the items and the button. The buttons call back into
 * the manager through a captured reference. The new-year calendar also gets a close button, and an
 * entry button with a badge on the story canvas.
 */
#include "game/scenes/CalendarViews.hpp"

#include "game/rewards/daily/DailyRewardManager.hpp"
#include "game/rewards/kit/DailyRewardItem.hpp"
#include "game/rewards/kit/RewardArt.hpp"
#include "game/rewards/kit/RewardContent.hpp"
#include "game/rewards/kit/RewardViewKit.hpp"
#include "game/rewards/new-year/NewYearEventManager.hpp"
#include "game/ui/MessageViewKit.hpp"
#include "game/ui/SceneValues.hpp"
#include "game/ui/UiKit.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Button.hpp"

using namespace engine;
using namespace MessageViewKit;
using namespace RewardViewKit;

namespace RewardViews {

DailyRewardManager& BuildDailyPanel(SceneObject& canvas, const RewardContent::Daily& content, const SceneValues& v,
                                    const AnimatorControllerLibrary* animations)
{
    // The manager sits beside its panel, on an object that stays active, so it is found
    // while the panel is hidden.
    auto& holder = Fill(canvas, "DailyReward");
    const PanelParts parts = ModalCard(holder, "DailyRewardPanel", {960, 1300}, v.Text("/dailyPanel/title"), animations);
    Label(*parts.card, "Subtitle", {0, 500}, {840, 70}, v.Text("/dailyPanel/subtitle"), 40, kTitleInk);
    auto& manager = holder.AddComponent<DailyRewardManager>();
    manager.panel = parts.animator;

    // Three days a row, read from the right; a last day alone in its row spans it.
    const Vec2 cell{270, 300};
    const std::size_t count = content.days.size();
    for (std::size_t i = 0; i < count; ++i) {
        const int row = static_cast<int>(i / 3), column = static_cast<int>(i % 3);
        // With seven days the last has i = 6, so row 2 and column 0: it is alone, centred at y =
        // 300 - 630 + 40 = -290, and 870 wide, as wide as three 270 cells set 300 apart. Column 0
        // is at x = 300, the right end.
        const bool alone = i + 1 == count && column == 0;
        const Vec2 size = alone ? Vec2{870, 220} : cell;
        const Vec2 position{alone ? 0 : 300.0f - 300.0f * static_cast<float>(column),
                            alone ? 300.0f - 315.0f * static_cast<float>(row) + 40 : 300.0f - 320.0f * static_cast<float>(row)};
        // Items are added in day order, so a place in the manager's list is the day's place in the
        // content.
        manager._dailyRewardItems.push_back(
            &DayItem(*parts.card, content.days[i].id, content.days[i].rewards, position, size, v, animations));
    }
    auto& take = CandyButton(*parts.card, "DailyRewardTakeButton", {0, -555}, {560, 170}, kGreenTop, kGreenBottom,
                             v.Text("/dailyPanel/take"));
    take.AddListener([&manager] { manager.WithdrawButton(); });
    manager._withdrawButton = &take;
    return manager;
}

void BuildNewYear(SceneObject& canvas, SceneObject& storyCanvas, const RewardContent::NewYear& content,
                  const SceneValues& mainValues, const SceneValues& v, const AnimatorControllerLibrary* animations)
{
    auto& holder = Fill(canvas, "NewYearEvent");
    const PanelParts parts = ModalCard(holder, "NewYearEventPanel", {980, 1500}, v.Text("/newYearPanel/title"), animations);
    SceneObject& card = *parts.card;
    Label(card, "Subtitle", {0, 600}, {840, 70}, v.Text("/newYearPanel/subtitle"), 40, kTitleInk);
    auto& manager = holder.AddComponent<NewYearEventManager>();
    manager.design = content;
    manager.panel = parts.animator;
    CloseButton(card, "NewYearEventCloseButton", {-450, 720}, 120).AddListener([&manager] { manager.HideUI(); });

    // Four days a row, read from the right; a last day alone in its row spans it.
    const Vec2 cell{210, 250};
    const std::size_t count = content.days.size();
    for (std::size_t i = 0; i < count; ++i) {
        const int row = static_cast<int>(i / 4), column = static_cast<int>(i % 4);
        // With 13 days the last has i = 12, so row 3 and column 0: it is centred at y = 420 - 810
        // + 30 = -360 and 900 wide, like four 210 cells set 230 apart.
        const bool alone = i + 1 == count && column == 0;
        const Vec2 size = alone ? Vec2{900, 190} : cell;
        const Vec2 position{alone ? 0 : 345.0f - 230.0f * static_cast<float>(column),
                            alone ? 420.0f - 270.0f * static_cast<float>(row) + 30 : 420.0f - 270.0f * static_cast<float>(row)};
        // The id here is the day's index, while the daily calendar takes its ids from the content.
        DailyRewardItem& item = DayItem(card, static_cast<int>(i), content.days[i].rewards, position, size, v, animations);
        // The mark is centred 30 in from the lower right corner. Working it out from size puts it
        // in the corner of the wide last day too.
        auto& missed = Element(item.Object(), "NotReceived", {size.x / 2 - 30, -size.y / 2 + 30}, {80, 80});
        UiKit::Picture(missed, RewardArt::kMissed);
        item.notReceivedMark = &missed;
        manager._newYearEventItems.push_back(&item);
    }
    auto& take =
        CandyButton(card, "NewYearEventTakeButton", {0, -640}, {560, 160}, kGreenTop, kGreenBottom, v.Text("/newYearPanel/take"));
    take.AddListener([&manager] { manager.WithdrawButton(); });
    manager._withdrawButton = &take;

    const StoryButton entry = MakeStoryButton(storyCanvas, mainValues, "NewYearEventButton", "newYearPosition", RewardArt::kGift,
                                              mainValues.Text("/rewardButtons/newYearCaption"));
    entry.button->AddListener([&manager] { manager.ShowUI(); });
    // Starts hidden. The manager gets the object as entryButton, so showing it is left to the
    // manager.
    entry.object->SetActive(false);
    manager.entryButton = entry.object;
    manager.badge = entry.badge;
}

} // namespace RewardViews
