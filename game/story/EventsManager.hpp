#pragma once

#include "game/common/Singleton.hpp"
#include "game/story/StoryEvents.hpp"

#include "engine/core/Math.hpp"

#include <array>
#include <functional>
#include <optional>
#include <vector>

// Plays the narratives one event at a time, handing each event to the manager of its
// kind, and keeps the place in the story ("NarrativeIndexIndex", "EventIndexIndex").
// A narrative's first Quest event is its checkpoint: a restart before it replays the
// narrative, at it resumes there, after it resumes right after it.
class EventsManager : public ZelvoTool::Helper::Singleton<EventsManager> {
public:
    EventsType eventType = EventsType::None; // the kind now in progress
    std::vector<NarrativeEvent> narrativeEvents;
    std::vector<StoryChapter> chapters; // empty: one chapter without a title
    const BaseEvent* currentEvent = nullptr;

    // The manager of each kind; a kind without one leaves the story waiting there.
    void SetManager(EventsType type, IEventManager* manager);
    IEventManager* Manager(EventsType type) const;

    // Run when a Quest event is reached: the characters' free walking, and the position of
    // one character chosen at random, which the camera then heads for.
    std::function<void()> startCharactersNormalMovemnt;
    std::function<std::optional<engine::Vec2>()> getCharacterPosition;
    std::function<void(engine::Vec2)> cameraTarget;
    // Asked at a Quest event to start the tutorial.
    std::function<void()> startTutorial;

    // Starts or resumes the story at the stored place.
    void StartEvents();
    // The continuation of every event: the next event, or the next narrative.
    void NextEvent();
    bool IsNarrativeEventsEnded() const;
    // An event other than a Quest is under way (a camera flight of a job included).
    bool IsStoryEventPlaying() const { return eventType != EventsType::Quest && eventType != EventsType::None; }
    // A job of the current and next two narratives not done yet, for a thought; nullptr when
    // none (a done job, or a story at its end, is thought of no more).
    const Quest* GetRandomQuest() const;
    // Rewinds the story to narrative index and undoes the quests from there on.
    void ClearAllHouseItems(int index);

    static int NarrativeIndex();
    static int EventIndex();
    static void SetNarrativeIndex(int index);
    static void SetEventIndex(int index);

    const NarrativeEvent* CurrentNarrative() const;

private:
    enum class Step { Start, Next };
    void Run(Step step);
    // One step; false when nothing was dispatched.
    bool StartStep();
    void NextStep();
    void FindStartEventIndex();
    void SendDataForManagers();
    void StartConditionalEvents();

    std::array<IEventManager*, kEventsTypeCount> _managers{};
    int _narrativeIndex = 0;
    bool _dispatching = false;
    std::vector<Step> _pending;
};
