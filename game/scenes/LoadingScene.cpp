/*
 * Builds the start-up canvas, whose root carries GameCenterManager, with the loading, sign-in and
 * advert panels, the analytics, the messages and the backup under or on it. The helpers create the
 * widgets and store pointers to them in the controllers' fields, leaving it to the controllers to
 * drive them. The manager is a single instance that can live on from an earlier load, so Build
 * adds it first and stops if another one is in charge. Texts, colours and timings are read from
 * the scene values.
 */
#include "game/scenes/LoadingScene.hpp"

#include "game/adverts/AdController.hpp"
#include "game/analytics/GameAnalytic.hpp"
#include "game/backend/BackupManager.hpp"
#include "game/backend/GameCenterManager.hpp"
#include "game/backend/UserController.hpp"
#include "game/services/ScrFillConvert.hpp"
#include "game/ui/MessageController.hpp"
#include "game/ui/MessageViewKit.hpp"
#include "game/ui/SceneArt.hpp"
#include "game/ui/SceneValues.hpp"
#include "game/ui/UiKit.hpp"

#include "engine/draw/Graphics.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextBox.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiRect.hpp"

using namespace engine;
using ZelvoTool::Server::GameCenterManager;
using ZelvoTool::Server::UserController;

namespace LoadingScene {
namespace {

// Above the main scene: the advert panel and the start-up prompts live on after the load.
constexpr int kCanvasOrder = 90;

// The fill is stretched over the track, so a fillAmount of 0 is an empty bar and 1 the track's
// full width. Half the height as the radius rounds the ends: a height of 56 gives 28.
Image& Bar(World& world, SceneObject& parent, const SceneValues& v)
{
    const Vec2 barSize = v.Vector("/barSize", {700, 56});
    auto& track = UiKit::Element(world, "ProgressBar", parent, {0.5f, 0}, {0, 420}, barSize);
    UiKit::Face(track, barSize.y / 2, v.Colour("/barBack", {255, 255, 255, 102}), v.Colour("/barBack", {255, 255, 255, 102}));
    auto& fillObject = UiKit::Stretched(world, "Fill", track);
    auto& fill = UiKit::Face(fillObject, barSize.y / 2, v.Colour("/barTop", {141, 218, 92, 255}),
                             v.Colour("/barBottom", {62, 158, 54, 255}));
    fill.fillMethod = FillMethod::Horizontal;
    fill.fillFromEnd = true; // right to left, as the player reads
    fill.fillAmount = 0;
    return fill;
}

// Builds the panel and gives the manager pointers to the parts that change while loading. The
// version and player id labels start empty, to be filled in later.
void LoadingPanel(World& world, SceneObject& canvas, const SceneValues& v, GameCenterManager& manager)
{
    auto& panel = UiKit::Stretched(world, "LoadingPanel", canvas);
    UiKit::Face(panel, 0, v.Colour("/top", {255, 214, 153, 255}), v.Colour("/bottom", {240, 128, 96, 255}), true);
    const Vec2 centre{0.5f, 0.5f};
    UiKit::Picture(UiKit::Element(world, "Glow", panel, centre, {0, 330}, {560, 560}), SceneArt::kGlow);
    UiKit::Picture(UiKit::Element(world, "Emblem", panel, centre, {0, 330}, {300, 300}),
                   SceneArt::kIconPrefix + std::string("Star"));
    auto& title = UiKit::Element(world, "Title", panel, centre, {0, 60}, {900, 240});
    UiKit::Label(title, v.Text("/title"), static_cast<int>(v.Number("/titleSize", 170)), Color::White()).style.shadowY = 6;

    manager.panel = &panel;
    manager.progesbarLoading_img = &Bar(world, panel, v);
    auto& text = UiKit::Element(world, "Text", panel, {0.5f, 0}, {0, 330}, {900, 90});
    manager.loading_txt = &UiKit::Label(text, v.Text("/text"), static_cast<int>(v.Number("/textSize", 52)), Color::White());
    auto& typewriter = text.AddComponent<ScrFillConvert>();
    // The typewriter and the manager share one label, so a change to either must allow for the
    // other writing to it.
    typewriter.text = manager.loading_txt;
    typewriter.TimeDelayFill = v.Number("/typeDelay", 0.04f);
    manager.loadingTypewriter = &typewriter;
    auto& version = UiKit::Element(world, "Version", panel, {0.5f, 0}, {0, 120}, {600, 60});
    manager.version_txt = &UiKit::Label(version, "", 36, {255, 255, 255, 200});
    auto& player = UiKit::Element(world, "PlayerId", panel, {0.5f, 0}, {0, 70}, {600, 50});
    manager.playerId_txt = &UiKit::Label(player, "", 30, {255, 255, 255, 170});
    auto& busy = UiKit::Element(world, "Busy", panel, {0.5f, 0}, {0, 520}, {120, 120});
    UiKit::Picture(busy, SceneArt::kGlow);
    busy.SetActive(false);
    manager.loadingObject = &busy;

    // Each pair ties one of the manager's texts to its key. The field's present text is passed as
    // the fallback, so a key the file lacks leaves the manager's own wording in place.
    for (auto [field, pointer] : {std::pair{&manager.chekVersionText, "/chekVersionText"},
                                  {&manager.chekDataText, "/chekDataText"},
                                  {&manager.chekDataUser, "/chekDataUser"},
                                  {&manager.loadSceneText, "/loadSceneText"},
                                  {&manager.updateRequiredText, "/updateRequiredText"},
                                  {&manager.updateAvailableText, "/updateAvailableText"}}) {
        *field = v.Text(pointer, *field);
    }
    manager.speed = v.Number("/speed", 1);
    manager.promptWordsInRow = static_cast<int>(v.Number("/promptWordsInRow", 4));
}

// Adds no listeners: UserController receives the hidden panel and its two buttons and gives them
// their behaviour.
void ChoicePanel(SceneObject& canvas, const SceneValues& v, UserController& user)
{
    using namespace MessageViewKit;
    // Made with no size because Stretch, on the next line, fits it to its parent.
    auto& root = Element(canvas, "UserSelect", {0, 0}, {0, 0});
    root.GetComponent<UiRect>()->Stretch();
    Veil(root, "Veil", {46, 24, 10, 150});
    auto& card = Element(root, "Card", {0, 0}, {900, 760});
    Card(card, 64);
    TitleRibbon(card, {0, 330}, v.Text("/choiceTitle"), 60);
    Label(card, "Text", {0, 130}, {780, 200}, v.Text("/choiceText"), 50, kInk);
    user.logIn_btn = &CandyButton(card, "LogInButton", {0, -60}, {640, 150}, kGreenTop, kGreenBottom, v.Text("/signInButton"));
    user.guest_btn = &CandyButton(card, "GuestButton", {0, -240}, {640, 150}, kBlueTop, kBlueBottom, v.Text("/guestButton"));
    root.SetActive(false);
    user.panelSelect = &root;
    // The file holds these switches as numbers: 0 is off and anything else is on. With no keys
    // set, askLogin is off and both guest switches are on.
    user.configUser.askLogin = v.Number("/askLogin", 0) != 0;
    user.configUser.justGuest = v.Number("/justGuest", 1) != 0;
    user.configUser.allowGuest = v.Number("/allowGuest", 1) != 0;
}

// Builds the advert card hidden and hands its picture, buttons and closing delay to AdController.
void AdvertPanel(SceneObject& canvas, const SceneValues& v, ZelvoTool::Server::AdController& ads)
{
    using namespace MessageViewKit;
    auto& root = Element(canvas, "HouseAdvert", {0, 0}, {0, 0});
    root.GetComponent<UiRect>()->Stretch();
    Veil(root, "Veil", {46, 24, 10, 170});
    auto& card = Element(root, "Card", {0, 0}, {900, 1500});
    Card(card, 56);
    TitleRibbon(card, {0, 690}, v.Text("/advertTitle"), 56);
    auto& banner = Element(card, "Banner", {0, -20}, {820, 1300});
    auto& picture = banner.AddComponent<Image>();
    picture.preserveAspect = true;
    ads.baner_img = &picture;
    // The button is on the picture's own object, so a tap on the banner itself counts as the
    // click.
    ads.click_btn = &banner.AddComponent<Button>();
    // The close button and, around it, the ring that fills while it is locked.
    auto& ring = Element(card, "CloseRing", {400, 700}, {150, 150});
    auto& fill = ring.AddComponent<Image>();
    // Half of 150, which turns the square into a circle. The close button, 120 wide around the
    // same centre, leaves a rim of 15 in view.
    fill.shape.radius = 75;
    fill.shape.top = fill.shape.bottom = {255, 255, 255, 230};
    fill.fillMethod = FillMethod::Radial;
    fill.fillAmount = 0;
    // Keeps the ring from taking taps meant for the close button.
    fill.raycastTarget = false;
    ads.loading_img = &fill;
    ads.quit_btn = &CloseButton(card, "CloseButton", {400, 700}, 120);
    ads.delayClose = v.Number("/advertCloseDelay", 2);
    root.SetActive(false);
    ads.panel_pnl = &root;
}

} // namespace

void Build(World& world, const SceneValues& v)
{
    // The panels below ask for these pictures by name, so they are made first.
    SceneArt::Generate(Graphics::Current().renderer, Graphics::Current().sprites);
    auto& root = UiCanvas::Create(world, "GameCenterManager", nullptr, kCanvasOrder);
    // Added before any panel is built, since the test below needs to know which manager is in
    // charge. When it is another one, Build stops there and the earlier canvas keeps its own
    // panels and controllers.
    auto& manager = root.AddComponent<GameCenterManager>();
    if (manager.IsDestroyed() || GameCenterManager::instance != &manager) return; // one from an earlier load lives on

    root.AddComponent<ZelvoTool::Server::GameAnalytic>();
    AdvertPanel(root, v, root.AddComponent<ZelvoTool::Server::AdController>());
    LoadingPanel(world, root, v, manager);
    auto& userObject = MessageViewKit::Element(root, "User", {0, 0}, {0, 0});
    userObject.GetComponent<UiRect>()->Stretch();
    auto& user = userObject.AddComponent<UserController>();
    // Analytics is looked up when the callback runs, and nothing happens if there is none.
    user.onRegistered = [] {
        if (auto* analytics = ZelvoTool::Server::GameAnalytic::Instance()) analytics->Init();
    };
    ChoicePanel(userObject, v, user);
    manager.user = &user;
    MessageController::Build(root);

    auto& backup = root.AddComponent<ZelvoTool::Server::BackupManager>();
    backup.wrongCodeText = v.Text("/restoreWrongCode");
    backup.brokenText = v.Text("/restoreBroken");
    backup.unreachableText = v.Text("/restoreUnreachable");
    backup.conflictText = v.Text("/restoreConflict");
    backup.offerText = v.Text("/restoreOffer");
    backup.codeLabelText = v.Text("/transferCodeLabel");
    backup.codeRowText = v.Text("/transferCodeRow");
    backup.codeInfoText = v.Text("/transferCodeInfo");
    backup.restoreRowText = v.Text("/restoreRow");
    backup.restoreButtonText = v.Text("/restoreRowButton");
    backup.restoreEntryText = v.Text("/restoreEntry");
    // This is the loading panel's player id label, so LoadingPanel has to run before this line.
    backup.code_txt = manager.playerId_txt;
}

} // namespace LoadingScene
