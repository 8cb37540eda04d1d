#include "game/story/QuestsManager.hpp"

#include "game/persistence/SaveLoadHandler.hpp"

bool QuestsManager::IsDone(const Quest& quest) { return SaveLoadHandler::GetIsQuestDone(quest.questName); }

void QuestsManager::ApplyEvent(const BaseEvent& baseEvent, std::function<void()> startNextEvent)
{
    _questEvent = &static_cast<const QuestEvent&>(baseEvent);
    _startNextEvent = std::move(startNextEvent);
    ManageActiveQuests();
    if (!_activeQuests.empty()) return;
    auto next = std::move(_startNextEvent);
    _startNextEvent = nullptr;
    if (next) next();
}

void QuestsManager::ManageActiveQuests()
{
    _activeQuests.clear();
    if (!_questEvent) return;
    for (const Quest& quest : _questEvent->quests)
        if (!IsDone(quest)) _activeQuests.push_back(&quest);
}
