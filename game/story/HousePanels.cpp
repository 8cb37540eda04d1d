/*
 * Builds the repair panel and the look-choosing panel and hands pointers to their parts to the two
 * managers, which work them from then on. Both panels start from BottomSheet, which makes an
 * active holder with a hidden root inside; the manager goes on the holder and gets the root's
 * animator. Sizes, texts and prices come from SceneValues. Positions inside a card count from its
 * centre, with y upward.
 */
#include "game/story/HousePanels.hpp"

#include "game/story/RepairItemUIManager.hpp"
#include "game/story/SelectItemSpriteUIManager.hpp"
#include "game/ui/MessageViewKit.hpp"
#include "game/ui/SceneArt.hpp"
#include "game/ui/SceneValues.hpp"
#include "game/ui/UiKit.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorControllerLibrary.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextBox.hpp"
#include "engine/ui/UiRect.hpp"

using namespace engine;
using namespace MessageViewKit;

namespace HousePanels {
namespace {

constexpr const char* kAdvertIcon = "AdvertIcon";
constexpr Color kOrangeTop{255, 196, 92, 255};
constexpr Color kOrangeBottom{236, 132, 40, 255};
const std::string kCoinIcon = SceneArt::kIconPrefix + std::string("Coin");
const std::string kMoneyIcon = SceneArt::kIconPrefix + std::string("Money");

struct Sheet {
    SceneObject* holder = nullptr; // stays active: the manager lives here
    SceneObject* card = nullptr;
    Animator* animator = nullptr;
};

// A card low on the screen over a light veil that keeps taps off the house.
Sheet BottomSheet(SceneObject& canvas, const char* name, Vec2 size, const std::string& title,
                  const AnimatorControllerLibrary* animations)
{
    Sheet sheet;
    // Two layers are needed: the root is switched off while the panel is hidden, and a manager
    // placed on it would be switched off too.
    sheet.holder = &UiKit::Stretched(canvas.GetWorld(), (std::string(name) + "Holder").c_str(), canvas);
    auto& root = UiKit::Stretched(canvas.GetWorld(), name, *sheet.holder);
    Veil(root, "Veil", {46, 24, 10, 40});
    // Anchored to the middle of the bottom edge. A card 440 high has its centre at 260, which
    // leaves 40 units free under it.
    sheet.card = &UiKit::Element(canvas.GetWorld(), "Card", root, {0.5f, 0}, {0, size.y / 2 + 40}, size);
    Card(*sheet.card, 64);
    TitleRibbon(*sheet.card, {0, size.y / 2 - 10}, title, 56);
    sheet.animator = &root.AddComponent<Animator>(AnimatorControllerLibrary::Find(animations, "Panel"));
    DeactivateWhenHidden(*sheet.animator);
    // Hidden last, once the card and the animator are in place; the panel stays so until it is
    // opened.
    root.SetActive(false);
    return sheet;
}

// A coin (or money) icon beside a price, filling the object.
TextBox& CoinPrice(SceneObject& parent, const char* name, Vec2 position, Vec2 size, Color ink,
                   const std::string& icon = kCoinIcon)
{
    // The icon is a square as high as the object at its right end, and the price takes the rest.
    // At 150 by 64 the icon spans 11 to 75 and the text -75 to 11, in size 44 (64 * 0.7, cut to a
    // whole number).
    auto& object = Element(parent, name, position, size);
    UiKit::Picture(Element(object, "Icon", {size.x / 2 - size.y / 2, 0}, {size.y, size.y}), icon);
    // The price starts empty, and the caller fills it. The returned text's parent is the object
    // holding the icon as well, so hiding that parent hides both.
    return Label(object, "Price", {-size.y / 2, 0}, {size.x - size.y, size.y}, "", static_cast<int>(size.y * 0.7f), ink);
}

void BuildRepairPanel(SceneObject& canvas, const SceneValues& v, const AnimatorControllerLibrary* animations)
{
    const Vec2 size = v.Vector("/repairPanel/size", {1000, 440});
    const Sheet sheet = BottomSheet(canvas, "RepairPanel", size, v.Text("/repairPanel/title"), animations);
    Label(*sheet.card, "Text", {0, 40}, {size.x - 120, 100}, v.Text("/repairPanel/text"), 46, kInk);
    auto& manager = sheet.holder->AddComponent<RepairItemUIManager>();
    manager.panel = sheet.animator;
    // The offset is fixed while the card's size comes from the values. The button reaches down to
    // -185, so a card less than 370 high would let it stick out at the bottom.
    manager._confirmRepairButton = &CandyButton(*sheet.card, "RepairConfirmButton", {0, -110}, {520, 150}, kGreenTop,
                                                kGreenBottom, v.Text("/repairPanel/confirm"));
}

void BuildLookPanel(SceneObject& canvas, const SceneValues& v, const AnimatorControllerLibrary* animations)
{
    const Vec2 size = v.Vector("/lookPanel/size", {1000, 660});
    const Sheet sheet = BottomSheet(canvas, "LookPanel", size, v.Text("/lookPanel/title"), animations);
    SceneObject& card = *sheet.card;
    auto& manager = sheet.holder->AddComponent<SelectItemSpriteUIManager>();
    manager.panel = sheet.animator;
    // The prices are set before the loop below because the tags copy them as text; changing a
    // field later does not change its tag.
    manager._requiredAdvertiseCoin = static_cast<int>(v.Number("/lookPanel/requiredAdvertiseCoin", 75));
    manager._requiredCoin = static_cast<int>(v.Number("/lookPanel/requiredCoin", 150));
    manager._requiredMoney = static_cast<int>(v.Number("/lookPanel/requiredMoney", 1400));
    manager.notEnoughCoinsText = v.Text("/lookPanel/notEnoughCoins");
    manager.notEnoughMoneyText = v.Text("/lookPanel/notEnoughMoney");
    manager._cancelButton = &CloseButton(card, "LookCancelButton", {-size.x / 2 + 40, size.y / 2 - 40}, 110);

    // Look 1 at the right, as Persian reads.
    const float button = v.Number("/lookPanel/lookSize", 270);
    for (int look = 1; look <= 3; ++look) {
        // With a button of 270 the three looks stand at 310, 0 and -310.
        const float x = (2 - look) * (button + 40);
        auto& object = Element(card, ("LookButton" + std::to_string(look)).c_str(), {x, 75}, {button, button});
        auto& face = object.AddComponent<Image>();
        face.shape.radius = 40;
        face.shape.top = {255, 255, 255, 255};
        face.shape.bottom = {246, 226, 198, 255};
        face.shape.border = {232, 176, 118, 255};
        face.shape.borderWidth = 4;
        face.shape.shadowBlur = 10;
        face.shape.shadowOffsetY = 5;
        SelectItemSpriteButton entry;
        entry._button = &object.AddComponent<Button>();
        // At 270 the picture ends at -55 and the tag under it begins at -59, so the two just clear
        // each other. Changing one of these offsets means checking the other.
        entry._image = &UiKit::Picture(Element(object, "Picture", {0, 25}, {button - 60, button - 110}), "");
        // Looks count from 1, while the list counts from 0: look 1 is entry 0.
        entry._index = look;
        manager._selectItemSpriteButtons.push_back(entry);
        const Vec2 tag{button - 40, 64};
        const Vec2 at{0, -button / 2 + 44};
        if (look == 1) Label(object, "Free", at, tag, v.Text("/lookPanel/free"), 42, kGreenBottom);
        if (look == 2) {
            // The advert mark and the coin price lie on the same spot, as look 2 can be had either
            // way; they are separate objects so that one can be shown without the other.
            manager._itemAdvertiseView = &Element(object, "Advert", at, tag);
            UiKit::Picture(*manager._itemAdvertiseView, kAdvertIcon);
            manager._itemCoinView = &Element(object, "Coins", at, tag);
            CoinPrice(*manager._itemCoinView, "Tag", {0, 0}, {150, tag.y}, kTitleInk).text =
                std::to_string(manager._requiredAdvertiseCoin);
        }
        if (look == 3) {
            TextBox& price = CoinPrice(object, "Coins", at, {150, tag.y}, kTitleInk);
            price.text = std::to_string(manager._requiredCoin);
            manager._itemCoinView3 = price.Object().Parent();
        }
        // After the story's last job a look not taken before is bought with money.
        if (look >= 2) {
            TextBox& price = CoinPrice(object, "Money", at, {200, tag.y}, kTitleInk, kMoneyIcon);
            price.text = std::to_string(manager._requiredMoney);
            // Filled in look order: entry 0 belongs to look 2 and entry 1 to look 3. They overlap
            // the coin tags and therefore start hidden.
            manager._itemMoneyViews.push_back(price.Object().Parent());
            price.Object().Parent()->SetActive(false);
        }
    }

    const Vec2 confirm{560, 150};
    // The four action buttons below share this place and size, so they cover one another unless
    // the manager shows one at a time.
    const Vec2 row{0, -size.y / 2 + 110};
    manager._confirmButton =
        &CandyButton(card, "LookConfirmButton", row, confirm, kGreenTop, kGreenBottom, v.Text("/lookPanel/confirm"));
    manager._advertiseButton = &CandyButton(card, "LookAdvertiseButton", row, confirm, kBlueTop, kBlueBottom, "");
    SceneObject& advertise = manager._advertiseButton->Object();
    // This button has no caption of its own: its face is either this advert view or the coin view
    // below, laid over the same spot.
    manager._buttonAdvertiseView = &Element(advertise, "Advert", {0, 4}, confirm - Vec2{60, 40});
    // The icon spans 140 to 240 and the text -220 to 140, so they meet without overlapping.
    UiKit::Picture(Element(*manager._buttonAdvertiseView, "Icon", {confirm.x / 2 - 90, 0}, {100, 80}), kAdvertIcon);
    Label(*manager._buttonAdvertiseView, "Text", {-40, 0}, {confirm.x - 200, 90}, v.Text("/lookPanel/watchAdvert"), 52,
          Color::White());
    manager._buttonCoinView = &Element(advertise, "Coins", {0, 4}, {240, 80});
    manager._advertiseCoinText = &CoinPrice(*manager._buttonCoinView, "Tag", {0, 0}, {240, 80}, Color::White());
    manager._coinConfirmButton = &CandyButton(card, "LookCoinButton", row, confirm, kOrangeTop, kOrangeBottom, "");
    manager._coinText = &CoinPrice(manager._coinConfirmButton->Object(), "Tag", {0, 4}, {240, 80}, Color::White());
    manager._moneyConfirmButton = &CandyButton(card, "LookMoneyButton", row, confirm, kGreenTop, kGreenBottom, "");
    manager._moneyText = &CoinPrice(manager._moneyConfirmButton->Object(), "Tag", {0, 4}, {300, 80}, Color::White(), kMoneyIcon);
    // Called last, when the buttons and views it may need have been assigned.
    manager.ShowConfirmButton();
}

} // namespace

// Meant to run once for a canvas, as a second call would add another pair of panels with their
// managers.
void Build(SceneObject& canvas, const SceneValues& values, const AnimatorControllerLibrary* animations)
{
    BuildRepairPanel(canvas, values, animations);
    BuildLookPanel(canvas, values, animations);
}

} // namespace HousePanels
