/*
 * Builds the scene objects of the reward panels, calendar days and story buttons, and hands back
 * the parts a caller has to wire. ModalCard makes the frame, DayItem fills it with one day at a
 * time, and MakeStoryButton makes the button outside it. No click listener is attached here. Day
 * sizes come from the caller and the rest of a day is derived from them, while colours, texts and
 * button places are read from SceneValues with a default beside each.
 */
#include "game/rewards/kit/RewardViewKit.hpp"

#include "game/rewards/kit/DailyRewardItem.hpp"
#include "game/rewards/kit/RewardArt.hpp"
#include "game/rewards/kit/RewardFlow.hpp"
#include "game/ui/MessageViewKit.hpp"
#include "game/ui/SceneArt.hpp"
#include "game/ui/SceneValues.hpp"
#include "game/ui/UiKit.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorControllerLibrary.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextBox.hpp"
#include "engine/ui/UiRect.hpp"

using namespace engine;
using namespace MessageViewKit;

namespace RewardViewKit {

namespace {
constexpr Vec2 kTop{0.5f, 1};
} // namespace

// The art is looked up by the currency's own name, so a new currency needs a picture under exactly
// that name.
std::string IconOf(SpecialData::CurrencyName currency)
{
    return SceneArt::kIconPrefix + std::string(SpecialData::Name(currency));
}

// A modal card over a veil that takes the pointer, hidden until its "IsShow" opens it.
PanelParts ModalCard(SceneObject& canvas, const char* name, Vec2 cardSize, const std::string& title,
                     const AnimatorControllerLibrary* animations)
{
    PanelParts parts;
    // Made with no size, then stretched over its parent, so that the veil covers the whole canvas
    // and not just the card.
    parts.root = &Element(canvas, name, {0, 0}, {0, 0});
    parts.root->GetComponent<UiRect>()->Stretch();
    Veil(*parts.root, "Veil", {46, 24, 10, 150});
    parts.card = &Element(*parts.root, "Card", {0, -20}, cardSize);
    Card(*parts.card, 64);
    // The ribbon sits 20 short of the card's top edge: a card 800 high puts it at y = 380.
    TitleRibbon(*parts.card, {0, cardSize.y / 2 - 20}, title, 62);
    parts.animator = &parts.root->AddComponent<Animator>(AnimatorControllerLibrary::Find(animations, "Panel"));
    DeactivateWhenHidden(*parts.animator);
    // Hidden last, once the card, the animator and its hiding hook are all in place.
    parts.root->SetActive(false);
    return parts;
}

SceneObject& Fill(SceneObject& parent, const char* name)
{
    return UiKit::Stretched(parent.GetWorld(), name, parent);
}

Image& Plate(SceneObject& object, float radius, Color top, Color bottom)
{
    auto& face = object.AddComponent<Image>();
    face.shape.radius = radius;
    face.shape.top = top;
    face.shape.bottom = bottom;
    face.shape.shadowBlur = 10;
    face.shape.shadowOffsetY = 5;
    face.raycastTarget = false;
    return face;
}

// One day: its glow, plate, name, gifts and marks.
DailyRewardItem& DayItem(SceneObject& card, int id, const RewardList& rewards, Vec2 position, Vec2 size, const SceneValues& v,
                         const AnimatorControllerLibrary* animations)
{
    // Ids count from 0 but names and captions from 1, so id 0 becomes "Day1".
    auto& object = Element(card, ("Day" + std::to_string(id + 1)).c_str(), position, size);
    auto& item = object.AddComponent<DailyRewardItem>();
    item._id = id;
    // A first key only: NewYearEventManager::Prepare, for one, replaces it with a key that holds
    // the year.
    item.keyName = std::to_string(id);
    item._rewardList = rewards;

    auto& glow = Element(object, "Shine", {0, 0}, size + Vec2{60, 60});
    // The glow reaches 30 past the plate on each side and gives up its own proportions to follow
    // the day's shape.
    UiKit::Picture(glow, SceneArt::kGlow).preserveAspect = false;
    item.itemController = &glow.AddComponent<Animator>(AnimatorControllerLibrary::Find(animations, "Shine"));

    auto& plate = Fill(object, "Plate");
    Plate(plate, 40, v.Colour("/dailyPanel/plateTop", {255, 241, 220, 255}),
          v.Colour("/dailyPanel/plateBottom", {246, 217, 180, 255}));
    Label(object, "Name", {0, size.y / 2 - 42}, {size.x - 30, 60},
          RewardFlow::Formatted(v.Text("/dailyPanel/dayFormat", "{0}"), id + 1), 40, kTitleInk);

    // A wide day shows each gift's amount beside its icon, a narrow one under it.
    const bool wide = size.x > 2 * size.y;
    // Each gift gets an equal share of the width. An empty list makes this infinite, which does no
    // harm as the loop then has nothing to place.
    const float step = size.x / static_cast<float>(rewards.size());
    // A 300 x 260 day with two gifts is narrow: step is 150 and the icon min(120, 110) = 110, the
    // 150 taken off the height leaving room for the name and the amount. A 900 x 260 day is wide,
    // with icons of 170.
    const float iconSize = wide ? size.y - 90 : std::min(step - 30, size.y - 150);
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        // With a width of 300 and two gifts, the first lands at x = 75 and the second at x = -75.
        const float x = size.x / 2 - step * (static_cast<float>(i) + 0.5f); // the first gift at the right
        const Vec2 icon = wide ? Vec2{x + iconSize * 0.45f, -18} : Vec2{x, 5};
        const Vec2 amount = wide ? Vec2{x - iconSize * 0.6f, -18} : Vec2{x, -size.y / 2 + 38};
        UiKit::Picture(Element(object, "Icon", icon, {iconSize, iconSize}), IconOf(rewards[i].currencyName));
        Label(object, "Amount", amount, {wide ? iconSize * 1.2f : step - 20, 56}, std::to_string(rewards[i].rewardAmount), 44,
              kInk);
    }

    auto& fade = Fill(object, "Fade");
    // Same radius as the plate, so the corners match; the blur is cleared because a second shadow
    // would show through this half-clear layer.
    Plate(fade, 40, {255, 250, 240, 150}, {255, 250, 240, 150}).shape.shadowBlur = 0;
    item.fadeMark = &fade;
    // The mark's centre is 34 inside the lower right corner and half its size is 46, so it hangs
    // 12 over both edges.
    auto& received = Element(object, "Received", {size.x / 2 - 34, -size.y / 2 + 34}, {92, 92});
    UiKit::Picture(received, RewardArt::kCheck);
    item.receivedMark = &received;
    return item;
}

// A round button of the story half's reward column, with an icon, a line of text under it
// and a badge; its place is "<place>" among the main scene's "rewardButtons".
StoryButton MakeStoryButton(SceneObject& storyCanvas, const SceneValues& v, const char* name, const std::string& place,
                            const char* icon, const std::string& caption)
{
    World& world = storyCanvas.GetWorld();
    const Vec2 size = v.Vector("/rewardButtons/size", {180, 180});
    StoryButton out;
    // Places are offsets from the top centre of the canvas, so a negative y goes down: the default
    // is 435 to the left and 320 below the top.
    out.object = &UiKit::Element(world, name, storyCanvas, kTop, v.Vector("/rewardButtons/" + place, {-435, -320}), size);
    UiKit::Face(*out.object, v.Number("/rewardButtons/radius", 56), v.Colour("/rewardButtons/top", {181, 124, 242, 255}),
                v.Colour("/rewardButtons/bottom", {116, 69, 201, 255}));
    // The icon takes 62% of the button and is raised by 20 to clear the caption at the bottom
    // edge.
    UiKit::Picture(UiKit::Element(world, "Icon", *out.object, {0.5f, 0.5f}, {0, 20}, size * 0.62f), icon);
    auto& text = UiKit::Element(world, "Text", *out.object, {0.5f, 0}, {0, 28}, {size.x - 16, 50});
    out.text = &UiKit::Label(text, caption, static_cast<int>(v.Number("/rewardButtons/textSize", 34)), Color::White());
    out.button = &out.object->AddComponent<Button>();
    out.badge = &UiKit::Element(world, "Badge", *out.object, {1, 1}, {-14, -14}, {56, 56});
    // A radius of half the 56 side makes the badge a circle.
    UiKit::Face(*out.badge, 28, kRedTop, kRedBottom);
    UiKit::Label(*out.badge, "!", 40, Color::White()).style.direction = TextDirection::LeftToRight;
    // The badge starts hidden; the button's owner decides when there is something to announce.
    out.badge->SetActive(false);
    return out;
}

} // namespace RewardViewKit
