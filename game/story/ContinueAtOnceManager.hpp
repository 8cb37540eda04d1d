#pragma once

#include "game/story/StoryEvents.hpp"

#include "engine/core/Log.hpp"

#include <string>

// Stands in for the manager of a kind of event that is not built yet: it logs the event
// and lets the story go on at once.
class ContinueAtOnceManager : public IEventManager {
public:
    void ApplyEvent(const BaseEvent& baseEvent, std::function<void()> startNextEvent) override
    {
        engine::Log::Info("[Story] " + std::string(EventsTypeName(baseEvent.eventType)) + " event passed over");
        if (startNextEvent) startNextEvent();
    }
};
