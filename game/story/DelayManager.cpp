/*
 * Each Delay event gets its own StartTimer routine, which waits out the seconds and then calls the
 * continuation if one was given.
 */
#include "game/story/DelayManager.hpp"

void DelayManager::ApplyEvent(const BaseEvent& baseEvent, std::function<void()> startNextEvent)
{
    StartRoutine(StartTimer(static_cast<const DelayEvent&>(baseEvent), std::move(startNextEvent)));
}

engine::Routine DelayManager::StartTimer(DelayEvent delayEvent, std::function<void()> startNextEvent)
{
    _delayEvent = delayEvent;
    co_await engine::WaitSeconds(delayEvent.delay);
    if (startNextEvent) startNextEvent();
}
