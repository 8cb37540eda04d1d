#pragma once

#include "game/story/StoryRecords.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The story's events: a narrative is an ordered list of them, played one at a time.

enum class EventsType : std::int32_t {
    None = 0,
    Dialogue = 1,
    CharacterMovement = 2,
    Camera = 3,
    Quest = 4,
    Function = 5,
    Click = 6,
    Delay = 7,
};
inline constexpr int kEventsTypeCount = 8;

// The kind's name as authored data writes it; empty outside the enumeration.
std::string_view EventsTypeName(EventsType type);

struct BaseEvent {
    EventsType eventType = EventsType::None;
    // Read by the camera only: true lets the next event start when the camera has arrived.
    bool mustWaitToComplete = true;

    BaseEvent() = default;
    virtual ~BaseEvent() = default;

protected:
    explicit BaseEvent(EventsType type) : eventType(type) {}
};

struct DialogueEvent : BaseEvent {
    DialogueEvent() : BaseEvent(EventsType::Dialogue) {}
    std::vector<Dialogue> Dialogues;
};

struct CharacterMovementEvent : BaseEvent {
    CharacterMovementEvent() : BaseEvent(EventsType::CharacterMovement) {}
    std::vector<CharacterMovement> characterMovements;
    std::vector<StatusOfMovement> statusOfMovements;
    std::vector<StatusOfActiveSelf> statusOfActiveSelfs;
};

struct CameraEvent : BaseEvent {
    CameraEvent() : BaseEvent(EventsType::Camera) {}
    bool isHaveMovement = false;
    engine::Vec2 targetPosition; // world units
    float movementSpeed = -1;    // -1: the camera's default speed
    bool isHaveZoom = false;
    float targetZoom = 10;
    float zoomSpeed = -1; // -1: the default zoom speed
    // On arrival, open the repair or look panel of this piece.
    bool isShowSelectPanel = false;
    SpecialData::HouseItemName houseItemName = SpecialData::HouseItemName::None;
    HouseItemType houseItemType = HouseItemType::None;
};

struct QuestEvent : BaseEvent {
    QuestEvent() : BaseEvent(EventsType::Quest) {}
    std::vector<Quest> quests;
};

struct FunctionEvent : BaseEvent {
    FunctionEvent() : BaseEvent(EventsType::Function) {}
    std::vector<SpecialData::FunctionName> functionNames;
};

// Waits for a named piece or button to be clicked.
struct ClickEvent : BaseEvent {
    ClickEvent() : BaseEvent(EventsType::Click) {}
    bool mustItemClicked = false;
    SpecialData::HouseItemName itemName = SpecialData::HouseItemName::None;
    bool mustButtonClicked = false;
    SpecialData::ButtonName buttonName = SpecialData::ButtonName::None;
};

struct DelayEvent : BaseEvent {
    DelayEvent() : BaseEvent(EventsType::Delay) {}
    float delay = 0; // seconds
};

// One narrative: its first Quest event is its checkpoint.
struct NarrativeEvent {
    std::string name; // for messages about the content
    std::vector<std::shared_ptr<const BaseEvent>> events;
};

// A chapter of the story: its title and the name of the narrative that opens it. The first
// chapter opens with the first narrative; each runs until the next one opens.
struct StoryChapter {
    std::string title;
    std::string firstNarrative;
};

// Every manager of one kind of event. The event outlives the call only while the
// narratives are loaded; a manager that builds or keeps an event of its own copies it.
class IEventManager {
public:
    virtual ~IEventManager() = default;
    // Starts the event; startNextEvent is called once, when the event is done (possibly
    // from inside this call).
    virtual void ApplyEvent(const BaseEvent& baseEvent, std::function<void()> startNextEvent) = 0;
};
