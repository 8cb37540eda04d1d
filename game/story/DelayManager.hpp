/*
 * Declares an event manager with a timer routine that takes event and callback by value, so the
 * routine holds copies of its own.
 */
#pragma once

#include "game/common/Singleton.hpp"
#include "game/story/StoryEvents.hpp"

#include "engine/scene/Routine.hpp"

// Pauses the story for a Delay event's seconds.
class DelayManager : public ZelvoTool::Helper::Singleton<DelayManager>, public IEventManager {
public:
    void ApplyEvent(const BaseEvent& baseEvent, std::function<void()> startNextEvent) override;
    engine::Routine StartTimer(DelayEvent delayEvent, std::function<void()> startNextEvent);

private:
    DelayEvent _delayEvent;
};
