/*
 * Builds the lucky wheel's panel and the story button that opens it, and fills in the pointers and
 * settings the Spiner and SpinerBtn components work with. The wheel is layered: a still rim
 * carries the turning Roter with its prize slots, and the lights and the hub lie above it.
 * BuildSpinerPanel comes first, because the Spiner it returns is handed to BuildSpinerButton. The
 * Spiner is only set up here; it starts when the button's Start calls Init.
 */
#include "game/rewards/spinner/SpinnerView.hpp"

#include "game/rewards/kit/RewardArt.hpp"
#include "game/rewards/kit/RewardContent.hpp"
#include "game/rewards/kit/RewardViewKit.hpp"
#include "game/rewards/spinner/Spiner.hpp"
#include "game/shell/GameManager.hpp"
#include "game/ui/MessageViewKit.hpp"
#include "game/ui/SceneValues.hpp"
#include "game/ui/UiKit.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorControllerLibrary.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextBox.hpp"

using namespace engine;
using namespace MessageViewKit;
using namespace RewardViewKit;
namespace Spin = Borit::system::Spiner;

namespace RewardViews {

Spin::Spiner& BuildSpinerPanel(SceneObject& canvas, const RewardContent::Spinner& content, const SceneValues& v,
                               const AnimatorControllerLibrary* animations)
{
    const PanelParts parts = ModalCard(canvas, "SpinerPanel", {960, 1400}, v.Text("/spinnerPanel/title"), animations);
    SceneObject& card = *parts.card;
    auto& spiner = parts.root->AddComponent<Spin::Spiner>();
    spiner.title_txt = &Label(card, "State", {0, 530}, {800, 80}, "", 48, kTitleInk);
    spiner.hide_btn = &CloseButton(card, "SpinerCloseButton", {-440, 660}, 120);

    // The other sizes follow from this one: at 760 the turning part is 690 across, which leaves 35
    // of rim visible all round.
    const float size = v.Number("/spinnerPanel/wheelSize", 760);
    auto& wheel = Element(card, "Wheel", {0, 40}, {size, size});
    auto& rim = wheel.AddComponent<Image>();
    rim.shape.radius = size / 2;
    rim.shape.top = v.Colour("/spinnerPanel/rimTop", {255, 224, 138, 255});
    rim.shape.bottom = v.Colour("/spinnerPanel/rimBottom", {217, 149, 42, 255});
    rim.shape.border = {255, 246, 222, 255};
    rim.shape.borderWidth = 8;
    rim.shape.shadowBlur = 24;
    rim.shape.shadowOffsetY = 12;
    rim.raycastTarget = false;

    auto& roter = Element(wheel, "Roter", {0, 0}, {size - 70, size - 70});
    spiner.roter = &roter;
    const std::size_t count = content.packages.size();
    // Every prize gets an equal slice whatever its chance: eight prizes make 45 degrees each. The
    // chance only affects the draw.
    const float slice = 360.0f / static_cast<float>(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto& prize = content.packages[i];
        // Prizes go round clockwise from the pointer.
        auto& slot = Element(roter, ("Slot" + std::to_string(i)).c_str(), {0, 0}, {size - 70, size - 70});
        // Spiner::Init negates this angle to find where the wheel must stop. Of eight prizes,
        // number 2 sits at -90 and so needs the wheel at 90.
        slot.GetTransform().localEulerAngles.z = -slice * static_cast<float>(i);
        auto& wedge = Fill(slot, "Wedge");
        // Turned back by half a slice so that the filled sector is centred on the slot's prize
        // instead of starting at it.
        wedge.GetTransform().localEulerAngles.z = slice / 2;
        auto& face = wedge.AddComponent<Image>();
        face.shape = Image::PlainShape();
        face.shape.radius = (size - 70) / 2;
        // The colours repeat after eight slices, so prize 8 has the colour of prize 0.
        face.color = v.Colour("/spinnerPanel/slices/" + std::to_string(i % 8), {255, 200, 120, 255});
        face.fillMethod = FillMethod::Radial;
        face.fillAmount = 1.0f / static_cast<float>(count);
        face.raycastTarget = false;

        auto& holder = Element(slot, "Prize", {0, size * 0.3f}, {150, 190});
        auto& shower = holder.AddComponent<Spin::ItemSpiner>();
        shower.icon_img = &UiKit::Picture(Element(holder, "Icon", {0, 22}, {110, 110}), IconOf(prize.currency));
        shower.txt_shower =
            &Label(holder, "Count", {0, -62}, {150, 60}, "", 46, v.Colour("/spinnerPanel/countColor", Color::White()));
        shower.txt_shower->style.shadowY = 3;
        shower.txt_shower->style.shadowColor = {90, 40, 10, 140};
        // Init pairs this list with packages by index, so both must grow once per pass and in the
        // same order.
        spiner.showers.push_back(&shower);

        Spin::package package;
        package.name = prize.name;
        package.reward = {prize.currency, static_cast<std::uint32_t>(prize.count)};
        package.Chance = prize.chance;
        spiner.packages.push_back(package);
    }

    // Attached to the wheel and not to Roter, so the lights stay in place while the prizes turn.
    auto& lights = Element(wheel, "Lights", {0, 0}, {size, size});
    for (int i = 0; i < 16; ++i) {
        auto& arm = Element(lights, "Arm", {0, 0}, {10, 10});
        // Sixteen arms of 22.5 degrees make the full circle. Each light sits out along its arm, so
        // turning the arm is enough to place it on the rim.
        arm.GetTransform().localEulerAngles.z = 22.5f * static_cast<float>(i);
        UiKit::Picture(Element(arm, "Light", {0, size / 2 - 18}, {34, 34}), RewardArt::kLight);
    }
    spiner.aniLigth = &lights.AddComponent<Animator>(AnimatorControllerLibrary::Find(animations, "RimLights"));
    UiKit::Picture(Element(wheel, "Hub", {0, 0}, {150, 150}), RewardArt::kHub);

    // The wheel's centre is at y = 40, so at size 760 its top edge is at 420 and the arrow's
    // centre at 410, overlapping the rim. Being on the card, it does not turn with the wheel.
    auto& arrow = Element(card, "Arrow", {0, 40 + size / 2 - 10}, {110, 146});
    UiKit::Picture(arrow, RewardArt::kPointer);
    spiner.aniArrow = &arrow.AddComponent<Animator>(AnimatorControllerLibrary::Find(animations, "Flick"));

    // The caption starts empty because Spiner::SetInformation writes it to suit the state.
    auto& spin = CandyButton(card, "SpinButton", {0, -570}, {560, 170}, kGreenTop, kGreenBottom, "");
    spiner.spin_btn = &spin;
    spiner.spinBtn_txt = Caption(spin);

    spiner.time = content.rollSeconds;
    // A curve name that is not recognised falls back to CubicOut.
    spiner.curveSpeed = Tween::EaseFromName(content.curve).value_or(Ease::CubicOut);
    spiner.timer.name = "SpinerTimer";
    // The timer's name and period must be set before Spiner::Init, which starts the timer.
    spiner.timer.period = content.period;
    // Our text boxes order right-to-left runs themselves, so the countdown is written as read.
    spiner.timer.ForceRtl = false;
    return spiner;
}

void BuildSpinerButton(SceneObject& storyCanvas, const SceneValues& v, Spin::Spiner& spiner, GameManager& game)
{
    const StoryButton parts = MakeStoryButton(storyCanvas, v, "SpinerButton", "spinnerPosition", RewardArt::kWheel, "");
    auto& button = parts.object->AddComponent<Spin::SpinerBtn>();
    button.timer_txt = parts.text;
    button.spiner_btn = parts.button;
    // The button keeps a plain pointer, so the panel must exist for as long as the button does.
    button.spiner = &spiner;
    button.badge = parts.badge;
    // The countdown runs in either half, so the flow counts it rather than the button.
    game.onFixedStep.push_back([&button] { button.UpdateTimer(); });
}

} // namespace RewardViews
