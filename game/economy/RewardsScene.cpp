#include "game/economy/RewardsScene.hpp"

#include "game/economy/RewardFlow.hpp"

#include "game/economy/DailyRewardItem.hpp"
#include "game/economy/DailyRewardManager.hpp"
#include "game/economy/HintGenagatorManager.hpp"
#include "game/economy/NewYearEventManager.hpp"
#include "game/economy/RewardArt.hpp"
#include "game/economy/RewardContent.hpp"
#include "game/economy/Spiner.hpp"
#include "game/economy/StoreManager.hpp"
#include "game/scenes/SceneArt.hpp"
#include "game/scenes/SceneValues.hpp"
#include "game/scenes/UiKit.hpp"
#include "game/services/DesktopNotifications.hpp"
#include "game/services/MessageViewKit.hpp"
#include "game/services/NotificationManager.hpp"
#include "game/services/Rate.hpp"
#include "game/shell/GameManager.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorControllerLibrary.hpp"
#include "engine/core/Log.hpp"
#include "engine/draw/Graphics.hpp"
#include "engine/draw/SpriteDrawer.hpp"
#include "engine/platform/App.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/settings/Settings.hpp"
#include "engine/touch/BoxArea.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextBox.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiRect.hpp"

#include <memory>

using RewardFlow::Formatted;

using namespace engine;
using namespace MessageViewKit;
namespace Spin = Borit::system::Spiner;

namespace {

// Above the story's buttons, below the header: the counters stay in sight for the flights.
constexpr int kRewardsCanvas = 5;
constexpr Vec2 kTop{0.5f, 1};

std::string IconOf(SpecialData::CurrencyName currency) { return SceneArt::kIconPrefix + std::string(SpecialData::Name(currency)); }

struct PanelParts {
    SceneObject* root = nullptr;
    SceneObject* card = nullptr;
    Animator* animator = nullptr;
};

// A modal card over a veil that takes the pointer, hidden until its "IsShow" opens it.
PanelParts ModalCard(SceneObject& canvas, const char* name, Vec2 cardSize, const std::string& title,
                     const AnimatorControllerLibrary* animations)
{
    PanelParts parts;
    parts.root = &Element(canvas, name, {0, 0}, {0, 0});
    parts.root->GetComponent<UiRect>()->Stretch();
    Veil(*parts.root, "Veil", {46, 24, 10, 150});
    parts.card = &Element(*parts.root, "Card", {0, -20}, cardSize);
    Card(*parts.card, 64);
    TitleRibbon(*parts.card, {0, cardSize.y / 2 - 20}, title, 62);
    parts.animator = &parts.root->AddComponent<Animator>(AnimatorControllerLibrary::Find(animations, "Panel"));
    DeactivateWhenHidden(*parts.animator);
    parts.root->SetActive(false);
    return parts;
}

SceneObject& Fill(SceneObject& parent, const char* name) { return UiKit::Stretched(parent.GetWorld(), name, parent); }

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

// --- The daily calendar ------------------------------------------------------------------

// One day: its glow, plate, name, gifts and marks.
DailyRewardItem& DayItem(SceneObject& card, int id, const RewardList& rewards, Vec2 position, Vec2 size, const SceneValues& v,
                         const AnimatorControllerLibrary* animations)
{
    auto& object = Element(card, ("Day" + std::to_string(id + 1)).c_str(), position, size);
    auto& item = object.AddComponent<DailyRewardItem>();
    item._id = id;
    item.keyName = std::to_string(id);
    item._rewardList = rewards;

    auto& glow = Element(object, "Shine", {0, 0}, size + Vec2{60, 60});
    UiKit::Picture(glow, SceneArt::kGlow).preserveAspect = false;
    item.itemController = &glow.AddComponent<Animator>(AnimatorControllerLibrary::Find(animations, "Shine"));

    auto& plate = Fill(object, "Plate");
    Plate(plate, 40, v.Colour("/dailyPanel/plateTop", {255, 241, 220, 255}), v.Colour("/dailyPanel/plateBottom", {246, 217, 180, 255}));
    Label(object, "Name", {0, size.y / 2 - 42}, {size.x - 30, 60}, Formatted(v.Text("/dailyPanel/dayFormat", "{0}"), id + 1), 40, kTitleInk);

    // A wide day shows each gift's amount beside its icon, a narrow one under it.
    const bool wide = size.x > 2 * size.y;
    const float step = size.x / static_cast<float>(rewards.size());
    const float iconSize = wide ? size.y - 90 : std::min(step - 30, size.y - 150);
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        const float x = size.x / 2 - step * (static_cast<float>(i) + 0.5f);  // the first gift at the right
        const Vec2 icon = wide ? Vec2{x + iconSize * 0.45f, -18} : Vec2{x, 5};
        const Vec2 amount = wide ? Vec2{x - iconSize * 0.6f, -18} : Vec2{x, -size.y / 2 + 38};
        UiKit::Picture(Element(object, "Icon", icon, {iconSize, iconSize}), IconOf(rewards[i].currencyName));
        Label(object, "Amount", amount, {wide ? iconSize * 1.2f : step - 20, 56}, std::to_string(rewards[i].rewardAmount), 44, kInk);
    }

    auto& fade = Fill(object, "Fade");
    Plate(fade, 40, {255, 250, 240, 150}, {255, 250, 240, 150}).shape.shadowBlur = 0;
    item.fadeMark = &fade;
    auto& received = Element(object, "Received", {size.x / 2 - 34, -size.y / 2 + 34}, {92, 92});
    UiKit::Picture(received, RewardArt::kCheck);
    item.receivedMark = &received;
    return item;
}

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
        const bool alone = i + 1 == count && column == 0;
        const Vec2 size = alone ? Vec2{870, 220} : cell;
        const Vec2 position{alone ? 0 : 300.0f - 300.0f * static_cast<float>(column),
                            alone ? 300.0f - 315.0f * static_cast<float>(row) + 40 : 300.0f - 320.0f * static_cast<float>(row)};
        manager._dailyRewardItems.push_back(&DayItem(*parts.card, content.days[i].id, content.days[i].rewards, position, size, v, animations));
    }
    auto& take = CandyButton(*parts.card, "DailyRewardTakeButton", {0, -555}, {560, 170}, kGreenTop, kGreenBottom,
                             v.Text("/dailyPanel/take"));
    take.AddListener([&manager] { manager.WithdrawButton(); });
    manager._withdrawButton = &take;
    return manager;
}

// --- The lucky spinner -------------------------------------------------------------------

Spin::Spiner& BuildSpinerPanel(SceneObject& canvas, const RewardContent::Spinner& content, const SceneValues& v,
                               const AnimatorControllerLibrary* animations)
{
    const PanelParts parts = ModalCard(canvas, "SpinerPanel", {960, 1400}, v.Text("/spinnerPanel/title"), animations);
    SceneObject& card = *parts.card;
    auto& spiner = parts.root->AddComponent<Spin::Spiner>();
    spiner.title_txt = &Label(card, "State", {0, 530}, {800, 80}, "", 48, kTitleInk);
    spiner.hide_btn = &CloseButton(card, "SpinerCloseButton", {-440, 660}, 120);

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
    const float slice = 360.0f / static_cast<float>(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto& prize = content.packages[i];
        // Prizes go round clockwise from the pointer.
        auto& slot = Element(roter, ("Slot" + std::to_string(i)).c_str(), {0, 0}, {size - 70, size - 70});
        slot.GetTransform().localEulerAngles.z = -slice * static_cast<float>(i);
        auto& wedge = Fill(slot, "Wedge");
        wedge.GetTransform().localEulerAngles.z = slice / 2;
        auto& face = wedge.AddComponent<Image>();
        face.shape = Image::PlainShape();
        face.shape.radius = (size - 70) / 2;
        face.color = v.Colour("/spinnerPanel/slices/" + std::to_string(i % 8), {255, 200, 120, 255});
        face.fillMethod = FillMethod::Radial;
        face.fillAmount = 1.0f / static_cast<float>(count);
        face.raycastTarget = false;

        auto& holder = Element(slot, "Prize", {0, size * 0.3f}, {150, 190});
        auto& shower = holder.AddComponent<Spin::ItemSpiner>();
        shower.icon_img = &UiKit::Picture(Element(holder, "Icon", {0, 22}, {110, 110}), IconOf(prize.currency));
        shower.txt_shower = &Label(holder, "Count", {0, -62}, {150, 60}, "", 46, v.Colour("/spinnerPanel/countColor", Color::White()));
        shower.txt_shower->style.shadowY = 3;
        shower.txt_shower->style.shadowColor = {90, 40, 10, 140};
        spiner.showers.push_back(&shower);

        Spin::package package;
        package.name = prize.name;
        package.reward = {prize.currency, static_cast<std::uint32_t>(prize.count)};
        package.Chance = prize.chance;
        spiner.packages.push_back(package);
    }

    auto& lights = Element(wheel, "Lights", {0, 0}, {size, size});
    for (int i = 0; i < 16; ++i) {
        auto& arm = Element(lights, "Arm", {0, 0}, {10, 10});
        arm.GetTransform().localEulerAngles.z = 22.5f * static_cast<float>(i);
        UiKit::Picture(Element(arm, "Light", {0, size / 2 - 18}, {34, 34}), RewardArt::kLight);
    }
    spiner.aniLigth = &lights.AddComponent<Animator>(AnimatorControllerLibrary::Find(animations, "RimLights"));
    UiKit::Picture(Element(wheel, "Hub", {0, 0}, {150, 150}), RewardArt::kHub);

    auto& arrow = Element(card, "Arrow", {0, 40 + size / 2 - 10}, {110, 146});
    UiKit::Picture(arrow, RewardArt::kPointer);
    spiner.aniArrow = &arrow.AddComponent<Animator>(AnimatorControllerLibrary::Find(animations, "Flick"));

    auto& spin = CandyButton(card, "SpinButton", {0, -570}, {560, 170}, kGreenTop, kGreenBottom, "");
    spiner.spin_btn = &spin;
    spiner.spinBtn_txt = Caption(spin);

    spiner.time = content.rollSeconds;
    spiner.curveSpeed = Tween::EaseFromName(content.curve).value_or(Ease::CubicOut);
    spiner.timer.name = "SpinerTimer";
    spiner.timer.period = content.period;
    // Our text boxes order right-to-left runs themselves, so the countdown is written as read.
    spiner.timer.ForceRtl = false;
    return spiner;
}

struct StoryButton {
    SceneObject* object = nullptr;
    Button* button = nullptr;
    TextBox* text = nullptr;  // the line under the icon
    SceneObject* badge = nullptr;
};

// A round button of the story half's reward column, with an icon, a line of text under it
// and a badge; its place is "<place>" among the main scene's "rewardButtons".
StoryButton MakeStoryButton(SceneObject& storyCanvas, const SceneValues& v, const char* name, const std::string& place,
                            const char* icon, const std::string& caption)
{
    World& world = storyCanvas.GetWorld();
    const Vec2 size = v.Vector("/rewardButtons/size", {180, 180});
    StoryButton out;
    out.object = &UiKit::Element(world, name, storyCanvas, kTop, v.Vector("/rewardButtons/" + place, {-435, -320}), size);
    UiKit::Face(*out.object, v.Number("/rewardButtons/radius", 56), v.Colour("/rewardButtons/top", {181, 124, 242, 255}),
                v.Colour("/rewardButtons/bottom", {116, 69, 201, 255}));
    UiKit::Picture(UiKit::Element(world, "Icon", *out.object, {0.5f, 0.5f}, {0, 20}, size * 0.62f), icon);
    auto& text = UiKit::Element(world, "Text", *out.object, {0.5f, 0}, {0, 28}, {size.x - 16, 50});
    out.text = &UiKit::Label(text, caption, static_cast<int>(v.Number("/rewardButtons/textSize", 34)), Color::White());
    out.button = &out.object->AddComponent<Button>();
    out.badge = &UiKit::Element(world, "Badge", *out.object, {1, 1}, {-14, -14}, {56, 56});
    UiKit::Face(*out.badge, 28, kRedTop, kRedBottom);
    UiKit::Label(*out.badge, "!", 40, Color::White()).style.direction = TextDirection::LeftToRight;
    out.badge->SetActive(false);
    return out;
}

void BuildSpinerButton(SceneObject& storyCanvas, const SceneValues& v, Spin::Spiner& spiner, GameManager& game)
{
    const StoryButton parts = MakeStoryButton(storyCanvas, v, "SpinerButton", "spinnerPosition", RewardArt::kWheel, "");
    auto& button = parts.object->AddComponent<Spin::SpinerBtn>();
    button.timer_txt = parts.text;
    button.spiner_btn = parts.button;
    button.spiner = &spiner;
    button.badge = parts.badge;
    game._spinerButtonTimer = &button;
}

// --- The hint generator ------------------------------------------------------------------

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
    manager.descriptionText = &Label(card, "Description", {0, 90}, {780, 80}, Formatted(v.Text("/generatorPanel/description"), content.maximumCount), 42, kInk)
                                   .Object();
    manager.fullCapacityText = &Label(card, "Full", {0, 40}, {780, 120}, v.Text("/generatorPanel/full"), 48, kTitleInk).Object();
    auto& timer = Element(card, "Timer", {0, 10}, {600, 70});
    Label(timer, "Label", {110, 0}, {360, 70}, v.Text("/generatorPanel/next"), 40, kInk);
    manager._timerText = &Label(timer, "Time", {-160, 0}, {260, 70}, "", 46, kTitleInk);
    manager.timerTextObject = &timer;

    auto& bar = Element(card, "Bar", {0, -120}, {700, 90});
    Plate(bar, 45, {233, 211, 184, 255}, {233, 211, 184, 255}).shape.shadowBlur = 0;
    auto& fillObject = Fill(bar, "Fill");
    fillObject.GetComponent<UiRect>()->Stretch(8, 8, 8, 8);
    auto& fill = fillObject.AddComponent<Image>();
    fill.shape.radius = 37;
    fill.shape.top = {255, 226, 120, 255};
    fill.shape.bottom = {245, 180, 37, 255};
    fill.shape.gloss = true;
    fill.fillFromEnd = true;  // right to left, as the player reads
    fill.raycastTarget = false;
    manager._progressBarImage = &fill;
    manager._currentCountText = &Label(bar, "Current", {70, 2}, {120, 80}, "0", 50, kInk);
    Label(bar, "Of", {0, 2}, {90, 80}, v.Text("/generatorPanel/of"), 44, kInk);
    manager._maximumCountText = &Label(bar, "Maximum", {-70, 2}, {120, 80}, "", 50, kInk);
    UiKit::Picture(Element(bar, "Icon", {370, 0}, {120, 120}), IconOf(content.currencyName));

    auto& collect = CandyButton(card, "HintGenagatorCollectButton", {0, -350}, {560, 170}, kGreenTop, kGreenBottom,
                                v.Text("/generatorPanel/collect"));
    collect.AddListener([&manager] { manager.ResiveHintButton(); });
    manager._resiveHintButton = &collect;
    manager._resiveHintButtonImage = collect.Object().GetComponent<Image>();

    const StoryButton entry = MakeStoryButton(storyCanvas, mainValues, "HintGenagatorButton", "generatorPosition", RewardArt::kMachine,
                                              mainValues.Text("/rewardButtons/generatorCaption"));
    entry.button->AddListener([&manager] { manager.ShowUI(); });
    manager.badge = entry.badge;
}

// --- The new-year calendar ---------------------------------------------------------------

void BuildNewYear(SceneObject& canvas, SceneObject& storyCanvas, const RewardContent::NewYear& content, const SceneValues& mainValues,
                  const SceneValues& v, const AnimatorControllerLibrary* animations)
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
        const bool alone = i + 1 == count && column == 0;
        const Vec2 size = alone ? Vec2{900, 190} : cell;
        const Vec2 position{alone ? 0 : 345.0f - 230.0f * static_cast<float>(column),
                            alone ? 420.0f - 270.0f * static_cast<float>(row) + 30 : 420.0f - 270.0f * static_cast<float>(row)};
        DailyRewardItem& item = DayItem(card, static_cast<int>(i), content.days[i].rewards, position, size, v, animations);
        auto& missed = Element(item.Object(), "NotReceived", {size.x / 2 - 30, -size.y / 2 + 30}, {80, 80});
        UiKit::Picture(missed, RewardArt::kMissed);
        item.notReceivedMark = &missed;
        manager._newYearEventItems.push_back(&item);
    }
    auto& take = CandyButton(card, "NewYearEventTakeButton", {0, -640}, {560, 160}, kGreenTop, kGreenBottom, v.Text("/newYearPanel/take"));
    take.AddListener([&manager] { manager.WithdrawButton(); });
    manager._withdrawButton = &take;

    const StoryButton entry = MakeStoryButton(storyCanvas, mainValues, "NewYearEventButton", "newYearPosition", RewardArt::kGift,
                                              mainValues.Text("/rewardButtons/newYearCaption"));
    entry.button->AddListener([&manager] { manager.ShowUI(); });
    entry.object->SetActive(false);
    manager.entryButton = entry.object;
    manager.badge = entry.badge;
}

// --- The shop ----------------------------------------------------------------------------

void BuildShop(World& world, const RewardContent::Shop& content, const SceneValues& mainValues)
{
    SceneObject* story = world.FindObject("Story");
    auto& shop = world.CreateObject("Shop", story);
    const Vec2 position = mainValues.Vector("/shop/position", {3.9f, -7.2f});
    const float scale = mainValues.Number("/shop/scale", 1);
    shop.GetTransform().localPosition = {position.x, position.y, 0};
    shop.GetTransform().localScale = {scale, scale, 1};
    auto& manager = shop.AddComponent<StoreManager>();
    manager.design = content;
    for (int look = 0; look < 3; ++look) {
        auto& object = world.CreateObject("Look" + std::to_string(look), &shop);
        object.AddComponent<SpriteDrawer>(RewardArt::kShopPrefix + std::to_string(look)).sortingOrder = -5;
        manager.buildingLooks.push_back(&object);
    }
    auto& salesman = world.CreateObject("Salesman", &shop);
    salesman.GetTransform().localPosition = {-1.05f, -0.55f, 0};
    salesman.AddComponent<SpriteDrawer>(RewardArt::kSalesman).sortingOrder = -4;
    manager.salesman = &salesman;
    auto& pile = world.CreateObject("ShopCoins", &shop);
    pile.GetTransform().localPosition = {0.1f, 1.45f, 0};
    pile.AddComponent<SpriteDrawer>(RewardArt::kCoinPile).sortingOrder = -3;
    manager.coinPile = &pile;
    manager._collider = &shop.AddComponent<BoxArea>(Vec2{RewardArt::kShopWidth, RewardArt::kShopWidth});
}

// --- The rating prompt -------------------------------------------------------------------

void BuildRatePanel(SceneObject& canvas, const RewardContent::Rating& content, const SceneValues& v,
                    const AnimatorControllerLibrary* animations, GameManager& game)
{
    // The prompt waits a second before it opens: its routine lives on an object that stays active.
    auto& holder = Fill(canvas, "Rate");
    const PanelParts parts = ModalCard(holder, "RatePanel", {900, 860}, v.Text("/ratePanel/title"), animations);
    for (int i = 0; i < 5; ++i)
        UiKit::Picture(Element(*parts.card, "Star", {-240.0f + 120.0f * static_cast<float>(i), 230}, {110, 110}), RewardArt::kStar);
    auto& text = Label(*parts.card, "Text", {0, 40}, {780, 220}, v.Text("/ratePanel/text"), 46, kInk);
    text.style.lineSpacing = 1.2f;
    auto& accept = CandyButton(*parts.card, "RateAcceptButton", {0, -170}, {560, 160}, kGreenTop, kGreenBottom, v.Text("/ratePanel/accept"));
    auto& cancel = CandyButton(*parts.card, "RateCancelButton", {0, -330}, {420, 120}, kBlueTop, kBlueBottom, v.Text("/ratePanel/cancel"));

    auto& rate = holder.AddComponent<Borit::Controller::Rate::Rate>();
    rate.accept_btn = &accept;
    rate.cancle_btn = &cancel;
    rate.panel = parts.animator;
    rate.countShow = content.countShow;
    rate.storePage = Settings::Current().GetString("store_web_page");
    rate.setCanClickButtons = [&game](bool allowed) { game.canClickButtons = allowed; };
    rate.canClickButtons = [&game] { return game.canClickButtons; };
    game.showRate = [&rate](int levelNumber) { rate.Show(levelNumber, nullptr); };
}

template <typename Content>
bool LoadContent(const char* file, Content& content)
{
    const RewardContent::Problems problems = RewardContent::Load(RewardContent::Folder() / file, content);
    problems.Log();
    return problems.Ok();
}

} // namespace

namespace RewardsScene {

void Install(World& world, const SceneValues& mainValues, const AnimatorControllerLibrary* animations, GameManager& game)
{
    const Graphics& graphics = Graphics::Current();
    RewardArt::Generate(graphics.renderer, graphics.sprites);
    const SceneValues v = SceneValues::Load(App::StreamingAssetsPath() / "scenes" / "rewards.json");
    auto& canvas = UiCanvas::Create(world, "RewardsCanvas", nullptr, kRewardsCanvas);
    SceneObject* storyCanvas = world.FindObject("StoryCanvas");

    world.CreateObject("NotificationManager")
        .AddComponent<NotificationManager>(std::make_unique<DesktopNotifications>(App::PersistentDataPath() / "notifications.json"));

    if (RewardContent::Daily daily; LoadContent("daily.json", daily)) {
        DailyRewardManager& manager = BuildDailyPanel(canvas, daily, v, animations);
        game.manageDailyReward = [&manager](int levelNumber, std::function<void()> endAction) {
            manager.ManageDailyReward(levelNumber, true, std::move(endAction));
        };
    }
    if (RewardContent::Spinner spinner; storyCanvas && LoadContent("spinner.json", spinner))
        BuildSpinerButton(*storyCanvas, mainValues, BuildSpinerPanel(canvas, spinner, v, animations), game);
    if (RewardContent::Rating rating; LoadContent("rating.json", rating)) BuildRatePanel(canvas, rating, v, animations, game);
    if (RewardContent::HintGenerator generator; storyCanvas && LoadContent("hint-generator.json", generator))
        BuildHintGenerator(canvas, *storyCanvas, generator, mainValues, v, animations);
    if (RewardContent::NewYear newYear; storyCanvas && LoadContent("new-year.json", newYear))
        BuildNewYear(canvas, *storyCanvas, newYear, mainValues, v, animations);
    if (RewardContent::Shop shop; LoadContent("shop.json", shop)) BuildShop(world, shop, mainValues);
}

} // namespace RewardsScene
