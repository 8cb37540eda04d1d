/*
 * Shows short messages from a fixed pool of toasts, each sent to one of a few slots. Build creates
 * the slots, which only hold positions, and then the pool; ShowMessage picks a slot and the first
 * idle Message and hands over the text and timing. positionIndex is the shared counter for
 * automatic placement. Instance gives access to one manager, which Awake registers and OnDestroy
 * releases.
 */
#include "game/ui/ShowMessagesManager.hpp"

#include "game/ui/Message.hpp"
#include "game/ui/MessageViewKit.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorControllerLibrary.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextBox.hpp"
#include "engine/ui/UiRect.hpp"

#include <string>

using namespace engine;

namespace {

constexpr Vec2 kToastSize{780, 124};

// The object must already have a UiRect, since the result of GetComponent is dereferenced
// unchecked.
UiRect& TopAnchored(SceneObject& object, Vec2 position)
{
    auto& rect = *object.GetComponent<UiRect>();
    rect.SetAnchors({0.5f, 1}, {0.5f, 1});
    rect.anchoredPosition = position;
    return rect;
}

Message& Toast(SceneObject& parent, int index, Vec2 rest, const AnimatorControllerLibrary* animations)
{
    const std::string name = "Message" + std::to_string(index);
    auto& object = MessageViewKit::Element(parent, name.c_str(), {}, kToastSize);
    TopAnchored(object, rest);
    auto& pill = object.AddComponent<Image>();
    // Half the height, 124 / 2 = 62, rounds the ends into half circles.
    pill.shape.radius = kToastSize.y / 2;
    pill.shape.top = {132, 74, 44, 240};
    pill.shape.bottom = {98, 52, 30, 240};
    pill.shape.border = {255, 204, 128, 255};
    pill.shape.borderWidth = 4;
    pill.shape.shadowBlur = 18;
    pill.shape.shadowOffsetY = 8;
    // Keeps the toast from catching the pointer over whatever lies beneath it.
    pill.raycastTarget = false;
    auto& text =
        MessageViewKit::Label(object, "Text", {0, 3}, {kToastSize.x - 70, kToastSize.y - 24}, {}, 50, {255, 246, 226, 255});
    text.style.shadowY = 2;
    auto& animator = object.AddComponent<Animator>();
    if (animations) animator.controller = animations->Find("Pop");
    return object.AddComponent<Message>();
}

} // namespace

ShowMessagesManager* ShowMessagesManager::Instance()
{
    // The search runs only while nothing is stored, and its result is kept. With no current world
    // this returns null and a later call tries again.
    if (!_instance)
        if (World* world = World::Current()) _instance = world->FindComponent<ShowMessagesManager>(true);
    return _instance;
}

ShowMessagesManager& ShowMessagesManager::Build(SceneObject& canvas, const AnimatorControllerLibrary* animations,
                                                const Layout& layout)
{
    auto& root = MessageViewKit::Element(canvas, "Messages", {0, 0}, {0, 0});
    root.GetComponent<UiRect>()->Stretch();
    auto& manager = root.AddComponent<ShowMessagesManager>();
    for (std::size_t i = 0; i < layout.slots.size(); ++i) {
        const std::string name = "Slot" + std::to_string(i);
        auto& slot = MessageViewKit::Element(root, name.c_str(), {}, kToastSize);
        manager._positions.push_back(&TopAnchored(slot, layout.slots[i]));
    }
    // Each toast starts at layout.rest; its slot is chosen only when it is shown. The default
    // layout gives two slots and three toasts.
    for (int i = 0; i < layout.poolSize; ++i) manager._messages.push_back(&Toast(root, i, layout.rest, animations));
    return manager;
}

void ShowMessagesManager::Awake()
{
    // The first manager to wake stays the stored one, and OnDestroy clears the pointer only for
    // that one, so destroying another leaves it in place.
    if (!_instance) _instance = this;
}

void ShowMessagesManager::OnDestroy()
{
    if (_instance == this) _instance = nullptr;
}

void ShowMessagesManager::ShowMessage(const std::string& message, int idexOfPlace, bool hideMessagesAfterShowing,
                                      float delayforHidingMessage, bool isHaveForceShow, bool isHaveForceHide)
{
    const int slots = static_cast<int>(_positions.size());
    // A negative counter is pulled back to 0. Once it reaches the slot count, a toast with an
    // explicit index is dropped as well, because this test comes before the index is looked at.
    if (positionIndex < 0)
        positionIndex = 0;
    else if (positionIndex >= slots)
        return;
    if (idexOfPlace < -1 || idexOfPlace >= slots) return;

    // An item is idle while isShowAnimation is false; with none idle the toast is dropped.
    Message* free = nullptr;
    for (Message* item : _messages)
        if (!item->isShowAnimation) {
            free = item;
            break;
        }
    if (!free) return;

    const int slot = idexOfPlace == -1 ? positionIndex : idexOfPlace;
    free->Show(_positions[static_cast<std::size_t>(slot)]->anchoredPosition, message, hideMessagesAfterShowing,
               delayforHidingMessage, isHaveForceShow, isHaveForceHide);
    // Counted only after a toast was handed over, so a drop leaves the counter as it was. With two
    // slots, automatic toasts go to 0 and then 1, and the counter stops at 2. Nothing in this
    // class lowers it again.
    if (idexOfPlace == -1) ++positionIndex;
}

void ShowMessagesManager::HideAllMessages()
{
    for (Message* item : _messages)
        if (item->isShowAnimation) item->Hide();
}

void ShowMessagesManager::ForceHideAllMessages()
{
    // Unlike HideAllMessages, this reaches every pool item, including those not marked as showing.
    for (Message* item : _messages) item->ForceHide();
}
