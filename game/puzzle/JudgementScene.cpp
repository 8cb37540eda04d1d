/*
 * Builds the judging side of the puzzle scene and ties it to the wheel and board already there.
 * Install returns early if a judge exists or the puzzle lacks a part it needs; otherwise it builds
 * the jar, then the jar's panel, then the end panel, and last the WordJudge with its callbacks.
 * That order is fixed, because the jar's panel uses the jar's button and reward, and the judge is
 * given the jar and the end panel. The builders take positions, colours and texts from one
 * SceneValues, mostly with a fallback at the call.
 */
#include "game/puzzle/JudgementScene.hpp"

#include "game/puzzle/BoardBuilder.hpp"
#include "game/puzzle/DrawLineManager.hpp"
#include "game/puzzle/EndLevelPanel.hpp"
#include "game/puzzle/ExtraWordsJar.hpp"
#include "game/puzzle/ExtraWordsPanel.hpp"
#include "game/puzzle/GamePlayManager.hpp"
#include "game/puzzle/HintManager.hpp"
#include "game/puzzle/JudgementArt.hpp"
#include "game/puzzle/LetterFlights.hpp"
#include "game/puzzle/PuzzleLayout.hpp"
#include "game/puzzle/ReactingCharacter.hpp"
#include "game/puzzle/ShowSelectedTextManager.hpp"
#include "game/puzzle/WheelController.hpp"
#include "game/puzzle/WordJudge.hpp"
#include "game/shell/GameManager.hpp"
#include "game/ui/MessageViewKit.hpp"
#include "game/ui/SceneValues.hpp"
#include "game/ui/UiParticles.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorControllerLibrary.hpp"
#include "engine/draw/Graphics.hpp"
#include "engine/draw/ParticleBurst.hpp"
#include "engine/platform/App.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextBox.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiRect.hpp"

using namespace engine;
using namespace MessageViewKit;

namespace {

// Canvases of the puzzle half and above it: the puzzle's own interface is 1, the header 10.
constexpr int kJarCanvas = 2, kPanelCanvas = 20;
constexpr const char* kCoinIcon = "CurrencyIcon_Coin";
constexpr const char* kMoneyIcon = "CurrencyIcon_Money";

// An element anchored at a fraction of its parent.
SceneObject& Anchored(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size)
{
    // Both anchors get the same point, so the rectangle has a fixed size instead of stretching,
    // and its position is an offset from that fraction of the parent.
    auto& object = Element(parent, name, position, size);
    object.GetComponent<UiRect>()->SetAnchors(anchor, anchor);
    return object;
}

Image& Picture(SceneObject& object, const std::string& sprite)
{
    auto& image = object.AddComponent<Image>(sprite);
    image.preserveAspect = true;
    // Pictures let the pointer through by default, so art laid over a button does not take its
    // presses; a picture that must be pressed switches this back on.
    image.raycastTarget = false;
    return image;
}

std::string Formatted(std::string format, int value)
{
    // The 3 is the length of "{0}". Only the first one is replaced, and a format without it comes
    // back unchanged: "+{0}" with 25 gives "+25".
    if (const auto at = format.find("{0}"); at != std::string::npos) format.replace(at, 3, std::to_string(value));
    return format;
}

// Gives a panel's root the "Panel" animator and leaves the root inactive, so a freshly built panel
// is not on screen. The returned animator is what the panel component keeps.
Animator& Panel(SceneObject& root, const AnimatorControllerLibrary* animations)
{
    auto& panel = root.AddComponent<Animator>(AnimatorControllerLibrary::Find(animations, "Panel"));
    DeactivateWhenHidden(panel);
    root.SetActive(false);
    return panel;
}

// --- The jar -----------------------------------------------------------------------------

ExtraWordsJar& BuildJar(World& world, SceneObject& puzzle, const SceneValues& v, const AnimatorControllerLibrary* animations,
                        WheelController& wheel, BoardBuilder& board)
{
    auto& canvas = UiCanvas::Create(world, "JudgementHud", &puzzle, kJarCanvas);
    auto& holder = Anchored(canvas, "ExtraWords", v.Vector("/jar/anchor", {1, 0}), v.Vector("/jar/position", {-116, 745}),
                            v.Vector("/jar/size", {180, 180}));
    // The component sits on the holder and not on the button inside it, because the button is
    // switched off below while the holder stays active.
    auto& jar = holder.AddComponent<ExtraWordsJar>();
    // The cast drops fractions, so a capacity of 10.7 in the file would count as 10.
    jar._capecityFoundExtra = static_cast<int>(v.Number("/jar/capacity", 10));
    jar._extrawordReward = static_cast<int>(v.Number("/jar/reward", 25));

    auto& button = world.CreateObject("ExtraWordsJar", &holder);
    button.AddComponent<UiRect>().Stretch();
    // Picture has just turned the raycast target off; the Button on this same object needs it on
    // to receive presses.
    Picture(button, JudgementArt::kJar).raycastTarget = true;
    button.AddComponent<Button>();
    jar.animator = &button.AddComponent<Animator>(AnimatorControllerLibrary::Find(animations, "ExtraWordJar"));
    auto& alert = Element(button, "Alert", v.Vector("/jar/alertPosition", {62, 62}), v.Vector("/jar/alertSize", {70, 70}));
    Picture(alert, JudgementArt::kJarAlert);
    alert.SetActive(false);
    // The count so far, on a small plate under the jar.
    auto& plate = Element(button, "Count", v.Vector("/jar/countPosition", {0, -42}), v.Vector("/jar/countSize", {124, 50}));
    auto& plateFace = plate.AddComponent<Image>();
    // Half the default plate height of 50, which makes the ends fully round. A different
    // /jar/countSize needs a new radius to keep that look.
    plateFace.shape.radius = 25;
    plateFace.shape.top = {255, 247, 232, 240};
    plateFace.shape.bottom = {250, 226, 198, 240};
    plateFace.raycastTarget = false;
    jar.countText = &Label(plate, "Text", {0, 2}, {110, 44}, "", 32, kInk);
    // Handed over raw, since it has two placeholders and Formatted fills only "{0}".
    jar.countFormat = v.Text("/jar/countFormat", "{0}/{1}");
    // Hidden until something else activates it; the wiring below works on the inactive button all
    // the same.
    button.SetActive(false);

    // With a PuzzleLayout in the scene the holder is registered there together with its distance
    // value; without one the jar keeps the position given above.
    if (auto* layout = world.FindComponent<PuzzleLayout>(true))
        layout->screenControls.push_back({holder.GetComponent<UiRect>(), v.Number("/jar/aboveWheelTop", 107)});
    jar.jarButton = &button;
    jar.jarRect = button.GetComponent<UiRect>();
    jar._extraWordAlert = &alert;
    // Read once, so the wheel must have its camera before Install runs, and a camera swapped on
    // the wheel later does not reach the jar.
    jar.camera = wheel.camera;
    jar.wheel = &wheel;
    jar.board = &board;
    return jar;
}

// Needs a jar that BuildJar has finished: the text quotes its reward, and the listener that opens
// the panel goes onto its button.
ExtraWordsPanel& BuildJarPanel(SceneObject& canvas, const SceneValues& v, const AnimatorControllerLibrary* animations,
                               ExtraWordsJar& jar)
{
    auto& root = Element(canvas, "ExtraWordsPanel", {0, 0}, {0, 0});
    root.GetComponent<UiRect>()->Stretch();
    Veil(root, "Veil", {46, 24, 10, 150});
    auto& card = Element(root, "Card", {0, 40}, {900, 1000});
    Card(card, 64);
    TitleRibbon(card, {0, 480}, v.Text("/jarPanel/title"), 62);
    auto& close = CloseButton(card, "CloseButton", {-410, 460}, 120);

    Picture(Element(card, "Jar", {0, 250}, {260, 260}), JudgementArt::kJar);
    // The reward is written into the text here, once. With the default reward of 25, "{0}" in the
    // file becomes 25; changing the jar's field afterwards leaves this label as it is.
    auto& text = Label(card, "Text", {0, 30}, {800, 200}, Formatted(v.Text("/jarPanel/text"), jar._extrawordReward), 42, kInk);
    text.style.lineSpacing = 1.2f;

    auto& bar = Element(card, "Bar", {0, -130}, {700, 90});
    auto& back = bar.AddComponent<Image>();
    back.shape.radius = 45;
    back.shape.top = v.Colour("/jarPanel/barBack", {233, 211, 184, 255});
    back.shape.bottom = back.shape.top;
    back.raycastTarget = false;
    auto& fillObject = Element(bar, "Fill", {0, 0}, {0, 0});
    fillObject.GetComponent<UiRect>()->Stretch(8, 8, 8, 8);
    auto& fill = fillObject.AddComponent<Image>();
    // The bar is 90 high and the fill is inset by 8 on each side, which leaves 74; 37 is half of
    // that. The back uses 45, half of 90, so both have round ends and the rim keeps an even width.
    // Change height, inset and radii together.
    fill.shape.radius = 37;
    fill.shape.top = v.Colour("/jarPanel/barTop", {191, 227, 255, 255});
    fill.shape.bottom = v.Colour("/jarPanel/barBottom", {125, 184, 238, 255});
    fill.shape.gloss = true;
    fill.fillFromEnd = true; // right to left, as the player reads
    fill.raycastTarget = false;
    Picture(Element(bar, "Sugar", {380, 0}, {120, 120}), JudgementArt::kSugar);
    // The current count stands to the right of the middle word and the maximum to the left, in
    // step with the fill that grows from the right.
    auto& current = Label(bar, "Current", {70, 2}, {120, 80}, "0", 50, kInk);
    Label(bar, "Of", {0, 2}, {90, 80}, v.Text("/jarPanel/of"), 44, kInk);
    auto& maximum = Label(bar, "Maximum", {-70, 2}, {120, 80}, "10", 50, kInk);

    auto& claim = CandyButton(card, "ClaimButton", {0, -330}, {560, 170}, kGreenTop, kGreenBottom, v.Text("/jarPanel/claim"));
    // Takes exactly the place and size of the claim button, so the two are meant to be shown in
    // turn. Both are left active here, and the panel receives both to switch between them. This
    // one has no Button, so it is only a picture of a button.
    auto& notFull = Element(card, "NotFull", {0, -330}, {560, 170});
    auto& notFullFace = notFull.AddComponent<Image>();
    notFullFace.shape.radius = 70;
    notFullFace.shape.top = {214, 204, 192, 255};
    notFullFace.shape.bottom = {184, 172, 160, 255};
    notFullFace.raycastTarget = false;
    Label(notFull, "Text", {0, 4}, {500, 140}, v.Text("/jarPanel/notFull"), 60, {250, 246, 240, 255});

    auto& panel = root.AddComponent<ExtraWordsPanel>();
    panel.jar = &jar;
    // Switches the whole root off, so everything built above starts hidden along with it.
    panel._extraWordPanel = &Panel(root, animations);
    panel._fillProgressBarImage = &fill;
    panel._extraWordsCurrentCountText = &current;
    panel._extraWordsMaximumCountText = &maximum;
    panel._resiveRewardActive = &claim;
    panel._resiveRewardDeactive = &notFull;
    close.AddListener([&panel] { panel.HideExtraPanel(); });
    // The jar's button lies on another canvas than this panel but calls it by reference, so the
    // panel must live as long as that button. Both hang under the puzzle's root.
    jar.jarButton->GetComponent<Button>()->AddListener([&panel] { panel.ShowExtraPanel(); });
    return panel;
}

// --- The end panel -----------------------------------------------------------------------

SceneObject& RewardPlate(SceneObject& card, const char* name, Vec2 position, const SceneValues& v, const char* icon,
                         TextBox*& text)
{
    auto& plate = Element(card, name, position, {320, 150});
    auto& face = plate.AddComponent<Image>();
    face.shape.radius = 60;
    face.shape.top = v.Colour("/endPanel/plateTop", {255, 241, 220, 255});
    face.shape.bottom = v.Colour("/endPanel/plateBottom", {246, 217, 180, 255});
    face.shape.shadowBlur = 10;
    face.shape.shadowOffsetY = 5;
    face.raycastTarget = false;
    Picture(Element(plate, "Icon", {85, 0}, {120, 120}), icon);
    // The parameter is a reference to the caller's pointer, so this assignment fills the end
    // panel's own field and the caller has nothing left to link.
    text = &Label(plate, "Count", {-55, 2}, {170, 110}, "0", 76, kInk);
    text->style.face = FontFace::Bold;
    return plate;
}

ParticleBurst& Confetti(SceneObject& parent, Vec2 position, Color colour)
{
    auto& object = Element(parent, "Confetti", position, {10, 10});
    auto& burst = object.AddComponent<ParticleBurst>();
    burst.burstCount = 36;
    burst.speedMin = 3.5f;
    burst.speedMax = 7.5f;
    burst.lifetimeMin = 0.7f;
    burst.lifetimeMax = 1.3f;
    // The pull downward bends the paths within a particle's life: one thrown straight up at 3.5
    // turns after about 0.6 seconds (3.5 / 6), one at 7.5 after 1.25, just inside the longest
    // lifetime of 1.3.
    burst.gravity = {0, -6};
    burst.startSize = 0.7f;
    burst.endSize = 0.2f;
    burst.startColor = colour;
    // The same colour with no opacity, so the pieces fade out instead of vanishing at the end of
    // their life.
    burst.endColor = colour.WithAlpha(0);
    object.AddComponent<UiParticles>().burst = &burst;
    return burst;
}

EndLevelPanel& BuildEndPanel(SceneObject& canvas, const SceneValues& v, const AnimatorControllerLibrary* animations)
{
    // A sibling of the panel's root and not its child, so this marker stays active while the panel
    // is hidden.
    auto& middle = Element(canvas, "MiddleScreen", {0, 0}, {10, 10});
    auto& root = Element(canvas, "EndLevelPanel", {0, 0}, {0, 0});
    root.GetComponent<UiRect>()->Stretch();
    Veil(root, "Veil", {46, 24, 10, 150});
    auto& card = Element(root, "Card", {0, 0}, {900, 960});
    Card(card, 64);
    TitleRibbon(card, {0, 460}, v.Text("/endPanel/title"), 62);
    Label(card, "Subtitle", {0, 320}, {800, 90}, v.Text("/endPanel/subtitle"), 46, kTitleInk);

    // Added before the plates, because RewardPlate writes the count labels straight into its
    // fields.
    auto& panel = root.AddComponent<EndLevelPanel>();
    RewardPlate(card, "CoinReward", {190, 140}, v, kCoinIcon, panel._endRewardCoinText);
    RewardPlate(card, "MoneyReward", {-190, 140}, v, kMoneyIcon, panel._endRewardMoneyText);

    auto& collect =
        CandyButton(card, "CollectButton", {0, -90}, {580, 170}, kGreenTop, kGreenBottom, v.Text("/endPanel/collect"));
    auto& advertise =
        CandyButton(card, "AdvertiseButton", {0, -310}, {580, 200}, kBlueTop, kBlueBottom, v.Text("/endPanel/advertise"));
    // The caption moves up by 28 and gets a set size to make room for the coin line at -50 on the
    // same button. A button without a caption is left as it is.
    if (TextBox* caption = Caption(advertise)) {
        caption->Object().GetComponent<UiRect>()->anchoredPosition = {0, 28};
        caption->style.pixelSize = 64;
    }
    auto& extra = Label(advertise.Object(), "ExtraCoins", {-28, -50}, {250, 60}, "", 40, {235, 245, 255, 255});
    // Measured from their centres, the amount spans -153 to 97 and the coin 101 to 159, so they
    // sit side by side with a gap of 4.
    Picture(Element(advertise.Object(), "Coin", {130, -50}, {58, 58}), kCoinIcon);
    // Passed on unfilled, because the amount is not known while the scene is being built.
    panel.advertiseCoinFormat = v.Text("/endPanel/advertiseCoins", "{0}");
    panel._endRewardAdvertiseCoinText = &extra;

    const Color colours[] = {{255, 214, 102, 255}, {255, 128, 110, 255}, {120, 200, 255, 255}, {150, 226, 120, 255}};
    const Vec2 places[] = {{-300, 380}, {300, 380}, {-180, 520}, {180, 520}};
    // The bound must match the length of both arrays above, so a new burst needs a colour, a place
    // and a higher bound. The bursts hang on the canvas and not on the root, so hiding the panel
    // does not switch them off.
    for (int i = 0; i < 4; ++i) panel._endLevelParticles.push_back(&Confetti(canvas, places[i], colours[i]));

    panel.panel = &Panel(root, animations);
    panel._middleScreenRect = middle.GetComponent<UiRect>();
    collect.AddListener([&panel] { panel.NormalLoadStoryScene(); });
    advertise.AddListener([&panel] { panel.AdvertiseLoadStoryScene(); });
    return panel;
}

} // namespace

// Each piece is looked up on its own, so the result can be partly filled; a null field means that
// piece is not in the world.
JudgementScene JudgementScene::Find(const World& world)
{
    JudgementScene found;
    found.judge = world.FindComponent<WordJudge>(true);
    found.jar = world.FindComponent<ExtraWordsJar>(true);
    found.jarPanel = world.FindComponent<ExtraWordsPanel>(true);
    found.endPanel = world.FindComponent<EndLevelPanel>(true);
    return found;
}

JudgementScene JudgementScene::Install(World& world, const AnimatorControllerLibrary* animations)
{
    // The judge alone marks a world as done. A repeated call returns here, before any object is
    // built or callback set again.
    if (JudgementScene present = Find(world); present.judge) return present;
    auto* gamePlay = world.FindComponent<GamePlayManager>(true);
    auto* board = world.FindComponent<BoardBuilder>(true);
    auto* wheel = world.FindComponent<WheelController>(true);
    // Checked before anything is created, so a failed call leaves the world as it was and returns
    // a result with only null pointers.
    if (!gamePlay || !board || !wheel) {
        Log::Error("[JudgementScene] the scene has no puzzle half to judge words in");
        return {};
    }
    auto* game = world.FindComponent<GameManager>(true);
    const Graphics& graphics = Graphics::Current();
    // Comes before the builders, whose pictures refer to this art by sprite name.
    JudgementArt::Generate(graphics.renderer, graphics.sprites);
    const SceneValues values = SceneValues::Load(App::StreamingAssetsPath() / "scenes" / "judgement.json");
    // The GameManager is optional: without one the callback does nothing, so its users can call it
    // without asking. The pointer is copied into each user, so the manager must outlive them.
    auto setCanClick = [game](bool value) {
        if (game) game->canClickButtons = value;
    };

    // The puzzle half's root: the controller may sit on one of its children.
    SceneObject* root = &gamePlay->Object();
    while (root->Parent()) root = root->Parent();
    SceneObject& puzzle = *root;
    JudgementScene scene;
    scene.jar = &BuildJar(world, puzzle, values, animations, *wheel, *board);
    auto& panels = UiCanvas::Create(world, "JudgementPanels", &puzzle, kPanelCanvas);
    scene.jarPanel = &BuildJarPanel(panels, values, animations, *scene.jar);
    scene.jarPanel->setCanClickButtons = setCanClick;
    scene.endPanel = &BuildEndPanel(panels, values, animations);
    scene.endPanel->gamePlay = gamePlay;
    scene.endPanel->setCanClickButtons = setCanClick;

    WordJudge& judge = puzzle.AddComponent<WordJudge>();
    scene.judge = &judge;
    judge.gamePlay = gamePlay;
    judge.board = board;
    judge.wheel = wheel;
    judge.line = world.FindComponent<DrawLineManager>(true);
    judge.selectedText = world.FindComponent<ShowSelectedTextManager>(true);
    judge.jar = scene.jar;
    judge.endPanel = scene.endPanel;
    judge.setCanClickButtons = setCanClick;

    // These callbacks hold the judge by reference, so it must live as long as the wheel and the
    // board. The three check callbacks replace whatever was there, while isPlaying,
    // setCanClickButtons and launchFlight are filled only when still empty, which keeps an earlier
    // owner's choice.
    wheel->checkTrueWord = [&judge] { judge.CheckTrueWord(); };
    // The wheel counts as in play only while the game runs and the level has not ended.
    if (!wheel->isPlaying) wheel->isPlaying = [gamePlay] { return gamePlay->IsPlayGame() && !gamePlay->IsLevelEnd(); };
    board->checkShowWord = [&judge] { judge.CheckShowWord(); };
    board->checkEndGame = [&judge] { judge.StartEndGameCheck(false); };
    if (!board->setCanClickButtons) board->setCanClickButtons = setCanClick;
    // A pool is created only if the board has no launcher yet; otherwise it would sit in the scene
    // unused.
    if (!board->launchFlight) {
        auto& flights = world.CreateObject("LetterFlights", &puzzle).AddComponent<LetterFlights>();
        board->launchFlight = [&flights](BoardBuilder::Flight flight) { flights.Launch(std::move(flight)); };
    }
    if (SceneObject* back = puzzle.Find("BackButton"))
        if (auto* button = back->GetComponent<Button>()) {
            // Earlier listeners are dropped first, or one press would run the old action as well
            // as the end panel's.
            button->RemoveAllListeners();
            // Copied to a local pointer because scene is gone when this function returns; a
            // reference to it in the listener would dangle.
            EndLevelPanel* end = scene.endPanel;
            button->AddListener([end] { end->BackToStorySceneButton(); });
        }
    // The hints and the reacting character may join the scene after the judgement.
    judge.showCharacterAnimation = [&world,
                                    character = static_cast<ReactingCharacter*>(nullptr)](const std::string& name) mutable {
        // The search repeats on each call until it succeeds, then the pointer is kept inside the
        // mutable lambda. From then on the character must live as long as the judge. A missing or
        // inactive character means the request is dropped.
        if (!character) character = world.FindComponent<ReactingCharacter>(true);
        if (character && character->Object().ActiveInHierarchy())
            character->StartRoutine(character->ShowCharacterAnimation(name));
    };
    // Links only a HintManager that is in the world at this moment.
    if (auto* hints = world.FindComponent<HintManager>(true)) hints->checkShowWord = [&judge] { judge.CheckShowWord(); };
    return scene;
}
