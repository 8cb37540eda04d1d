/*
 * Shows a prompt with a submit button and an optional cancel button. Build puts the controller on
 * a root that stays active and toggles only the child panel, so hiding the prompt leaves the
 * controller running. Each Show replaces the listeners of the one before, and the static instance
 * gives access to the controller between Awake and OnDestroy.
 */
#include "game/ui/MessageController.hpp"

#include "game/ui/MessageViewKit.hpp"

#include "engine/scene/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextBox.hpp"
#include "engine/ui/UiRect.hpp"

using namespace engine;
using namespace MessageViewKit;

namespace {
// Half the 370 button width: submit spans 0 to 370 and cancel -370 to 0, so the two meet at the
// card's centre.
constexpr float kSubmitX = 185;
}

MessageController& MessageController::Build(SceneObject& canvas)
{
    auto& root = Element(canvas, "StartupMessage", {0, 0}, {0, 0});
    root.GetComponent<UiRect>()->Stretch();
    auto& controller = root.AddComponent<MessageController>();

    auto& view = Element(root, "Panel", {0, 0}, {0, 0});
    view.GetComponent<UiRect>()->Stretch();
    Veil(view, "Veil", {46, 24, 10, 150});
    auto& card = Element(view, "Card", {0, 0}, {900, 700});
    Card(card, 64);
    auto& text = Label(card, "Text", {0, 110}, {780, 380}, {}, 54, kInk);
    text.style.direction = TextDirection::Visual;
    text.style.lineSpacing = 1.15f;
    controller.panel = &view;
    controller.message_txt = &text;
    // Right to left: the answer that goes on is on the right.
    controller.submit_btn = &CandyButton(card, "SubmitButton", {kSubmitX, -220}, {370, 150}, kGreenTop, kGreenBottom, "تایید");
    controller.cancel_btn = &CandyButton(card, "CancelButton", {-kSubmitX, -220}, {370, 150}, kRedTop, kRedBottom, "انصراف");
    view.SetActive(false);
    return controller;
}

void MessageController::Awake()
{
    instance = this;
}

void MessageController::OnDestroy()
{
    // Clears the pointer only if it is still this controller, so a newer one that has taken over
    // stays registered.
    if (instance == this) instance = nullptr;
}

void MessageController::Show(const std::string& _message, Action _submitAction, bool _allowHideSubmit, Action _cancelAction)
{
    panel->SetActive(true);
    message_txt->text = _message;
    submit_btn->RemoveAllListeners();
    if (_submitAction) submit_btn->AddListener(std::move(_submitAction));
    // Added after the action, so the panel closes once that has run. Without the flag, submit
    // leaves the panel open until something calls Hide.
    if (_allowHideSubmit) submit_btn->AddListener([this] { Hide(); });
    const bool hasCancel = static_cast<bool>(_cancelAction);
    // Alone, submit sits in the centre at x 0; beside cancel it goes back to 185.
    submit_btn->Object().GetComponent<UiRect>()->anchoredPosition.x = hasCancel ? kSubmitX : 0;
    cancel_btn->Object().SetActive(hasCancel);
    cancel_btn->RemoveAllListeners();
    if (_cancelAction) {
        cancel_btn->AddListener(std::move(_cancelAction));
        cancel_btn->AddListener([this] { Hide(); });
    }
}

void MessageController::Hide()
{
    panel->SetActive(false);
}
