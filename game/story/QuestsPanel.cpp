/*
 * Builds the quest panel and the alert badge once and connects them to the QuestsManager. Build
 * lays out the card and hands the manager its panel, the parent for entries and a template that
 * makes them; MakeBadge hands it the badge and the end box's wording. Entries are not made here
 * but later, when ShowUI calls the template for a job that has no entry yet. The buttons and the
 * manager refer to each other, so both must live as long as the panel is in use.
 */
#include "game/story/QuestsPanel.hpp"

#include "game/story/QuestUiItem.hpp"
#include "game/story/QuestsManager.hpp"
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

#include <memory>

using namespace engine;
using namespace MessageViewKit;

namespace QuestsPanel {
namespace {

// The entries' authored look, read once: entries are made when the panel first needs them.
struct EntryStyle {
    // Held by value, so the template can make entries after Build has returned without going back
    // to the SceneValues.
    Vec2 size;
    Color top, bottom;
    float itemsStartPosition = 0, itemsDistance = 0;
    std::string doQuest;

    explicit EntryStyle(const SceneValues& v)
        : size(v.Vector("/questsPanel/entrySize", {860, 230})), top(v.Colour("/questsPanel/entryTop", {255, 244, 226, 255})),
          bottom(v.Colour("/questsPanel/entryBottom", {247, 221, 186, 255})),
          itemsStartPosition(v.Number("/questsPanel/itemsStartPosition", -40)),
          itemsDistance(v.Number("/questsPanel/itemsDistance", 30)), doQuest(v.Text("/questsPanel/doQuest"))
    {
    }
};

// One entry, right to left: the job's picture, its text above its price, the start button.
QuestUiItem& MakeEntry(SceneObject& parent, int index, const EntryStyle& style)
{
    // Positions are measured from the entry's centre. For 860 by 230 the picture is 190 wide and
    // spans x 220 to 410, the text is 340 wide and spans -140 to 200, and the button spans -410 to
    // -190. The 330 taken off the text width is the button's 220 plus the gaps of 20, 50, 20 and
    // 20.
    const Vec2 size = style.size;
    auto& object = Element(parent, ("QuestEntry" + std::to_string(index)).c_str(), {0, 0}, size);
    auto& plate = object.AddComponent<Image>();
    plate.shape.radius = 40;
    plate.shape.top = style.top;
    plate.shape.bottom = style.bottom;
    plate.shape.shadowBlur = 10;
    plate.shape.shadowOffsetY = 5;
    plate.raycastTarget = false;

    auto& item = object.AddComponent<QuestUiItem>();
    // The entry is created at the origin; these two values let the item work out its place in the
    // stack from its index.
    item._itemsStartPosition = style.itemsStartPosition;
    item._itemsDistance = style.itemsDistance;
    const float picture = size.y - 40;
    item._questImage = &UiKit::Picture(Element(object, "Picture", {size.x / 2 - picture / 2 - 20, 0}, {picture, picture}), "");
    const float textWidth = size.x - picture - 330;
    const float textX = size.x / 2 - picture - 40 - textWidth / 2;
    item._descriptionText = &Label(object, "Description", {textX, 38}, {textWidth, 90}, "", 44, kInk);
    auto& price = Element(object, "Price", {textX, -55}, {textWidth, 70});
    UiKit::Picture(Element(price, "Icon", {60, 0}, {70, 70}), SceneArt::kIconPrefix + std::string("Money"));
    // The count stands beside the Money icon: it is the price, although the field speaks of stars.
    item._countOfRequiredStarsText = &Label(price, "Count", {-40, 0}, {textWidth - 140, 70}, "", 46, kTitleInk);
    item._doQuestButton = &CandyButton(object, ("DoQuestButton" + std::to_string(index)).c_str(), {-size.x / 2 + 130, 0},
                                       {220, 130}, kGreenTop, kGreenBottom, style.doQuest);
    // Starts switched off; ShowUI calls Prepare on it right after it is made.
    object.SetActive(false);
    return item;
}

void MakeBadge(SceneObject& questsButton, const SceneValues& v, QuestsManager& quests)
{
    // The face's radius is half the size and the mark is 0.7 of it, cut to a whole number: a size
    // of 64 gives 32 and 44.
    const float size = v.Number("/questsButton/badgeSize", 64);
    auto& badge = UiKit::Element(questsButton.GetWorld(), "Alert", questsButton, {1, 1}, {-16, -16}, {size, size});
    UiKit::Face(badge, size / 2, kRedTop, kRedBottom);
    UiKit::Label(badge, "!", static_cast<int>(size * 0.7f), Color::White()).style.direction = TextDirection::LeftToRight;
    // Off until UpdateAlert finds an affordable job.
    badge.SetActive(false);
    quests.alertBadge = &badge;
    // Said warmly once the last job is done: the money still buys the looks not taken.
    if (const std::string title = v.Text("/questsPanel/endTitle"); !title.empty()) quests.endTitle = title;
    // An empty text leaves the manager's own wording in place, for each of the three separately.
    if (const std::string text = v.Text("/questsPanel/endText"); !text.empty()) quests.endText = text;
    if (const std::string button = v.Text("/questsPanel/endButton"); !button.empty()) quests.endButton = button;
}

} // namespace

void Build(SceneObject& canvas, SceneObject& questsButton, const SceneValues& v, const AnimatorControllerLibrary* animations,
           QuestsManager& quests)
{
    auto& root = Element(canvas, "QuestsPanel", {0, 0}, {0, 0});
    // The root is created with no size and then stretched, so that the veil and card have the
    // whole canvas to sit in.
    root.GetComponent<UiRect>()->Stretch();
    Veil(root, "Veil", {46, 24, 10, 150});
    const Vec2 cardSize = v.Vector("/questsPanel/size", {960, 1300});
    auto& card = Element(root, "Card", {0, -20}, cardSize);
    Card(card, 64);
    TitleRibbon(card, {0, cardSize.y / 2 - 20}, v.Text("/questsPanel/title"), 62);
    CloseButton(card, "QuestsCloseButton", {-cardSize.x / 2 + 40, cardSize.y / 2 - 40}, 120).AddListener([&quests] {
        quests.HideUI();
    });
    // On a card 960 by 1300 this area is 1100 high and lies 60 below the centre, which leaves 160
    // free at the top for the ribbon and the close button and 40 at the bottom.
    auto& entries = Element(card, "Entries", {0, -60}, {cardSize.x, cardSize.y - 200});
    quests.entriesParent = &entries;
    // Shared so that copies of the template go on with one count. ShowUI appends each new entry to
    // its list, so the number in an entry's name equals its index there.
    auto count = std::make_shared<int>(0);
    quests.entryTemplate = [count, style = EntryStyle(v)](SceneObject& parent) -> QuestUiItem& {
        return MakeEntry(parent, (*count)++, style);
    };
    quests.panel = &root.AddComponent<Animator>(AnimatorControllerLibrary::Find(animations, "Panel"));
    DeactivateWhenHidden(*quests.panel);
    root.SetActive(false);

    questsButton.AddComponent<Button>().AddListener([&quests] { quests.ShowUI(); });
    MakeBadge(questsButton, v, quests);
}

} // namespace QuestsPanel
