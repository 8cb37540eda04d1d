#include "game/economy/RewardsScene.hpp"

#include "game/economy/DailyRewardItem.hpp"
#include "game/economy/DailyRewardManager.hpp"
#include "game/economy/RewardArt.hpp"
#include "game/economy/RewardContent.hpp"
#include "game/economy/Spiner.hpp"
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
#include "engine/platform/App.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/settings/Settings.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextBox.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiRect.hpp"

#include <memory>

using namespace engine;
using namespace MessageViewKit;
namespace Spin = Borit::system::Spiner;

namespace {

// Above the story's buttons, below the header: the counters stay in sight for the flights.
constexpr int kRewardsCanvas = 5;
constexpr Vec2 kTop{0.5f, 1};

std::string Formatted(std::string format, int value)
{
    if (const auto at = format.find("{0}"); at != std::string::npos) format.replace(at, 3, std::to_string(value));
    return format;
}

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
DailyRewardItem& DayItem(SceneObject& card, const RewardContent::DailyDay& day, Vec2 position, Vec2 size, const SceneValues& v,
                         const AnimatorControllerLibrary* animations)
{
    auto& object = Element(card, ("Day" + std::to_string(day.id + 1)).c_str(), position, size);
    auto& item = object.AddComponent<DailyRewardItem>();
    item._id = day.id;
    item.keyName = std::to_string(day.id);
    item._rewardList = day.rewards;

    auto& glow = Element(object, "Shine", {0, 0}, size + Vec2{60, 60});
    UiKit::Picture(glow, SceneArt::kGlow).preserveAspect = false;
    item.itemController = &glow.AddComponent<Animator>(AnimatorControllerLibrary::Find(animations, "Shine"));

    auto& plate = Fill(object, "Plate");
    Plate(plate, 40, v.Colour("/dailyPanel/plateTop", {255, 241, 220, 255}), v.Colour("/dailyPanel/plateBottom", {246, 217, 180, 255}));
    Label(object, "Name", {0, size.y / 2 - 42}, {size.x - 30, 60}, Formatted(v.Text("/dailyPanel/dayFormat", "{0}"), day.id + 1), 40, kTitleInk);

    const float iconSize = std::min(size.x / static_cast<float>(day.rewards.size()) - 30, size.y - 150);
    for (std::size_t i = 0; i < day.rewards.size(); ++i) {
        const float step = size.x / static_cast<float>(day.rewards.size());
        const float x = size.x / 2 - step * (static_cast<float>(i) + 0.5f);  // the first gift at the right
        UiKit::Picture(Element(object, "Icon", {x, 5}, {iconSize, iconSize}), IconOf(day.rewards[i].currencyName));
        Label(object, "Amount", {x, -size.y / 2 + 38}, {step - 20, 56}, std::to_string(day.rewards[i].rewardAmount), 44, kInk);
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
        manager._dailyRewardItems.push_back(&DayItem(*parts.card, content.days[i], position, size, v, animations));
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

void BuildSpinerButton(SceneObject& storyCanvas, const SceneValues& v, Spin::Spiner& spiner, GameManager& game)
{
    World& world = storyCanvas.GetWorld();
    const Vec2 size = v.Vector("/rewardButtons/size", {180, 180});
    auto& object = UiKit::Element(world, "SpinerButton", storyCanvas, kTop, v.Vector("/rewardButtons/spinnerPosition", {-435, -320}), size);
    UiKit::Face(object, v.Number("/rewardButtons/radius", 56), v.Colour("/rewardButtons/top", {181, 124, 242, 255}),
                v.Colour("/rewardButtons/bottom", {116, 69, 201, 255}));
    UiKit::Picture(UiKit::Element(world, "Icon", object, {0.5f, 0.5f}, {0, 20}, size * 0.62f), RewardArt::kWheel);
    auto& text = UiKit::Element(world, "Timer", object, {0.5f, 0}, {0, 28}, {size.x - 16, 50});
    auto& button = object.AddComponent<Spin::SpinerBtn>();
    button.timer_txt = &UiKit::Label(text, "", static_cast<int>(v.Number("/rewardButtons/textSize", 34)), Color::White());
    button.spiner_btn = &object.AddComponent<Button>();
    button.spiner = &spiner;
    auto& badge = UiKit::Element(world, "Badge", object, {1, 1}, {-14, -14}, {56, 56});
    UiKit::Face(badge, 28, kRedTop, kRedBottom);
    UiKit::Label(badge, "!", 40, Color::White()).style.direction = TextDirection::LeftToRight;
    badge.SetActive(false);
    button.badge = &badge;
    game._spinerButtonTimer = &button;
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
}

} // namespace RewardsScene
