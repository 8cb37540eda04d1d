/*
 * Builds the dialogue canvas and wires it into the DialoguesManager that sits on it. Install reads
 * the layout values, then creates the tap area, the character slots, the text card, the two name
 * boxes and the skip button, storing pointers to them in the manager's fields. The parts start
 * inactive; the manager switches them on when a dialogue event arrives and off when it ends.
 * Numbers given beside a value's path are used when the scene values do not supply one.
 */
#include "game/story/DialogueScene.hpp"

#include "game/story/DialoguesManager.hpp"
#include "game/ui/MessageViewKit.hpp"
#include "game/ui/SceneValues.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorControllerLibrary.hpp"
#include "engine/draw/CharacterView.hpp"
#include "engine/platform/App.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextBox.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiRect.hpp"

using namespace engine;

namespace DialogueScene {
namespace {

// Puts both anchors on one point, so the element keeps its own size instead of stretching with its
// parent. The object must already have a UiRect, as the pointer is not checked.
UiRect& Anchored(SceneObject& object, Vec2 anchor)
{
    auto& rect = *object.GetComponent<UiRect>();
    rect.SetAnchors(anchor, anchor);
    return rect;
}

// A slot is a point at its bottom corner; the figure stands beside it, so turning the
// slot about the vertical axis on the right keeps the figure on screen.
void BuildSlot(SceneObject& parent, int index, const SceneValues& v, const AnimatorControllerLibrary* animations,
               DialoguesManager& manager)
{
    auto& slot = MessageViewKit::Element(parent, ("Slot" + std::to_string(index)).c_str(), {0, 0}, {0, 0});
    auto& rect = Anchored(slot, {0, 0});
    rect.pivot = {0, 0};
    const Vec2 size = v.Vector("/figureSize", {340, 720});
    // The figure's centre is half its width from the slot's corner, 170 for a width of 340. A half
    // turn of the slot moves it to -170, which points into the screen from the right edge.
    auto& figure = MessageViewKit::Element(slot, "Figure", {size.x / 2, 0}, size);
    auto& figureRect = Anchored(figure, {0, 0});
    figureRect.pivot = {0.5f, 0};
    auto& view = figure.AddComponent<CharacterView>();
    view.space = DrawSpace::Screen;
    view.height = size.y;
    auto& animator = figure.AddComponent<Animator>(AnimatorControllerLibrary::Find(animations, "DialogueSlot"));
    slot.SetActive(false);
    // These four lists run in parallel: one index means the same slot in each, and the manager
    // uses a speaker's Id as that index. Each slot must therefore add exactly one entry to all
    // four.
    manager._charactersRoot.push_back(&slot);
    manager._charactersAnimator.push_back(&animator);
    manager._charactersTransform.push_back(&rect);
    manager._charactersView.push_back(&view);
}

DialoguesManager::DisplayName BuildNameBox(SceneObject& parent, const char* name, Vec2 position, const SceneValues& v)
{
    const Vec2 size = v.Vector("/nameBox/size", {340, 108});
    auto& box = MessageViewKit::Element(parent, name, position, size);
    Anchored(box, {0.5f, 0});
    auto& image = box.AddComponent<Image>();
    // Lets taps pass through to the tap area; the manager does not count a tap whose top element
    // is anything else.
    image.raycastTarget = false;
    image.shape.radius = v.Number("/nameBox/radius", 48);
    image.shape.top = v.Colour("/nameBox/top", {255, 176, 92, 255});
    image.shape.bottom = v.Colour("/nameBox/bottom", {236, 114, 48, 255});
    image.shape.border = {255, 240, 214, 255};
    image.shape.borderWidth = 6;
    image.shape.shadowBlur = 12;
    image.shape.shadowOffsetY = 6;
    image.shape.gloss = true;
    // The label is smaller than its box by 40 across and 24 down, so a box of 340 by 108 leaves
    // 300 by 84 for the name.
    auto& text = MessageViewKit::Label(box, "Name", {0, 4}, size - Vec2{40, 24}, {},
                                       static_cast<int>(v.Number("/nameBox/textSize", 54)), Color::White());
    text.style.shadowY = 3;
    text.style.shadowColor = {150, 60, 20, 140};
    box.SetActive(false);
    return {&box, &text};
}

} // namespace

DialoguesManager& Install(World& world, const AnimatorControllerLibrary* animations)
{
    const SceneValues v = SceneValues::Load(App::StreamingAssetsPath() / "scenes" / "dialogue.json");
    auto& canvas = UiCanvas::Create(world, "DialogueCanvas", nullptr, static_cast<int>(v.Number("/canvasOrder", 5)));
    auto& manager = canvas.AddComponent<DialoguesManager>();
    manager._yPositionCharacter = v.Number("/yPositionCharacter", 30);
    manager._xPositionOfFirstCharacter = v.Number("/xPositionOfFirstCharacter", 130);
    manager._xPositionOfSecondCharacter = v.Number("/xPositionOfSecondCharacter", 250);
    manager._writingDialogueTime = v.Number("/writingDialogueTime", 2);

    // Taps on the house under a conversation land here, so no button under it is pressed.
    auto& tapArea = MessageViewKit::Veil(canvas, "DialogueTapArea", Color::Clear());
    manager._tapArea = &tapArea.Object();
    tapArea.Object().SetActive(false);

    // The speakers stand on the text card, their feet behind it.
    auto& slots = MessageViewKit::Element(canvas, "Characters", {0, 0}, {0, 0});
    // Raises the bottom edge of the slots' parent, and with it the corners that the slots are
    // anchored to.
    slots.GetComponent<UiRect>()->Stretch(0, v.Number("/charactersBottom", 330), 0, 0);
    // At least one slot is built, even if the value is zero or negative; fractions are cut off, so
    // 2.9 gives 2. Speakers beyond this number get no figure.
    const int slotCount = std::max(1, static_cast<int>(v.Number("/slots", 4)));
    for (int i = 0; i < slotCount; ++i) BuildSlot(slots, i, v, animations, manager);

    auto& root = MessageViewKit::Element(canvas, "DialogueText", v.Vector("/textBox/position", {0, 250}),
                                         v.Vector("/textBox/size", {1020, 400}));
    Anchored(root, {0.5f, 0});
    auto& card = MessageViewKit::Card(root, v.Number("/textBox/radius", 56));
    // Without this a tap on the card would hit the card instead of the tap area, and the
    // conversation would not react to it.
    card.raycastTarget = false;
    const Vec2 margin = v.Vector("/textBox/textMargin", {64, 54});
    auto& textObject = MessageViewKit::Element(root, "Text", {0, 0}, {0, 0});
    // The same margin is kept on opposite sides, so the text area follows the card's size.
    textObject.GetComponent<UiRect>()->Stretch(margin.x, margin.y, margin.x, margin.y);
    auto& text = textObject.AddComponent<TextBox>();
    text.style.pixelSize = static_cast<int>(v.Number("/textBox/textSize", 58));
    text.style.color = v.Colour("/textBox/textColor", MessageViewKit::kInk);
    text.style.align = TextAlign::Right;
    text.style.lineSpacing = 1.2f;
    text.verticalAlign = VerticalAlign::Top;
    root.SetActive(false);
    manager._dialogueTextRoot = &root;
    manager._dialogueText = &text;
    // The name boxes hang on the canvas and not on the text card, so hiding the card does not hide
    // them; the manager hides each one itself.
    manager._leftDisplayName = BuildNameBox(canvas, "LeftName", v.Vector("/nameBox/leftPosition", {-300, 450}), v);
    manager._rightDisplayName = BuildNameBox(canvas, "RightName", v.Vector("/nameBox/rightPosition", {300, 450}), v);

    auto& skip = MessageViewKit::CandyButton(
        canvas, "DialogueSkipButton", v.Vector("/skipButton/position", {160, -110}), v.Vector("/skipButton/size", {250, 110}),
        v.Colour("/skipButton/top", MessageViewKit::kGreenTop), v.Colour("/skipButton/bottom", MessageViewKit::kGreenBottom),
        v.Text("/skipButton/caption"));
    Anchored(skip.Object(), {0, 1});
    // The listener holds a reference to the manager, so the manager has to live as long as the
    // button can be pressed. Both belong to the same canvas.
    skip.AddListener([&manager] { manager.SkipAllDialogues(); });
    skip.Object().SetActive(false);
    manager._skipButton = &skip.Object();
    return manager;
}

} // namespace DialogueScene
