#pragma once

#include "engine/core/Math.hpp"
#include "engine/render/Color.hpp"
#include "engine/scene/Component.hpp"

#include <functional>
#include <vector>

namespace engine {

// A screen-space button on an object with a UiRect (and usually an Image).
// A click is a pointer press and release both over it, while interactable and
// not covered by another element. Pressed, its Image darkens and it shrinks a
// little about its pivot.
class Button : public Component {
public:
    bool interactable = true;
    Color pressedTint{205, 205, 205, 255};
    Color disabledTint{200, 200, 200, 170};
    float pressedScale = 0.94f;

    void AddListener(std::function<void()> listener) { _listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { _listeners.clear(); }
    std::size_t ListenerCount() const { return _listeners.size(); }
    // Runs the listeners as a click does (scripts press buttons by name through it).
    void Click();
    bool IsPressed() const { return _pressed; }

    void Update() override;
    void OnDisable() override;

private:
    // The press at this point belongs to this button: the topmost element there
    // is this button's object or one inside it with no nearer button.
    bool Owns(Vec2 screen) const;
    void ShowState();

    std::vector<std::function<void()>> _listeners;
    bool _pressed = false;
};

} // namespace engine
