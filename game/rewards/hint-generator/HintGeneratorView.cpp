/*
 * Builds the generator's modal card on one canvas and its entry button on the story canvas, and
 * ties both to a single HintGenagatorManager placed on the card's full-size holder. Limits and
 * currency come from content, captions from the scene values. As each text, bar, button and badge
 * is made, its pointer is handed to the manager, while the button listeners do nothing but call
 * back into it. The widgets therefore keep no state of their own.
 */
#include "game/rewards/hint-generator/HintGeneratorView.hpp"

#include "game/rewards/hint-generator/HintGenagatorManager.hpp"
#include "game/rewards/kit/RewardArt.hpp"
#include "game/rewards/kit/RewardContent.hpp"
#include "game/rewards/kit/RewardFlow.hpp"
#include "game/rewards/kit/RewardViewKit.hpp"
#include "game/ui/MessageViewKit.hpp"
#include "game/ui/SceneValues.hpp"
#include "game/ui/UiKit.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextBox.hpp"
#include "engine/ui/UiRect.hpp"

using namespace engine;
using namespace MessageViewKit;
using namespace RewardViewKit;

namespace RewardViews {

void BuildHintGenerator(SceneObject& canvas, SceneObject& storyCanvas, const RewardContent::HintGenerator& content,
                        const SceneValues& mainValues, const SceneValues& v, const AnimatorControllerLibrary* animations)
{
    // The machine keeps counting while a puzzle hides the story: it sits beside its panel.
    auto& holder = Fill(canvas, "HintGenagator");
    const PanelParts parts = ModalCard(holder, "HintGenagatorPanel", {900, 1060}, v.Text("/generatorPanel/title"), animations);
    SceneObject& card = *parts.card;
    auto& manager = holder.AddComponent<HintGenagatorManager>();
    manager.panel = parts.animator;
    manager._maximumCount = content.maximumCount;
    manager._requiredTimeToGenerate = content.requiredTimeToGenerate;
    manager._currencyName = content.currencyName;
    CloseButton(card, "HintGenagatorCloseButton", {-410, 490}, 120).AddListener([&manager] { manager.HideUI(); });

    UiKit::Picture(Element(card, "Machine", {0, 280}, {260, 260}), RewardArt::kMachine);
    manager.descriptionText = &Label(card, "Description", {0, 90}, {780, 80},
                                     RewardFlow::Formatted(v.Text("/generatorPanel/description"), content.maximumCount), 42, kInk)
                                   .Object();
    // This notice and the timer row below sit at almost the same height (40 and 10), so they share
    // one place on the card. Each is handed over as a whole object that can be switched on or off.
    manager.fullCapacityText = &Label(card, "Full", {0, 40}, {780, 120}, v.Text("/generatorPanel/full"), 48, kTitleInk).Object();
    // Caption and digits share this parent, so timerTextObject covers the two together while
    // _timerText reaches the digits alone.
    auto& timer = Element(card, "Timer", {0, 10}, {600, 70});
    Label(timer, "Label", {110, 0}, {360, 70}, v.Text("/generatorPanel/next"), 40, kInk);
    manager._timerText = &Label(timer, "Time", {-160, 0}, {260, 70}, "", 46, kTitleInk);
    manager.timerTextObject = &timer;

    auto& bar = Element(card, "Bar", {0, -120}, {700, 90});
    Plate(bar, 45, {233, 211, 184, 255}, {233, 211, 184, 255}).shape.shadowBlur = 0;
    auto& fillObject = Fill(bar, "Fill");
    fillObject.GetComponent<UiRect>()->Stretch(8, 8, 8, 8);
    auto& fill = fillObject.AddComponent<Image>();
    // The fill is inset by 8 on each side of a plate with radius 45, so 45 - 8 = 37 keeps the two
    // rounded ends parallel.
    fill.shape.radius = 37;
    fill.shape.top = {255, 226, 120, 255};
    fill.shape.bottom = {245, 180, 37, 255};
    fill.shape.gloss = true;
    fill.fillFromEnd = true; // right to left, as the player reads
    fill.raycastTarget = false;
    manager._progressBarImage = &fill;
    // The count reads from right to left: current at x 70, the word between at 0, maximum at -70.
    // Swapping the signs would turn the sentence around.
    manager._currentCountText = &Label(bar, "Current", {70, 2}, {120, 80}, "0", 50, kInk);
    Label(bar, "Of", {0, 2}, {90, 80}, v.Text("/generatorPanel/of"), 44, kInk);
    manager._maximumCountText = &Label(bar, "Maximum", {-70, 2}, {120, 80}, "", 50, kInk);
    UiKit::Picture(Element(bar, "Icon", {370, 0}, {120, 120}), IconOf(content.currencyName));

    auto& collect = CandyButton(card, "HintGenagatorCollectButton", {0, -350}, {560, 170}, kGreenTop, kGreenBottom,
                                v.Text("/generatorPanel/collect"));
    collect.AddListener([&manager] { manager.ResiveHintButton(); });
    manager._resiveHintButton = &collect;
    manager._resiveHintButtonImage = collect.Object().GetComponent<Image>();

    const StoryButton entry = MakeStoryButton(storyCanvas, mainValues, "HintGenagatorButton", "generatorPosition",
                                              RewardArt::kMachine, mainValues.Text("/rewardButtons/generatorCaption"));
    // This button hangs on another canvas than the manager it captures by reference, so the holder
    // must live as long as the button can be pressed.
    entry.button->AddListener([&manager] { manager.ShowUI(); });
    manager.badge = entry.badge;
}

} // namespace RewardViews
