/*
 * Turns polled pointer presses and releases into clicks. Update notes a press this button owns in
 * _pressed, and a release clicks only if the button still owns the point. ShowState then passes
 * the state on to the Image and UiRect of the same object.
 */
#include "engine/ui/Button.hpp"

#include "engine/input/Input.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiRaycast.hpp"
#include "engine/ui/UiRect.hpp"

namespace engine {

void Button::Click()
{
    // A listener may replace the listeners; run the ones present at the click.
    const auto listeners = _listeners;
    for (const auto& listener : listeners)
        if (listener) listener();
}

bool Button::Owns(Vec2 screen) const
{
    // The nearest active button going up decides; a disabled one is passed over in favour of its
    // ancestors.
    for (const SceneObject* o = UiRaycast::TopElementAt(screen); o; o = o->Parent())
        if (const auto* b = o->GetComponent<Button>(); b && b->IsActiveAndEnabled()) return b == this;
    return false;
}

void Button::Update()
{
    if (Input::GetMouseButtonDown()) _pressed = interactable && Owns(Input::MousePosition());
    if (Input::GetMouseButtonUp() && _pressed) {
        // Cleared before Click, so listeners already see the button as released.
        _pressed = false;
        if (interactable && Owns(Input::MousePosition())) Click();
    }
    if (!interactable) _pressed = false;
    ShowState();
}

void Button::OnDisable()
{
    // Drops a half-finished press, so a release after enabling again does not click.
    _pressed = false;
    ShowState();
}

void Button::ShowState()
{
    if (auto* image = Object().GetComponent<Image>())
        image->stateTint = !interactable ? disabledTint : _pressed ? pressedTint : Color::White();
    if (auto* rect = Object().GetComponent<UiRect>()) rect->pressScale = _pressed ? pressedScale : 1.0f;
}

} // namespace engine
