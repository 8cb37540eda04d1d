/*
 * Builds the rating prompt from a card, five stars, a text and two buttons, then ties it to a Rate
 * component on the holder. The builder only wires things up: game.showRate becomes the way in, and
 * the component reads and sets the game's click lock through the two functions it is handed. Those
 * functions keep a reference to the GameManager, which must therefore outlive the component.
 */
#include "game/rewards/rating/RatePanelView.hpp"

#include "game/rewards/kit/RewardArt.hpp"
#include "game/rewards/kit/RewardContent.hpp"
#include "game/rewards/kit/RewardViewKit.hpp"
#include "game/rewards/rating/Rate.hpp"
#include "game/shell/GameManager.hpp"
#include "game/ui/MessageViewKit.hpp"
#include "game/ui/SceneValues.hpp"
#include "game/ui/UiKit.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/settings/Settings.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextBox.hpp"

using namespace engine;
using namespace MessageViewKit;
using namespace RewardViewKit;

namespace RewardViews {

void BuildRatePanel(SceneObject& canvas, const RewardContent::Rating& content, const SceneValues& v,
                    const AnimatorControllerLibrary* animations, GameManager& game)
{
    // The prompt waits a second before it opens: its routine lives on an object that stays active.
    auto& holder = Fill(canvas, "Rate");
    const PanelParts parts = ModalCard(holder, "RatePanel", {900, 860}, v.Text("/ratePanel/title"), animations);
    // Steps of 120 from -240 put the stars at x = -240, -120, 0, 120 and 240, so the row is
    // centred on the card.
    for (int i = 0; i < 5; ++i)
        UiKit::Picture(Element(*parts.card, "Star", {-240.0f + 120.0f * static_cast<float>(i), 230}, {110, 110}),
                       RewardArt::kStar);
    auto& text = Label(*parts.card, "Text", {0, 40}, {780, 220}, v.Text("/ratePanel/text"), 46, kInk);
    text.style.lineSpacing = 1.2f;
    auto& accept =
        CandyButton(*parts.card, "RateAcceptButton", {0, -170}, {560, 160}, kGreenTop, kGreenBottom, v.Text("/ratePanel/accept"));
    auto& cancel =
        CandyButton(*parts.card, "RateCancelButton", {0, -330}, {420, 120}, kBlueTop, kBlueBottom, v.Text("/ratePanel/cancel"));

    auto& rate = holder.AddComponent<Borit::Controller::Rate::Rate>();
    rate.accept_btn = &accept;
    rate.cancle_btn = &cancel;
    rate.panel = parts.animator;
    rate.countShow = content.countShow;
    rate.storePage = Settings::Current().GetString("store_web_page");
    rate.setCanClickButtons = [&game](bool allowed) { game.canClickButtons = allowed; };
    rate.canClickButtons = [&game] { return game.canClickButtons; };
    // The lambda keeps a reference to the component, so it must not be called once the holder is
    // destroyed.
    game.showRate = [&rate](int levelNumber) { rate.Show(levelNumber, nullptr); };
}

} // namespace RewardViews
