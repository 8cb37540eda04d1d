#pragma once

#include "engine/scene/Component.hpp"

#include <functional>
#include <string>

namespace engine {
class Button;
class SceneObject;
class TextBox;
} // namespace engine

// The start-up prompt: a plain panel with a text, a submit button and an optional
// cancel button. Its text is drawn as given: callers pass Persian already shaped and in
// visual order.
class MessageController : public engine::Component {
public:
    using Action = std::function<void()>;

    static inline MessageController* instance = nullptr;

    // Builds the panel under the canvas, hidden, with the controller on it.
    static MessageController& Build(engine::SceneObject& canvas);

    engine::SceneObject* panel = nullptr;
    engine::TextBox* message_txt = nullptr;
    engine::Button* submit_btn = nullptr;
    engine::Button* cancel_btn = nullptr;

    // Submit runs _submitAction, then hides the panel when _allowHideSubmit; without a
    // cancel action there is no cancel button.
    void Show(const std::string& _message, Action _submitAction, bool _allowHideSubmit, Action _cancelAction = {});
    void Hide();

    void Awake() override;
    void OnDestroy() override;
};
