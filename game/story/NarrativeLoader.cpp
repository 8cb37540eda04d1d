/*
 * Turns the story's JSON, from a text or from a file, into narratives made of typed events, plus
 * the chapter list. Parse and Load differ just in where the JSON comes from; both go through
 * ReadNarratives, which calls ReadEvent for each event, and that picks the reader for the event's
 * kind. Problems do not stop the reading: they are noted as faults with a "where" text that grows
 * on the way down, and the entry is dropped or keeps a default. Callers therefore have to look at
 * the faults as well as at the narratives.
 */
#include "game/story/NarrativeLoader.hpp"

#include "game/common/ContentReader.hpp"

using engine::Json;
using CharacterName = SpecialData::CharacterName;
using RoomName = SpecialData::RoomName;

namespace {

// Reads an enum by name. The position in names becomes the value, so the list has to follow the
// enum's own order from 0 without gaps: for characterMode "Surprised" is third and gives 2. An
// empty text gives the fallback with no fault added here; an unknown name gives it with a fault.
template <typename E>
E Kind(ContentReader& in, const Json& item, const std::string& where, const char* field, E fallback,
       std::initializer_list<std::string_view> names)
{
    const std::string text = in.Text(item, where, field);
    if (text.empty()) return fallback;
    int value = 0;
    for (std::string_view name : names) {
        if (name == text) return static_cast<E>(value);
        ++value;
    }
    in.Fault(where, field, "unknown name \"" + text + "\"");
    return fallback;
}

std::string Item(const std::string& where, const char* list, std::size_t index)
{
    return where + ", " + list + " " + std::to_string(index);
}

void ReadDialogues(ContentReader& in, const Json& item, const std::string& where, DialogueEvent& event)
{
    std::size_t index = 0;
    for (const Json& line : in.List(item, where, "Dialogues")) {
        // The index moves on with every line read, so it matches the line's position in the file's
        // list.
        const std::string at = Item(where, "line", index++);
        Dialogue d;
        d.characterName = in.Name(line, at, "characterName", CharacterName::None);
        d.displayName = in.Text(line, at, "displayName");
        d.entryDirection = Kind(in, line, at, "entryDirection", EntryDirection::Left, {"Left", "Right"});
        d.characterMode =
            Kind(in, line, at, "characterMode", CharacterMode::Normal, {"Normal", "Happy", "Surprised", "Angry", "Sad"});
        d.sound = in.Text(line, at, "sound");
        d.dialog = in.Text(line, at, "dialog");
        event.Dialogues.push_back(std::move(d));
    }
}

// A missing or malformed point is a fault, yet a default Point is returned, so the movement that
// asked for it is still added to its event.
Point ReadPoint(ContentReader& in, const Json& item, const std::string& where, const char* field)
{
    Point point;
    const auto found = item.find(field);
    if (found == item.end() || !found->is_object()) {
        in.Fault(where, field, "must be a point {roomName, pointIndex}");
        return point;
    }
    const std::string at = where + ", " + field;
    point.roomName = in.Name(*found, at, "roomName", RoomName::None);
    point.pointIndex = in.Integer(*found, at, "pointIndex", 0);
    point.pivotType = Kind(in, *found, at, "pivotType", PivotType::Center, {"Center", "Up", "Down"});
    return point;
}

void ReadMovements(ContentReader& in, const Json& item, const std::string& where, CharacterMovementEvent& event)
{
    std::size_t index = 0;
    for (const Json& entry : in.List(item, where, "characterMovements")) {
        const std::string at = Item(where, "movement", index++);
        CharacterMovement m;
        m.characterName = in.Name(entry, at, "characterName", CharacterName::None);
        // Left out, the type is Walk; "None" has to be written to get it. It also has to stay in
        // the list, or Walk and Run would each slip down by one value.
        m.movementType = Kind(in, entry, at, "movementType", CharacterMovementType::Walk, {"None", "Walk", "Run"});
        m.path.startPoint = ReadPoint(in, entry, at, "startPoint");
        m.path.targetPoint = ReadPoint(in, entry, at, "targetPoint");
        event.characterMovements.push_back(m);
    }
    // Starts over, because the numbers in faults count within one list.
    index = 0;
    for (const Json& entry : in.List(item, where, "statusOfMovements")) {
        const std::string at = Item(where, "status of movement", index++);
        event.statusOfMovements.push_back(
            {in.Name(entry, at, "characterName", CharacterName::None), in.Flag(entry, at, "canMoveAfterEndEvents", false)});
    }
    index = 0;
    for (const Json& entry : in.List(item, where, "statusOfActiveSelfs")) {
        const std::string at = Item(where, "status of active self", index++);
        event.statusOfActiveSelfs.push_back(
            {in.Name(entry, at, "characterName", CharacterName::None), in.Flag(entry, at, "isActiveAfterEndEvents", false)});
    }
}

// Shared by camera events and quests, so that both accept the same names.
HouseItemType ReadItemType(ContentReader& in, const Json& item, const std::string& where, const char* field)
{
    return Kind(in, item, where, field, HouseItemType::None, {"None", "Repair", "Replace"});
}

// The fields are read whatever the flags say: a target position is kept even when isHaveMovement
// is false. A speed left out arrives as -1, which cannot be mistaken for a written speed of 0 or
// more.
void ReadCamera(ContentReader& in, const Json& item, const std::string& where, CameraEvent& event)
{
    event.isHaveMovement = in.Flag(item, where, "isHaveMovement", false);
    event.targetPosition = in.Vector(item, where, "targetPosition");
    event.movementSpeed = in.Number(item, where, "movementSpeed", -1);
    event.isHaveZoom = in.Flag(item, where, "isHaveZoom", false);
    event.targetZoom = in.Number(item, where, "targetZoom", 10);
    event.zoomSpeed = in.Number(item, where, "zoomSpeed", -1);
    event.isShowSelectPanel = in.Flag(item, where, "isShowSelectPanel", false);
    event.houseItemName = in.Name(item, where, "houseItemName", SpecialData::HouseItemName::None);
    event.houseItemType = ReadItemType(in, item, where, "houseItemType");
}

void ReadQuests(ContentReader& in, const Json& item, const std::string& where, QuestEvent& event)
{
    std::size_t index = 0;
    for (const Json& entry : in.List(item, where, "quests")) {
        const std::string at = Item(where, "quest", index++);
        Quest q;
        // The name is also the key under which EventsManager looks up whether the quest is done.
        // Renaming a quest detaches it from its saved mark, and two quests with one name share a
        // mark.
        q.questName = in.Text(entry, at, "questName");
        q.countOfRequiredMoney = in.Integer(entry, at, "countOfRequiredMoney", 0);
        q.sprite = in.Text(entry, at, "sprite");
        q.description = in.Text(entry, at, "description");
        // Part of a save key too: EventsManager resets the piece's look under this name followed
        // by "_Replace".
        q.houseItemName = in.Name(entry, at, "houseItemName", SpecialData::HouseItemName::None);
        q.houseItemType = ReadItemType(in, entry, at, "houseItemType");
        q.cameraPosition = in.Vector(entry, at, "cameraPosition");
        q.cameraZoom = in.Number(entry, at, "cameraZoom", 10);
        q.spriteSizeInThinking = in.Number(entry, at, "spriteSizeInThinking", 1);
        q.isUseTextInThinking = in.Flag(entry, at, "isUseTextInThinking", false);
        q.thinkingText = in.Text(entry, at, "thinkingText");
        event.quests.push_back(std::move(q));
    }
}

// Unlike the other lists, a bad entry here is left out instead of getting a default, since None
// names nothing to run. With three names and the second unknown, the fault speaks of "function 1",
// and the first and third are kept in order.
void ReadFunctions(ContentReader& in, const Json& item, const std::string& where, FunctionEvent& event)
{
    std::size_t index = 0;
    for (const Json& entry : in.List(item, where, "functionNames")) {
        const std::string at = Item(where, "function", index++);
        if (!entry.is_string()) {
            in.Fault(at, "functionNames", "must be a function name");
            continue;
        }
        const auto name = SpecialData::FromName<SpecialData::FunctionName>(entry.get<std::string>());
        if (!name || *name == SpecialData::FunctionName::None) {
            in.Fault(at, "functionNames", "unknown function \"" + entry.get<std::string>() + "\"");
            continue;
        }
        event.functionNames.push_back(*name);
    }
}

// Returns nullptr after noting a fault when the entry is no object or its kind is unknown, and the
// caller leaves it out. A new kind needs a branch here and a manager set in EventsManager, or the
// story would stop at its first event.
std::shared_ptr<const BaseEvent> ReadEvent(ContentReader& in, const Json& item, const std::string& where)
{
    if (!item.is_object()) {
        in.Fault(where, "", "must be an object");
        return nullptr;
    }
    const std::string kind = in.Text(item, where, "eventType");
    // Each branch fills an object of its own type first and then stores it as the base, because
    // the readers need the fields of the derived type.
    std::shared_ptr<BaseEvent> event;
    if (kind == "Dialogue") {
        auto e = std::make_shared<DialogueEvent>();
        ReadDialogues(in, item, where, *e);
        event = e;
    } else if (kind == "CharacterMovement") {
        auto e = std::make_shared<CharacterMovementEvent>();
        ReadMovements(in, item, where, *e);
        event = e;
    } else if (kind == "Camera") {
        auto e = std::make_shared<CameraEvent>();
        ReadCamera(in, item, where, *e);
        event = e;
    } else if (kind == "Quest") {
        auto e = std::make_shared<QuestEvent>();
        ReadQuests(in, item, where, *e);
        event = e;
    } else if (kind == "Function") {
        auto e = std::make_shared<FunctionEvent>();
        ReadFunctions(in, item, where, *e);
        event = e;
    } else if (kind == "Click") {
        auto e = std::make_shared<ClickEvent>();
        e->mustItemClicked = in.Flag(item, where, "mustItemClicked", false);
        e->itemName = in.Name(item, where, "itemName", SpecialData::HouseItemName::None);
        e->mustButtonClicked = in.Flag(item, where, "mustButtonClicked", false);
        e->buttonName = in.Name(item, where, "buttonName", SpecialData::ButtonName::None);
        event = e;
    } else if (kind == "Delay") {
        auto e = std::make_shared<DelayEvent>();
        e->delay = in.Number(item, where, "delay", 0);
        event = e;
    } else {
        // None included: nothing would ever play it to its end.
        in.Fault(where, "eventType", kind.empty() ? "missing" : "unknown kind \"" + kind + "\"");
        return nullptr;
    }
    // Common to all kinds, so it is read once after the branches; left out, it is true.
    event->mustWaitToComplete = in.Flag(item, where, "mustWaitToComplete", true);
    return event;
}

void ReadNarratives(ContentReader& in, const std::optional<Json>& json, NarrativeContent& content)
{
    // Without JSON there is nothing to walk through, and the content stays empty.
    if (!json) return;
    if (!json->is_object()) {
        in.Fault("", "", "must be an object with \"narratives\"");
        return;
    }
    std::size_t n = 0;
    for (const Json& item : in.List(*json, "", "narratives")) {
        NarrativeEvent narrative;
        // Counted before the checks, so a skipped narrative still uses up its number. The kept
        // ones close up, though: if narrative 1 is dropped, the one called 2 in faults sits at
        // index 1 in the content.
        std::string where = "narrative " + std::to_string(n++);
        if (!item.is_object()) {
            in.Fault(where, "", "must be an object");
            continue;
        }
        narrative.name = in.Text(item, where, "name");
        // The name is added after it has been read, so faults from the events below carry it while
        // a fault about the name itself has just the number.
        if (!narrative.name.empty()) where += " (" + narrative.name + ")";
        std::size_t e = 0;
        for (const Json& eventItem : in.List(item, where, "events")) {
            const std::string at = where + ", event " + std::to_string(e++);
            if (auto event = ReadEvent(in, eventItem, at)) narrative.events.push_back(std::move(event));
        }
        // Added even when none of its events could be read. EventsManager logs an error at such an
        // empty narrative and sends nothing.
        content.narratives.push_back(std::move(narrative));
    }
    // Chapters are optional: a file without them ends here with no fault.
    if (!json->contains("chapters")) return;
    std::size_t c = 0;
    for (const Json& item : in.List(*json, "", "chapters")) {
        const std::string where = "chapter " + std::to_string(c++);
        if (!item.is_object()) {
            in.Fault(where, "", "must be an object");
            continue;
        }
        // The first narrative is kept as text and not compared with the narratives read above, so
        // a misspelt name brings no fault here.
        content.chapters.push_back({in.Text(item, where, "title"), in.Text(item, where, "firstNarrative")});
    }
}

} // namespace

namespace NarrativeLoader {

// The content is declared before the reader, because the reader is given its fault list to write
// to. fileName says where the text came from and is not opened.
NarrativeContent Parse(std::string_view text, std::string fileName)
{
    NarrativeContent content;
    ContentReader in(std::move(fileName), content.faults);
    ReadNarratives(in, in.ParseText(text), content);
    return content;
}

// Reads kFile inside the given folder. When ReadFile yields nothing, the result has no narratives
// and no chapters.
NarrativeContent Load(const engine::Path& contentFolder)
{
    NarrativeContent content;
    ContentReader in(kFile, content.faults);
    ReadNarratives(in, in.ReadFile(contentFolder / kFile), content);
    return content;
}

} // namespace NarrativeLoader
