/*
 * Builds the main scene in one pass: the art, the currencies, the story half, the puzzle half,
 * then the canvases both halves share, and last the extra panels and the back key. The pieces meet
 * in GameManager, whose fields the helpers fill with objects, labels, counters and hooks, while
 * buttons call back into it through captured references. Its object stays inactive until the end,
 * so it first runs with those fields set. Pictures must come before the widgets that name them,
 * and the back key is wired after the panels it searches for.
 */
#include "game/scenes/MainScene.hpp"

#include "game/adverts/AdvertiseManager.hpp"
#include "game/analytics/GameAnalyticsManager.hpp"
#include "game/currency/CurrencyManager.hpp"
#include "game/currency/ShowCurrencyManager.hpp"
#include "game/house/EnvironmentManager.hpp"
#include "game/puzzle/BoardWheelScene.hpp"
#include "game/puzzle/EnvironmentController.hpp"
#include "game/puzzle/ExtraWordsPanel.hpp"
#include "game/puzzle/GamePlayManager.hpp"
#include "game/puzzle/HintButtons.hpp"
#include "game/puzzle/HintManager.hpp"
#include "game/puzzle/JudgementScene.hpp"
#include "game/puzzle/PuzzleArt.hpp"
#include "game/puzzle/PuzzleLayout.hpp"
#include "game/puzzle/PuzzlePresentation.hpp"
#include "game/puzzle/WheelController.hpp"
#include "game/rewards/daily/DailyRewardManager.hpp"
#include "game/rewards/hint-generator/HintGenagatorManager.hpp"
#include "game/rewards/new-year/NewYearEventManager.hpp"
#include "game/rewards/rating/Rate.hpp"
#include "game/rewards/spinner/Spiner.hpp"
#include "game/scenes/HouseArt.hpp"
#include "game/scenes/PlatformServices.hpp"
#include "game/scenes/PuzzleView.hpp"
#include "game/scenes/RewardsScene.hpp"
#include "game/scenes/SettingsScene.hpp"
#include "game/scenes/StoryScene.hpp"
#include "game/scenes/TutorialScene.hpp"
#include "game/shell/BackKey.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/HeaderBar.hpp"
#include "game/shell/ItemMovementManager.hpp"
#include "game/story/CameraManager.hpp"
#include "game/story/EventsManager.hpp"
#include "game/story/QuestsManager.hpp"
#include "game/story/SelectItemSpriteUIManager.hpp"
#include "game/ui/MessageBoxManager.hpp"
#include "game/ui/SaveNotices.hpp"
#include "game/ui/SceneArt.hpp"
#include "game/ui/SceneValues.hpp"
#include "game/ui/ShowMessagesManager.hpp"
#include "game/ui/UiKit.hpp"
#include "game/ui/UiParticles.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorControllerLibrary.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/draw/Graphics.hpp"
#include "engine/draw/ParticleBurst.hpp"
#include "engine/draw/SpriteDrawer.hpp"
#include "engine/platform/App.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/scene/World.hpp"
#include "engine/settings/Settings.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextBox.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiRect.hpp"

using namespace engine;
using ZelvoTool::Currency::CurrencyManager;

namespace MainScene {
namespace {

// Anchors are fractions of the parent, with y growing upwards: {0.5, 1} is the middle of the top
// edge. A position is the offset from that point, so things hung from the top take a negative y.
constexpr Vec2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kTopLeft{0, 1}, kCentre{0.5f, 0.5f};

// Canvases, bottom to top.
enum CanvasOrder { kStoryUi = 0, kPuzzleUi = 1, kHeader = 10, kMessages = 30, kBlocker = 40, kCurtain = 50 };

// Sets up a burst without firing it and returns it for the caller to hand on. The burst and the
// view that draws it sit on one object, so the view's pointer stays good as long as the view does.
ParticleBurst& Puff(World& world, SceneObject& parent, Color colour, int count)
{
    auto& object = UiKit::Element(world, "Puff", parent, kCentre, {0, 0}, {10, 10});
    auto& burst = object.AddComponent<ParticleBurst>();
    burst.burstCount = count;
    // The reach comes from speed and lifetime together: the fastest, longest-lived particle covers
    // 3.2 * 0.6 = 1.92, leaving gravity aside.
    burst.speedMin = 1.5f;
    burst.speedMax = 3.2f;
    burst.lifetimeMin = 0.35f;
    burst.lifetimeMax = 0.6f;
    burst.gravity = {0, -2};
    burst.startSize = 0.42f;
    burst.endSize = 0.08f;
    burst.startColor = colour;
    // The same colour with no alpha, so particles fade out without changing hue on the way.
    burst.endColor = colour.WithAlpha(0);
    auto& view = object.AddComponent<UiParticles>();
    view.burst = &burst;
    view.spriteName = SceneArt::kGlow;
    return burst;
}

// Turns the entries into currency records in the file's order; an empty list gives no currencies.
// The names need to match what CurrencyManager::CurrencyName returns, as the header counters refer
// to their currency that way.
CurrencyManager::Data Currencies(const SceneValues& values)
{
    CurrencyManager::Data data;
    for (const SceneValues& entry : values.List("/currencies")) {
        CurrencyManager::Currency currency;
        currency.name = entry.Text("/name");
        currency.icon = entry.Text("/icon");
        // The value is a floating number cast to unsigned, so it must not be negative. A fraction
        // is cut off: 12.7 becomes 12.
        currency.firstCount = static_cast<std::uint32_t>(entry.Number("/firstCount", 0));
        data.Currencyies.push_back(std::move(currency));
    }
    return data;
}

// What the flights need to know of a header counter: where icons land, and the animator and burst
// for the landing. The pointers own nothing; the scene's objects do.
struct Counter {
    UiRect* target = nullptr;
    Animator* hit = nullptr;
    ParticleBurst* puff = nullptr;
};

// Builds the plate, the count and the icon, but returns only parts of the icon, because the
// flights aim at the icon and not at the middle of the plate.
Counter MakeCounter(World& world, SceneObject& bar, const SceneValues& v, const char* name, SpecialData::CurrencyName currency,
                    Vec2 position, const AnimatorControllerLibrary* animations)
{
    const Vec2 size = v.Vector("/header/counterSize", {330, 110});
    auto& counter = UiKit::Element(world, name, bar, kTop, position, size);
    UiKit::Face(counter, size.y / 2, v.Colour("/header/plateTop", {107, 58, 31, 255}),
                v.Colour("/header/plateBottom", {74, 38, 18, 255}));
    const int textSize = static_cast<int>(v.Number("/header/textSize", 56));
    auto& countObject = UiKit::Element(world, "Count", counter, kCentre, {-30, 2}, {size.x - 140, size.y});
    auto& count = UiKit::Label(countObject, "0", textSize, Color::White());
    // The component is given the label to keep the count on; the "0" above is just what it starts
    // with.
    counter.AddComponent<ShowCurrencyManager>(CurrencyManager::CurrencyName(currency), &count);

    const float iconSize = v.Number("/header/iconSize", 130);
    // Hung from the plate's right edge and partly over it: at size 130 the centre is 45.5 inside
    // the edge, so 65 - 45.5 = 19.5 sticks out. The count's box is narrower than the plate and
    // shifted 30 to the left to make room.
    auto& icon = UiKit::Element(world, "Icon", counter, {1, 0.5f}, {-iconSize * 0.35f, 0}, {iconSize, iconSize});
    UiKit::Picture(icon, SceneArt::kIconPrefix + std::string(SpecialData::Name(currency)));
    Counter out;
    out.target = icon.GetComponent<UiRect>();
    out.hit = &icon.AddComponent<Animator>(AnimatorControllerLibrary::Find(animations, "Hit"));
    // A child of the icon, so it bursts where the flights land: green for money, yellow otherwise.
    out.puff = &Puff(world, icon,
                     currency == SpecialData::CurrencyName::Money ? Color{160, 235, 140, 255} : Color{255, 226, 120, 255}, 14);
    return out;
}

// Returns the button, and hands back the number's label through the number parameter. BuildStory
// binds that to the game's startGamePlayText, so the manager can change the level shown without
// searching for the label.
Button& MakeStartButton(World& world, SceneObject& canvas, const SceneValues& v, TextBox*& number)
{
    const Vec2 size = v.Vector("/startButton/size", {420, 330});
    auto& object =
        UiKit::Element(world, "StartGamePlayButton", canvas, kBottom, v.Vector("/startButton/position", {0, 250}), size);
    UiKit::Face(object, v.Number("/startButton/radius", 90), v.Colour("/startButton/top", {141, 218, 92, 255}),
                v.Colour("/startButton/bottom", {62, 158, 54, 255}));
    auto& button = object.AddComponent<Button>();
    auto& caption =
        UiKit::Element(world, "Caption", object, kCentre, v.Vector("/startButton/captionPosition", {0, 95}), {size.x, 90});
    UiKit::Label(caption, v.Text("/startButton/caption"), static_cast<int>(v.Number("/startButton/captionSize", 58)),
                 Color::White());
    auto& numberObject =
        UiKit::Element(world, "LevelNumber", object, kCentre, v.Vector("/startButton/numberPosition", {0, -30}), {size.x, 200});
    number = &UiKit::Label(numberObject, "1", 130, v.Colour("/startButton/numberColor", Color::White()));
    number->style.face = FontFace::Bold;
    return button;
}

// Where the quests button goes; the quests bring its panel and its click.
void MakeQuestsPlace(World& world, SceneObject& canvas, const SceneValues& v)
{
    const Vec2 size = v.Vector("/questsButton/size", {220, 220});
    auto& object = UiKit::Element(world, "QuestsButton", canvas, kBottom, v.Vector("/questsButton/position", {-370, 250}), size);
    UiKit::Face(object, v.Number("/questsButton/radius", 70), v.Colour("/questsButton/top", {255, 211, 107, 255}),
                v.Colour("/questsButton/bottom", {242, 154, 46, 255}));
    const float icon = v.Number("/questsButton/iconSize", 120);
    UiKit::Picture(UiKit::Element(world, "Icon", object, kCentre, {0, 22}, {icon, icon}), SceneArt::kQuestScroll);
    auto& caption = UiKit::Element(world, "Caption", object, kBottom, {0, 38}, {size.x, 60});
    UiKit::Label(caption, v.Text("/questsButton/caption"), static_cast<int>(v.Number("/questsButton/captionSize", 40)),
                 Color::White());
}

// Puts the whole half under one object and returns it, so that Build can list it in storyObjects
// and it can be shown or hidden as one. The content is taken by value and moved on to StoryScene.
SceneObject& BuildStory(World& world, const SceneValues& v, GameManager& game, const AnimatorControllerLibrary* animations,
                        StoryContent content)
{
    auto& story = world.CreateObject("Story");
    auto& cameraObject = world.CreateObject("StoryCamera", &story);
    cameraObject.GetTransform().localPosition = {0, 0, -10};
    // The size is half the height of the view in world units, so 9.6 shows 19.2 units from top to
    // bottom.
    cameraObject.AddComponent<Camera>().orthographicSize = v.Number("/storyCamera/orthographicSize", 9.6f);
    StoryScene::Build(world, story, cameraObject, std::move(content), animations);

    auto& canvas = UiCanvas::Create(world, "StoryCanvas", &story, kStoryUi);
    auto& start = MakeStartButton(world, canvas, v, game.startGamePlayText);
    start.AddListener([&game] { game.LoadGamePlayButton(); });
    game.startGamePlayButton = &start.Object();
    MakeQuestsPlace(world, canvas, v);
    // The settings have a values file of their own, read here and not taken from v.
    SettingsScene::Install(world, canvas, SceneValues::Load(App::StreamingAssetsPath() / "scenes" / "settings.json"), animations);
    return story;
}

// The house shows its pieces' states and the story takes up its events as the game flow moves.
void WireStory(GameManager& game)
{
    // The instances are looked up when the hook runs, and a missing one is skipped. The house
    // loads its pieces' states before the events start, so an event begins over a house that is up
    // to date.
    game.onSceneStart.push_back([] {
        if (auto* environment = EnvironmentManager::Instance()) environment->LoadHouseObjectsStatus();
        if (auto* events = EventsManager::Instance()) events->StartEvents();
    });
    // Coming back to the story only refreshes the house; this hook does not start the events
    // again.
    game.onStoryShown.push_back([] {
        if (auto* environment = EnvironmentManager::Instance()) environment->LoadHouseObjectsStatus();
    });
    // With no events manager the answer is false, so a scene without one never counts as busy with
    // an event.
    game.isStoryEventPlaying = [] {
        const auto* events = EventsManager::Instance();
        return events && events->IsStoryEventPlaying();
    };
}

// Builds the puzzle half around the board and wheel, hides it, then adds the presentation, the
// hints and the level flow. Pointers between these parts are set here, as they are made by
// separate functions.
SceneObject& BuildPuzzle(World& world, const SceneValues& v, GameManager& game, const AnimatorControllerLibrary* animations)
{
    const BoardWheelScene board = BoardWheelScene::Build(world, animations);
    // BoardWheelScene::Build has to come first and leave an object named GamePlay, because the
    // reference is taken straight from this lookup.
    SceneObject& puzzle = *world.FindObject("GamePlay");
    // Reads the flag afresh on each call, so the wheel follows changes made through the message
    // box's setCanClickButtons hook.
    board.wheel->canClickButtons = [&game] { return game.canClickButtons; };
    // The flow is created further down, so it is looked up at call time. The wheel counts as
    // playing only while there is a flow, a game is on and the level has not ended.
    board.wheel->isPlaying = [] {
        const GamePlayManager* flow = GamePlayManager::Instance();
        return flow && flow->IsPlayGame() && !flow->IsLevelEnd();
    };

    auto& canvas = UiCanvas::Create(world, "PuzzleHud", &puzzle, kPuzzleUi);
    const Vec2 backSize = v.Vector("/puzzleHud/backSize", {120, 120});
    auto& back = UiKit::Element(world, "BackButton", canvas, kTopLeft, v.Vector("/puzzleHud/backPosition", {85, -100}), backSize);
    UiKit::Face(back, backSize.y * 0.32f, v.Colour("/puzzleHud/backTop", {255, 179, 107, 255}),
                v.Colour("/puzzleHud/backBottom", {232, 116, 58, 255}));
    UiKit::Picture(UiKit::Element(world, "Arrow", back, kCentre, {0, 0}, backSize * 0.7f), SceneArt::kBackArrow);
    back.AddComponent<Button>().AddListener([&game] { game.LoadStoryButton(); });

    auto& level = UiKit::Element(world, "LevelNumberText", canvas, {0, 0}, v.Vector("/puzzleHud/levelPosition", {170, 720}),
                                 v.Vector("/puzzleHud/levelSize", {270, 100}));
    UiKit::Face(level, 50, v.Colour("/puzzleHud/levelTop", {255, 247, 232, 255}),
                v.Colour("/puzzleHud/levelBottom", {255, 225, 192, 255}));
    auto& levelText = UiKit::Label(level, "", static_cast<int>(v.Number("/puzzleHud/levelTextSize", 60)),
                                   v.Colour("/puzzleHud/levelColor", {122, 68, 34, 255}));
    levelText.style.shadowY = 0;
    board.layout->screenControls.push_back({level.GetComponent<UiRect>(), v.Number("/puzzleHud/levelAboveWheelTop", 82)});

    auto& view = puzzle.AddComponent<PuzzleView>();
    view.board = board.board;
    view.wheel = board.wheel;
    view.levelNumberText = &levelText;
    view.levelNumberFormat = v.Text("/puzzleHud/levelFormat", "{0}");
    // The level flow starts each time the half is shown, so it joins the half while hidden,
    // on the half's last object: its pieces are active by the time it starts.
    puzzle.SetActive(false);
    InstallPresentation(world, puzzle, board);
    const HintPrices prices{static_cast<std::uint32_t>(v.Number("/hints/priceOfHint01", 30)),
                            static_cast<std::uint32_t>(v.Number("/hints/priceOfHint02", 45)),
                            static_cast<std::uint32_t>(v.Number("/hints/priceOfHint03", 80))};
    HintManager& hints = InstallHints(world, puzzle, board, prices, animations);
    auto& flow = world.CreateObject("PuzzleFlow", &puzzle).AddComponent<GamePlayManager>();
    flow.puzzleView = &view;
    flow.seasonHandlers = LoadSeasonHandlers(App::StreamingAssetsPath() / "seasons" / "seasons.json", puzzle);
    flow.hintButtonsParent = &hints.Object();
    // Points into the flow component itself, so the flow has to live for as long as the hints use
    // its progress.
    hints.progress = &flow.data;
    hints.notEnoughCoinsMessage = v.Text("/hints/notEnoughCoins");
    return puzzle;
}

// The header's canvas has no parent, so hiding either half leaves the counters and flights in
// place. The results go into game.header and game.flights.
void BuildHeader(World& world, const SceneValues& v, GameManager& game, const AnimatorControllerLibrary* animations)
{
    auto& canvas = UiCanvas::Create(world, "HeaderCanvas", nullptr, kHeader);
    // The centre is set half the bar's height below the top edge: a bar 170 high is centred at -85
    // and so sits flush with the edge. Both uses of the height must change together.
    auto& bar = UiKit::Element(world, "HeaderBar", canvas, kTop, {0, -v.Number("/header/height", 170) / 2},
                               {1080, v.Number("/header/height", 170)});
    auto& header = bar.AddComponent<HeaderBar>();
    header.controller = &bar.AddComponent<Animator>(AnimatorControllerLibrary::Find(animations, "HeaderBar"));
    game.header = &header;
    const Counter coin = MakeCounter(world, bar, v, "Coin", SpecialData::CurrencyName::Coin,
                                     v.Vector("/header/coinPosition", {-205, -100}), animations);
    const Counter money = MakeCounter(world, bar, v, "Money", SpecialData::CurrencyName::Money,
                                      v.Vector("/header/moneyPosition", {205, -100}), animations);
    // Each counter supplies a target, an animator and a burst. The three must come from the same
    // counter, or an icon would land on one and set off the effects of the other.
    game.flights._coinsTargetRect = coin.target;
    game.flights.coinCounterController = coin.hit;
    game.flights._coinsParticle = coin.puff;
    game.flights._moniesTargetRect = money.target;
    game.flights.moneyCounterController = money.hit;
    game.flights._moniesParticle = money.puff;

    // Flights fly over the counters they pay into.
    auto& flights = UiKit::Stretched(world, "Flights", canvas);
    game.flights.flightParent = &flights;
    game.flights._muximumCountOfCurrencies = static_cast<int>(v.Number("/flights/maximumIcons", 10));
    const float iconSize = v.Number("/flights/iconSize", 120);
    // The number is cut to an int and then taken as a MoveType. The casts check nothing, so the
    // file must hold one of that enum's values.
    const auto moveType = static_cast<MoveType>(static_cast<int>(v.Number("/flights/moveType", 1)));
    const float reach = v.Number("/flights/maximumDistance", 24);
    const float scaleSpeed = v.Number("/flights/scaleSpeed", 1.2f);
    // Called later to make a flight under the given parent, when v may be gone. The settings are
    // therefore copied in, and only the world is held by reference.
    game.flights.flightTemplate = [&world, iconSize, moveType, reach, scaleSpeed](SceneObject& parent) -> ItemMovementManager& {
        auto& icon = UiKit::Element(world, "CurrencyIcon", parent, kCentre, {0, 0}, {iconSize, iconSize});
        auto& image = UiKit::Picture(icon, "");
        auto& flight = icon.AddComponent<ItemMovementManager>();
        flight._image = &image;
        flight._moveType = moveType;
        flight._maximumDistance = reach;
        flight._scaleSpeed = scaleSpeed;
        // Each icon carries its own pair of bursts, so one flight's landing does not disturb
        // another's.
        flight._coinBurstParticle = &Puff(world, icon, {255, 226, 120, 255}, 10);
        flight._starBurstParticle = &Puff(world, icon, {255, 246, 170, 255}, 10);
        return flight;
    };
}

// A clear image over the whole screen cannot be seen but still catches taps. At order 40 it covers
// both halves, the header and the messages, but not the curtain at 50.
void BuildBlocker(World& world, GameManager& game)
{
    auto& canvas = UiCanvas::Create(world, "NoClickCanvas", nullptr, kBlocker);
    auto& blocker = UiKit::Stretched(world, "NoClick", canvas);
    blocker.AddComponent<Image>().color = Color::Clear();
    // Starts hidden, or it would swallow the taps for everything beneath it. The flights get the
    // pointer, so they can switch it.
    blocker.SetActive(false);
    game.flights._noClick = &blocker;
}

// Builds the cover that is drawn above this scene's other canvases; the loading scene's canvas, at
// 90, is higher still. The animator sits on ChangeScene, the parent of the cover, and goes to the
// game as changeSceneController.
void BuildCurtain(World& world, const SceneValues& v, GameManager& game, const AnimatorControllerLibrary* animations)
{
    auto& canvas = UiCanvas::Create(world, "CurtainCanvas", nullptr, kCurtain);
    auto& curtain = UiKit::Stretched(world, "ChangeScene", canvas);
    auto& cover = UiKit::Stretched(world, "Cover", curtain);
    UiKit::Face(cover, 0, v.Colour("/curtain/top", {255, 184, 112, 255}), v.Colour("/curtain/bottom", {232, 100, 74, 255}));
    const float emblem = v.Number("/curtain/emblemSize", 320);
    // At 1.9 times the emblem, 608 for 320, the glow shows all round it. It is made first so that
    // the emblem is drawn on top.
    auto& glow = UiKit::Element(world, "Glow", cover, kCentre, {0, 190}, {emblem * 1.9f, emblem * 1.9f});
    UiKit::Picture(glow, SceneArt::kGlow).color = {255, 255, 255, 170};
    UiKit::Picture(UiKit::Element(world, "Emblem", cover, kCentre, {0, 190}, {emblem, emblem}),
                   SceneArt::kIconPrefix + std::string("Star"));
    auto& title = UiKit::Element(world, "Title", cover, kCentre, {0, -80}, {900, 220});
    UiKit::Label(title, v.Text("/curtain/title"), static_cast<int>(v.Number("/curtain/titleSize", 150)), Color::White())
        .style.shadowY = 6;
    auto& subtitle = UiKit::Element(world, "Subtitle", cover, kCentre, {0, -220}, {980, 90});
    UiKit::Label(subtitle, v.Text("/curtain/subtitle"), static_cast<int>(v.Number("/curtain/subtitleSize", 50)),
                 {255, 244, 226, 255});
    game.changeSceneController = &curtain.AddComponent<Animator>(AnimatorControllerLibrary::Find(animations, "Curtain"));
}

// Runs before any widget is built, because widgets name their pictures. The puzzle art is drawn
// only when the library lacks the backdrop, so building this scene again does not repeat that
// work.
void GenerateArt(const StoryContent& story)
{
    const Graphics& g = Graphics::Current();
    SceneArt::Generate(g.renderer, g.sprites);
    // A screen 1920 high with a closest zoom of 4.8 gives 1920 / (2 * 4.8) = 200 pixels per unit.
    // A house folder made at 400 is then halved, except for pictures whose longer side would fall
    // below 256. Without a renderer this is 0, and the load below returns at once.
    const float largest =
        g.renderer ? HouseArt::LargestPixelsPerUnit(*g.renderer, story.ClosestZoom(story.house.closestZoom)) : 0;
    HouseArt::Load(g.renderer, g.sprites, App::StreamingAssetsPath(), largest);
    if (g.renderer && g.text && g.sprites && !g.sprites->Has(PuzzleArt::kBackdrop))
        PuzzleArt::Generate(*g.renderer, *g.text, *g.sprites);
}

// Toasts, the message box and adverts sit above both halves.
void BuildServices(World& world, const SceneValues& values, GameManager& game, const AnimatorControllerLibrary* animations,
                   bool headless)
{
    const auto& settings = engine::Settings::Current();
    world.CreateObject("GameAnalyticsManager").AddComponent<GameAnalyticsManager>(PlatformServices::Analytics(settings));
    auto& canvas = UiCanvas::Create(world, "MessagesCanvas", nullptr, kMessages);
    auto& box = MessageBoxManager::Build(canvas, animations);
    // Lets the box switch the game's own click flag, the one the puzzle wheel also asks about.
    box.setCanClickButtons = [&game](bool allowed) { game.canClickButtons = allowed; };
    ShowMessagesManager::Build(canvas, animations);
    // Has no panels yet, as several are built after this; WireBackKey fills its list at the end of
    // Build.
    world.CreateObject("BackKey").AddComponent<BackKey>();
    auto& notices = world.CreateObject("SaveNotices").AddComponent<SaveNotices>();
    notices.cannotSaveText = values.Text("/saveNotices/cannotSave");
    notices.startedAfreshText = values.Text("/saveNotices/startedAfresh");
    using namespace ZelvoTool::Money::ADS;
    // The network comes first because AdvertiseManager is created with it. Both are given the same
    // settings.
    auto& network = PlatformServices::BuildAdNetwork(world, animations, settings, headless);
    auto& adverts = AdvertiseManager::Create(world.CreateObject("AdvertiseManager"), network, settings);
    adverts.closedEarlyMessage = values.Text("/adverts/closedEarly");
    adverts.noneToShowMessage = values.Text("/adverts/noneToShow");
}

// A panel known by its objects under its canvas (hidden ones too): open while its root is
// shown, closed as its close button does.
BackKey::Panel ByCloseButton(World& world, const char* name, const char* canvasName, const char* panelName, const char* closeName)
{
    // Each step searches only if the one before it found something, so a missing object ends in
    // null. A null panel reports closed, and a null button makes closing do nothing.
    SceneObject* canvas = world.FindObject(canvasName);
    SceneObject* panel = canvas ? canvas->Find(panelName) : nullptr;
    SceneObject* close = panel ? panel->Find(closeName) : nullptr;
    Button* button = close ? close->GetComponent<Button>() : nullptr;
    // The pointers are found once, at wiring time, so the objects must live as long as the back
    // key uses them. A panel that is active under a hidden parent counts as closed.
    return {name, [panel] { return panel && panel->ActiveInHierarchy(); },
            [button] {
                // Clicks only a button the player could press at that moment, and so runs the same
                // listeners as a tap. While the button is disabled or hidden, back leaves the
                // panel open.
                if (button && button->interactable && button->Object().ActiveInHierarchy()) button->Click();
            }};
}

// Back closes the panel the player opened last, as its own close control does.
void WireBackKey(World& world, BackKey& back)
{
    // Each entry is a name, a test for being open and a way to close. A panel that is not found
    // gets no entry, so the lambdas can use their pointers without a test.
    if (auto* quests = world.FindComponent<QuestsManager>(true))
        back.panels.push_back({"quests", [quests] { return quests->IsShown(); }, [quests] { quests->HideUI(); }});
    // Closing goes through CancelSelectItem, so leaving by the back key counts as cancelling the
    // choice.
    if (auto* looks = world.FindComponent<SelectItemSpriteUIManager>(true))
        back.panels.push_back({"look", [looks] { return looks->IsOpen(); }, [looks] { looks->CancelSelectItem(); }});
    if (auto* spiner = world.FindComponent<Borit::system::Spiner::Spiner>(true))
        back.panels.push_back({"spinner", [spiner] { return spiner->show; }, [spiner] { spiner->Hide(); }});
    if (auto* hints = world.FindComponent<HintGenagatorManager>(true))
        back.panels.push_back({"free hints", [hints] { return hints->IsShown(); }, [hints] { hints->HideUI(); }});
    if (auto* daily = world.FindComponent<DailyRewardManager>(true))
        back.panels.push_back({"daily calendar", [daily] { return daily->IsShown(); }, [daily] { daily->HideUI(); }});
    if (auto* newYear = world.FindComponent<NewYearEventManager>(true))
        back.panels.push_back({"Nowruz calendar", [newYear] { return newYear->IsShown(); }, [newYear] { newYear->HideUI(); }});
    if (auto* jar = world.FindComponent<ExtraWordsPanel>(true))
        back.panels.push_back({"jar", [jar] { return jar->IsShown(); }, [jar] { jar->HideExtraPanel(); }});
    if (auto* rate = world.FindComponent<Borit::Controller::Rate::Rate>(true))
        back.panels.push_back({"rating", [rate] { return rate->IsShown(); }, [rate] { rate->HideUI(); }});
    // This panel is reached by object names, so the names here must match those in the scene. If
    // they differ, the entry is still added but reports closed, or has no button to click.
    back.panels.push_back(ByCloseButton(world, "story so far", "StoryPanelsCanvas", "StorySoFarPanel", "StorySoFarCloseButton"));
}

} // namespace

// Runs the steps in the order they need one another. The headless flag matters only to
// BuildServices, which passes it to the advert network.
void Build(World& world, const SceneValues& values, const AnimatorControllerLibrary* animations, bool headless)
{
    // Loaded before the art, because the story's closest zoom decides how finely the house
    // pictures are kept.
    StoryContent story = StoryContent::Load(App::StreamingAssetsPath());
    GenerateArt(story);
    // Made before the header, whose counters refer to these currencies by name.
    world.CreateObject("CurrencyManager").AddComponent<CurrencyManager>(Currencies(values));

    // The manager's first run is the scene start, so every piece is wired before it.
    auto& managerObject = world.CreateObject("GameManager");
    managerObject.SetActive(false);
    auto& game = managerObject.AddComponent<GameManager>();
    // The content is moved away here, so nothing after this line may read story; GenerateArt had
    // to use it first.
    game.storyObjects.push_back(&BuildStory(world, values, game, animations, std::move(story)));
    WireStory(game);
    game.puzzleObjects.push_back(&BuildPuzzle(world, values, game, animations));
    BuildHeader(world, values, game, animations);
    BuildBlocker(world, game);
    BuildCurtain(world, values, game, animations);
    BuildServices(world, values, game, animations, headless);
    // The remaining panels are installed once both halves and the services exist, and before the
    // back key is wired, since that searches the world for them.
    StoryScene::InstallPanels(world, values, animations);
    JudgementScene::Install(world, animations);
    RewardsScene::Install(world, values, animations, game);
    TutorialScene::Install(world, animations, game);
    if (auto* back = world.FindComponent<BackKey>()) WireBackKey(world, *back);
    // Lets the manager run, and with it the hooks WireStory added to onSceneStart. Anything the
    // manager needs at the start must be set above this line.
    managerObject.SetActive(true);
}

} // namespace MainScene
