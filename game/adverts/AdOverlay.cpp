/*
 * Builds and runs a full-screen house advert with a countdown. Build creates the whole object tree
 * once, hidden, and keeps pointers to the parts that change; Play shows it and starts the clock,
 * Update refreshes the countdown, and Close hides it and reports whether the time had run out.
 * _onClosed is both the callback and the sign that an advert is playing: while it is empty, Update
 * and Close do nothing and SecondsLeft is 0.
 */
#include "game/adverts/AdOverlay.hpp"

#include "game/ui/MessageViewKit.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorControllerLibrary.hpp"
#include "engine/core/Log.hpp"
#include "engine/draw/Graphics.hpp"
#include "engine/json/JsonRecord.hpp"
#include "engine/platform/Assets.hpp"
#include "engine/render/ArtKit.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/Texture.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextBox.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiRect.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

namespace ZelvoTool::Money::ADS {

// Names the Content fields for ReadJson in LoadContent; a text added to the struct needs its name
// here too.
ZOLAN_JSON_RECORD(AdOverlay::Content, title, badge, tagline, body, ribbon, rewardedCountdown, rewardedDone, interstitialCountdown)

namespace {

using namespace engine;
using namespace MessageViewKit;

constexpr const char* kCoin = "ads_coin";
constexpr const char* kStar = "ads_star";
constexpr const char* kHeart = "ads_heart";
constexpr const char* kRing = "ads_ring";
constexpr int kOverlayOrder = 1000; // above every panel of the game

void AddSprites()
{
    const Graphics& g = Graphics::Current();
    // kRing is registered last, so finding it means the other three pictures are there as well,
    // and a second Build adds nothing.
    if (!g.renderer || !g.sprites || g.sprites->Has(kRing)) return;
    // Each picture is painted the first time an advert shows it.
    auto add = [&](const char* name, std::function<SurfacePtr()> paint) {
        g.sprites->AddPainting(name, *g.renderer, std::move(paint));
    };
    add(kCoin, [] { return ArtKit::Coin(192); });
    add(kStar, [] { return ArtKit::Star(192, {255, 236, 120, 255}, {255, 178, 40, 255}, {214, 120, 20, 255}); });
    add(kHeart, [] { return ArtKit::Heart(160, {255, 128, 146, 255}, {226, 56, 84, 255}); });
    add(kRing, [] { return ArtKit::Ring(256, 22, {255, 214, 92, 255}); });
}

// Replaces the first "{0}" only, three characters long: "Wait {0} s" with 7 gives "Wait 7 s". A
// text without it comes back unchanged.
std::string WithSeconds(std::string text, int seconds)
{
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(seconds));
    return text;
}

// A rounded box shaded from top to bottom. A radius of half the height gives round ends, and on a
// square a circle: the sun is 170 wide with radius 85. It is no raycast target, so it does not
// take clicks.
Image& Shape(SceneObject& parent, const char* name, Vec2 position, Vec2 size, float radius, Color top, Color bottom)
{
    auto& image = Element(parent, name, position, size).AddComponent<Image>();
    image.shape.radius = radius;
    image.shape.top = top;
    image.shape.bottom = bottom;
    image.raycastTarget = false;
    return image;
}

// The sprite name also serves as the object's name, so it must be one that AddSprites registered.
// The turn is in degrees about the z axis.
Image& Picture(SceneObject& parent, const char* sprite, Vec2 position, float size, float turn = 0)
{
    auto& object = Element(parent, sprite, position, {size, size});
    object.GetTransform().localEulerAngles = {0, 0, turn};
    auto& image = object.AddComponent<Image>(sprite);
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

// A small house under renovation in a sunny garden, the game's own picture.
void HouseScene(SceneObject& card)
{
    auto& scene = Element(card, "HouseScene", {0, 40}, {860, 560});
    Shape(scene, "Sun", {280, 170}, {170, 170}, 85, {255, 240, 150, 255}, {255, 196, 70, 255});
    Shape(scene, "Lawn", {0, -215}, {860, 130}, 65, {146, 212, 102, 255}, {86, 164, 70, 255});
    auto& roof = Shape(scene, "Roof", {0, 70}, {290, 290}, 30, {214, 96, 72, 255}, {168, 58, 48, 255});
    // Turned by 45 degrees, the 290 square becomes a diamond reaching about 205 from its centre at
    // y 70. The walls, created later and reaching up to y 80, cover its lower half, so only the
    // gable shows.
    roof.Object().GetTransform().localEulerAngles = {0, 0, 45};
    auto& body = Shape(scene, "Walls", {0, -70}, {430, 300}, 26, {255, 246, 226, 255}, {246, 216, 178, 255});
    body.shape.shadowBlur = 16;
    body.shape.shadowOffsetY = 8;
    // The door spans y -220 to -50, so its foot meets the lower edge of the walls, which is also
    // at -220.
    auto& door = Shape(scene, "Door", {0, -135}, {110, 170}, 22, {176, 104, 62, 255}, {132, 72, 40, 255});
    Shape(door.Object(), "Knob", {32, -6}, {18, 18}, 9, {255, 214, 92, 255}, {226, 160, 40, 255});
    for (float x : {-140.0f, 140.0f}) {
        auto& window = Shape(scene, "Window", {x, -40}, {100, 100}, 18, {188, 232, 255, 255}, {112, 184, 240, 255});
        window.shape.border = Color::White();
        window.shape.borderWidth = 8;
    }
    Picture(scene, kCoin, {-330, 150}, 130, -12);
    Picture(scene, kStar, {-250, 10}, 96, 14);
    Picture(scene, kCoin, {330, -30}, 104, 10);
    Picture(scene, kHeart, {-300, -150}, 90, -8);
    Picture(scene, kStar, {250, -150}, 80, -16);
}

} // namespace

std::optional<AdOverlay::Content> AdOverlay::LoadContent(const engine::Path& file)
{
    const auto text = Assets::Read(file);
    // A missing file and a text that ReadJson cannot turn into Content both end as an empty
    // result, with the same warning.
    auto content = text ? ReadJson<Content>(*text) : std::nullopt;
    if (!content) Log::Warning("House advert is missing: " + file.string());
    return content;
}

AdOverlay& AdOverlay::Build(World& world, const AnimatorControllerLibrary* animations, const Content& content)
{
    // The sprite names have to be registered before the pictures below refer to them.
    AddSprites();
    auto& root = world.CreateObject("AdOverlay");
    root.AddComponent<UiCanvas>().sortingOrder = kOverlayOrder;
    Veil(root, "Veil", {28, 16, 36, 236});

    auto& card = Element(root, "Card", {0, -30}, {940, 1460});
    auto& cardImage = card.AddComponent<Image>();
    cardImage.shape.radius = 72;
    cardImage.shape.top = {255, 206, 140, 255};
    cardImage.shape.bottom = {244, 126, 98, 255};
    cardImage.shape.border = {255, 244, 224, 255};
    cardImage.shape.borderWidth = 8;
    cardImage.shape.shadowBlur = 40;
    cardImage.shape.shadowOffsetY = 18;
    cardImage.shape.shadowColor = {0, 0, 0, 130};

    auto& badge = Shape(card, "Badge", {340, 660}, {180, 76}, 38, {255, 250, 240, 230}, {255, 236, 214, 230});
    Label(badge.Object(), "Text", {0, 2}, {150, 60}, content.badge, 36, kInk);

    auto& title = Label(card, "Title", {0, 520}, {800, 210}, content.title, 150, Color::White());
    title.style.outline = 5;
    title.style.outlineColor = {176, 74, 40, 255};
    title.style.shadowY = 8;
    title.style.shadowColor = {120, 40, 20, 120};
    auto& tagline = Label(card, "Tagline", {0, 375}, {840, 110}, content.tagline, 62, Color::White());
    tagline.style.shadowY = 4;
    tagline.style.shadowColor = {140, 50, 30, 130};

    HouseScene(card);

    auto& note = Element(card, "Note", {0, -410}, {840, 300});
    Card(note, 48);
    auto& body = Label(note, "Body", {0, 10}, {760, 240}, content.body, 48, kInk);
    body.style.lineSpacing = 1.15f;

    auto& ribbon = Shape(card, "Ribbon", {0, -620}, {640, 130}, 65, kGreenTop, kGreenBottom);
    ribbon.shape.border = Color::White();
    ribbon.shape.borderWidth = 6;
    ribbon.shape.shadowBlur = 14;
    ribbon.shape.shadowOffsetY = 7;
    ribbon.shape.gloss = true;
    auto& ribbonText = Label(ribbon.Object(), "Text", {0, 4}, {580, 100}, content.ribbon, 54, Color::White());
    ribbonText.style.shadowY = 3;

    // The countdown and the way out sit on the top edge of the screen.
    auto& top = Element(root, "TopBar", {0, -110}, {1080, 160});
    // Both anchors sit at the top centre, so the bar's -110 is measured from the top edge whatever
    // the height of the screen.
    top.GetComponent<UiRect>()->SetAnchors({0.5f, 1}, {0.5f, 1});
    // The ring and the seconds are children of this disc. ShowCountdown hides all three by
    // switching off the ring's parent, so the ring must stay directly under it.
    auto& timer = Shape(top, "Countdown", {430, 0}, {140, 140}, 70, {60, 36, 52, 230}, {40, 22, 36, 230});
    auto& ring = Picture(timer.Object(), kRing, {0, 0}, 132);
    ring.fillMethod = FillMethod::Radial;
    auto& seconds = Label(timer.Object(), "Seconds", {0, 2}, {110, 90}, {}, 58, Color::White());
    auto& status = Label(top, "Status", {70, 0}, {520, 100}, {}, 46, Color::White());
    status.style.align = TextAlign::Right;
    status.style.shadowY = 3;

    // Added before the close button because the button's listener keeps a reference to it.
    auto& overlay = root.AddComponent<AdOverlay>();
    auto& close = CloseButton(top, "CloseButton", {-430, 0}, 124);
    close.AddListener([&overlay] { overlay.Close(); });

    auto& panel = root.AddComponent<Animator>();
    if (animations) panel.controller = animations->Find("Panel");
    // The panel's animation ignores the game's time scale, as the countdown does, so an advert
    // still opens and closes while the game is paused.
    panel.useUnscaledTime = true;
    DeactivateWhenHidden(panel);

    overlay._content = content;
    overlay._panel = &panel;
    overlay._ring = &ring;
    overlay._seconds = &seconds;
    overlay._status = &status;
    root.SetActive(false);
    return overlay;
}

void AdOverlay::Play(AdKind kind, double seconds, bool autoClose, std::function<void(bool)> onClosed)
{
    _kind = kind;
    _length = Clock::FromSeconds(seconds);
    _autoClose = autoClose;
    // Must hold a function, since a filled _onClosed is what marks the advert as playing. It is
    // set before ShowCountdown, which would otherwise read 0 seconds left.
    _onClosed = std::move(onClosed);
    ShowPanel(*_panel, true);
    _startedAt = GetWorld().GetClock().RealTime();
    // Drawn at once, so the panel does not open with the numbers of the previous advert.
    ShowCountdown();
}

void AdOverlay::Close()
{
    if (!_onClosed) return;
    // Read before _onClosed is emptied, because SecondsLeft returns 0 without it and each advert
    // would then count as watched. A 30 second advert closed after 12 has 18 left, so the result
    // is false.
    const bool watchedToEnd = SecondsLeft() <= 0;
    ShowPanel(*_panel, false);
    // Emptied before the call, so the callback runs once and may itself start another Play. The
    // panel is hidden first for the same reason: a new Play then has the last word.
    std::exchange(_onClosed, {})(watchedToEnd);
}

double AdOverlay::SecondsLeft() const
{
    if (!_onClosed) return 0;
    const Clock::Ticks elapsed = GetWorld().GetClock().RealTime() - _startedAt;
    // Never below zero: with a length of 15, 6.5 seconds elapsed leave 8.5, and 16 elapsed leave
    // 0.
    return std::max(0.0, Clock::ToSeconds(_length - elapsed));
}

void AdOverlay::Update()
{
    if (!_onClosed) return;
    ShowCountdown();
    // Without autoClose the advert stays at zero until the player closes it.
    if (_autoClose && SecondsLeft() <= 0) Close();
}

void AdOverlay::ShowCountdown()
{
    const double left = SecondsLeft();
    // Rounded up, so 4.2 seconds left reads 5 and 0.1 still reads 1. The number reaches 0 only
    // when the time is really over, the same moment from which Close reports a full watch.
    const int whole = static_cast<int>(std::ceil(left));
    const double length = Clock::ToSeconds(_length);
    // The ring follows the unrounded time and so shrinks smoothly: 6 of 15 seconds left fill 0.4
    // of it. A zero length would divide by zero and gives an empty ring instead.
    _ring->fillAmount = length > 0 ? static_cast<float>(left / length) : 0;
    _ring->Object().Parent()->SetActive(whole > 0);
    _seconds->text = std::to_string(whole);
    // Once the time is up, a rewarded video shows its closing text and an interstitial shows none.
    if (_kind == AdKind::Rewarded)
        _status->text = whole > 0 ? WithSeconds(_content.rewardedCountdown, whole) : _content.rewardedDone;
    else
        _status->text = whole > 0 ? WithSeconds(_content.interstitialCountdown, whole) : std::string();
}

} // namespace ZelvoTool::Money::ADS
