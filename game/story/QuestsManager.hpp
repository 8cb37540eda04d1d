#pragma once

#include "game/services/Singleton.hpp"
#include "game/story/StoryEvents.hpp"

#include <vector>

// Keeps the jobs of the current Quest event that are not done yet; the story waits here
// until the last one is done.
class QuestsManager : public ZelvoTool::Helper::Singleton<QuestsManager>, public IEventManager {
public:
    void ApplyEvent(const BaseEvent& baseEvent, std::function<void()> startNextEvent) override;
    // The event's jobs not done yet, in authored order.
    void ManageActiveQuests();
    const std::vector<const Quest*>& ActiveQuests() const { return _activeQuests; }

    static bool IsDone(const Quest& quest);

private:
    const QuestEvent* _questEvent = nullptr;
    std::function<void()> _startNextEvent;
    std::vector<const Quest*> _activeQuests;
};
