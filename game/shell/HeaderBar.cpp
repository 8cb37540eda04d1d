/*
 * Passes triggers to the header's animator, dropping some according to the last one accepted.
 */
#include "game/shell/HeaderBar.hpp"

#include "engine/anim/Animator.hpp"

void HeaderBar::SendTrigger(const std::string& triggerName)
{
    if (triggerName == _lastTriggerName) return;
    if (_lastTriggerName == "HideCoin" && triggerName == "HideAll") return;
    if (_lastTriggerName == "ShowAll" && triggerName == "HideCoin") return;
    // Clears the earlier trigger first, so that one the animator has not used yet cannot fire
    // after the new one.
    if (controller && !_lastTriggerName.empty()) controller->ResetTrigger(_lastTriggerName);
    _lastTriggerName = triggerName;
    if (controller) controller->SetTrigger(triggerName);
}

void HeaderBar::SetAnimating(bool animating)
{
    if (controller) controller->SetEnabled(animating);
}
