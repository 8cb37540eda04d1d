#pragma once

#include "engine/scene/Component.hpp"

#include <string>

namespace engine {
class Animator;
} // namespace engine

// The header bar of currency counters. Its animator takes the triggers "ShowAll", "HideAll",
// "HideExceptCoin" and "HideCoin"; a trigger that repeats the last one, or that would hide
// the coin after "HideCoin" or hide it after "ShowAll", is dropped.
class HeaderBar : public engine::Component {
public:
    engine::Animator* controller = nullptr;

    void SendTrigger(const std::string& triggerName);
    const std::string& LastTriggerName() const { return _lastTriggerName; }
    // The bar animates only in the story half; the puzzle half keeps it as it stands.
    void SetAnimating(bool animating);

private:
    std::string _lastTriggerName;
};
