/*
 * Drives the story from a stored place, a narrative index and an event index, and passes the event
 * found there to the manager of its kind. StartEvents and NextEvent both go through Run, which
 * queues steps and plays them in a loop; a manager's continuation comes back as another NextEvent.
 * _narrativeIndex is a working copy of the stored narrative index, refreshed by StartStep, so
 * StartEvents has to come before the first NextEvent. The managers have to be set by then too, as
 * the story halts at an event whose kind has none.
 */
#include "game/story/EventsManager.hpp"

#include "game/persistence/SaveLoadHandler.hpp"
#include "game/shell/GameManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"

#include <algorithm>

namespace {

void SetStatus(GameStatus status)
{
    if (auto* game = GameManager::Instance()) game->gameStatus = status;
}

void Header(const char* trigger)
{
    if (auto* game = GameManager::Instance()) game->UIHeaderController(trigger);
}

int EventCount(const NarrativeEvent& narrative)
{
    return static_cast<int>(narrative.events.size());
}

} // namespace

int EventsManager::NarrativeIndex()
{
    // A place never stored reads as 0 and a negative one is raised to 0, so callers have just the
    // upper end to check.
    return std::max(0, SaveLoadHandler::GetIndex("NarrativeIndex", 0));
}
int EventsManager::EventIndex()
{
    return std::max(0, SaveLoadHandler::GetIndex("EventIndex", 0));
}
void EventsManager::SetNarrativeIndex(int index)
{
    SaveLoadHandler::SetIndex("NarrativeIndex", index);
}
void EventsManager::SetEventIndex(int index)
{
    SaveLoadHandler::SetIndex("EventIndex", index);
}

void EventsManager::SetManager(EventsType type, IEventManager* manager)
{
    const auto index = static_cast<std::size_t>(type);
    // A later call for the same kind replaces the earlier manager, and nullptr takes it out. A
    // type outside the table is ignored.
    if (index < _managers.size()) _managers[index] = manager;
}

IEventManager* EventsManager::Manager(EventsType type) const
{
    const auto index = static_cast<std::size_t>(type);
    return index < _managers.size() ? _managers[index] : nullptr;
}

bool EventsManager::IsNarrativeEventsEnded() const
{
    // A stored index past the last narrative counts as the end too.
    return NarrativeIndex() >= static_cast<int>(narrativeEvents.size());
}

const NarrativeEvent* EventsManager::CurrentNarrative() const
{
    if (_narrativeIndex < 0 || _narrativeIndex >= static_cast<int>(narrativeEvents.size())) return nullptr;
    return &narrativeEvents[static_cast<std::size_t>(_narrativeIndex)];
}

void EventsManager::StartEvents()
{
    Run(Step::Start);
}

void EventsManager::NextEvent()
{
    Run(Step::Next);
}

// Managers may call the continuation from inside ApplyEvent: such a call is queued and
// played by the loop below, so a run of finished events never deepens the stack.
void EventsManager::Run(Step step)
{
    _pending.push_back(step);
    if (_dispatching) return;
    _dispatching = true;
    bool dispatched = false;
    while (!_pending.empty()) {
        const Step next = _pending.front();
        _pending.erase(_pending.begin());
        if (next == Step::Start) {
            dispatched = StartStep();
        } else {
            NextStep();
            dispatched = true;
        }
    }
    // Cleared before the callbacks below, so that a NextEvent made from startTutorial runs at once
    // instead of being left in a queue that nothing drains.
    _dispatching = false;
    // What follows a dispatch reads the event the story settled on.
    if (!dispatched || eventType != EventsType::Quest) return;
    if (startTutorial) startTutorial();
    StartConditionalEvents();
}

bool EventsManager::StartStep()
{
    if (IsNarrativeEventsEnded()) {
        engine::Log::Info("Quests is Ended!");
        currentEvent = nullptr;
        eventType = EventsType::None;
        // The last event may have held the screen: a finished story gives the house back.
        if (auto* game = GameManager::Instance(); game && game->gameStatus == GameStatus::Story) SetStatus(GameStatus::Idle);
        Header("ShowAll");
        return false;
    }
    _narrativeIndex = NarrativeIndex();
    // The index has to be settled before the event is sent, since SendDataForManagers reads it
    // back from storage.
    FindStartEventIndex();
    SendDataForManagers();
    return true;
}

void EventsManager::NextStep()
{
    if (IsNarrativeEventsEnded()) return;
    const NarrativeEvent* narrative = CurrentNarrative();
    const int index = EventIndex();
    // With 5 events, index 3 leads on to 4, while index 4 gives 4 + 1 >= 5 and closes the
    // narrative.
    if (!narrative || index + 1 >= EventCount(*narrative)) {
        SetEventIndex(0);
        SetNarrativeIndex(NarrativeIndex() + 1);
        // Start goes in front of steps already queued, so that those act on the new narrative and
        // not on the finished one.
        _pending.insert(_pending.begin(), Step::Start);
        return;
    }
    SetEventIndex(index + 1);
    SendDataForManagers();
}

// Moves the stored index to a place where the story can resume. With the first Quest at 2 among
// five events, a stored 1 becomes 0, 2 stays and 4 becomes 3. Without a Quest the search stops at
// the size, so an index inside the narrative goes back to 0. Needs a valid _narrativeIndex, which
// StartStep has just made sure of.
void EventsManager::FindStartEventIndex()
{
    const NarrativeEvent& narrative = *CurrentNarrative();
    const auto checkpoint = std::find_if(narrative.events.begin(), narrative.events.end(),
                                         [](const auto& event) { return event->eventType == EventsType::Quest; });
    const int checkpointIndex = static_cast<int>(checkpoint - narrative.events.begin());
    int index = EventIndex();
    if (index < checkpointIndex)
        index = 0;
    else if (index > checkpointIndex)
        index = checkpointIndex + 1;
    // A stored place past the narrative's end (content changed since) is clamped.
    index = std::clamp(index, 0, std::max(0, EventCount(narrative) - 1));
    SetEventIndex(index);
}

void EventsManager::SendDataForManagers()
{
    const NarrativeEvent& narrative = *CurrentNarrative();
    if (narrative.events.empty()) {
        engine::Log::Error("[EventsManager] narrative " + std::to_string(_narrativeIndex) + " has no events");
        eventType = EventsType::None;
        return;
    }
    // The index is inside the narrative here: FindStartEventIndex has clamped it, or NextStep has
    // checked it.
    currentEvent = narrative.events[static_cast<std::size_t>(EventIndex())].get();
    eventType = currentEvent->eventType;
    const bool isQuest = eventType == EventsType::Quest;
    SetStatus(isQuest ? GameStatus::Idle : GameStatus::Story);
    Header(isQuest ? "ShowAll" : "HideAll");
    IEventManager* manager = Manager(eventType);
    if (!manager) {
        engine::Log::Error("[EventsManager] no manager plays " + std::string(EventsTypeName(eventType)) + " events");
        return;
    }
    manager->ApplyEvent(*currentEvent, [this] { NextEvent(); });
}

void EventsManager::StartConditionalEvents()
{
    // Checked again because startTutorial ran in between and may have moved the story on.
    if (eventType != EventsType::Quest) return;
    if (startCharactersNormalMovemnt) startCharactersNormalMovemnt();
    if (!getCharacterPosition) return;
    if (const auto position = getCharacterPosition()) {
        if (cameraTarget) cameraTarget(*position);
    }
}

const Quest* EventsManager::GetRandomQuest() const
{
    // Gathers the open quests first, so the draw is made among them alone. At narrative 10 of 12
    // the window shrinks to 10 and 11. The result points into the loaded event and is good only as
    // long as that event is.
    std::vector<const Quest*> quests;
    const int first = NarrativeIndex();
    const int last = std::min(first + 3, static_cast<int>(narrativeEvents.size()));
    for (int n = first; n < last; ++n)
        for (const auto& event : narrativeEvents[static_cast<std::size_t>(n)].events)
            if (event->eventType == EventsType::Quest)
                for (const Quest& quest : static_cast<const QuestEvent&>(*event).quests)
                    if (!SaveLoadHandler::GetIsQuestDone(quest.questName)) quests.push_back(&quest);
    if (quests.empty()) return nullptr;
    return quests[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(quests.size())))];
}

void EventsManager::ClearAllHouseItems(int index)
{
    SetNarrativeIndex(index);
    SetEventIndex(0);
    // A negative index is stored as it is but read back as 0, so the loop starts from 0 as well.
    for (int n = std::max(0, index); n < static_cast<int>(narrativeEvents.size()); ++n) {
        const auto& events = narrativeEvents[static_cast<std::size_t>(n)].events;
        const auto quest =
            std::find_if(events.begin(), events.end(), [](const auto& e) { return e->eventType == EventsType::Quest; });
        if (quest == events.end()) continue;
        for (const Quest& q : static_cast<const QuestEvent&>(**quest).quests) {
            engine::Log::Info(std::to_string(n) + "    " + q.questName);
            SaveLoadHandler::SetIsQuestDone(q.questName, false);
            SaveLoadHandler::SetSpriteIndex(std::string(SpecialData::Name(q.houseItemName)) + "_Replace", 0);
        }
    }
}
