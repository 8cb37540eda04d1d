/*
 * Reads the narratives, house and characters from the content folder and gathers everything wrong
 * with them into one fault list. Load merges the loaders' own faults first, then Check walks
 * chapters, narratives and events in order and compares the names they use with the house.
 * Checking goes on after a fault, so one run reports all it can find. The other methods answer
 * questions about loaded content: where chapters open, which chapter a narrative falls in, and how
 * close the camera may get.
 */
#include "game/story/StoryContent.hpp"

#include "game/characters/CharactersData.hpp"
#include "game/house/HouseLoader.hpp"
#include "game/story/NarrativeLoader.hpp"

#include <algorithm>
#include <set>

namespace {

// Holds references to Check's arguments, so it must not outlive that call. Each fault takes a copy
// of where, which the caller must therefore set before checking anything.
struct Checker {
    const HouseModel& house;
    const std::string& file;
    ContentFaults& faults;
    std::string where;

    void Fault(const std::string& field, const std::string& message) { faults.push_back({file, where, field, message}); }

    // None gets no special treatment: a name left at its default is a fault unless the house lists
    // a piece under it.
    bool HasPiece(SpecialData::HouseItemName name) const
    {
        for (const Room& room : house.rooms)
            for (const HouseItemData& piece : room.houseObjectDatas)
                if (piece.houseItemName == name) return true;
        return false;
    }

    // Returns a pointer into the house's own list, or null when no room has the name.
    const Room* FindRoom(SpecialData::RoomName name) const
    {
        for (const Room& room : house.rooms)
            if (room.roomName == name) return &room;
        return nullptr;
    }

    // Story functions are known to the house through its room covers, so a function counts as
    // existing when some cover carries its name.
    bool HasFunction(SpecialData::FunctionName name) const
    {
        return std::any_of(house.covers.begin(), house.covers.end(),
                           [name](const RoomCover& c) { return c.functionName == name; });
    }

    void Piece(const char* field, SpecialData::HouseItemName name)
    {
        if (!HasPiece(name)) Fault(field, "no piece \"" + std::string(SpecialData::Name(name)) + "\" in the house");
    }

    // Indexes start at 0: in a room with 4 points, 0 to 3 pass while -1 and 4 are faults. With an
    // unknown room the index cannot be judged, so just the room is reported.
    void WalkPoint(const char* field, const Point& point)
    {
        const Room* room = FindRoom(point.roomName);
        if (!room) {
            Fault(field, "no room \"" + std::string(SpecialData::Name(point.roomName)) + "\" in the house");
        } else if (point.pointIndex < 0 || point.pointIndex >= static_cast<int>(room->points.size())) {
            Fault(field, "walk point " + std::to_string(point.pointIndex) + " is out of range (the room has " +
                             std::to_string(room->points.size()) + ")");
        }
    }
};

} // namespace

// Takes the smallest value found. With a player limit of 8, a camera event at 6 and a job at 7,
// the result is 6; with no closer zoom in the story, the player's limit comes back unchanged.
float StoryContent::ClosestZoom(float playerClosest) const
{
    float closest = playerClosest;
    for (const NarrativeEvent& narrative : narratives)
        for (const auto& event : narrative.events) {
            if (event->eventType == EventsType::Camera) {
                // The cast relies on eventType matching the real type, which each event struct's
                // constructor sets.
                const auto& camera = static_cast<const CameraEvent&>(*event);
                // An event without a zoom still carries the default targetZoom of 10, which would
                // wrongly lower a player limit of 12 if it were counted.
                if (camera.isHaveZoom) closest = std::min(closest, camera.targetZoom);
            } else if (event->eventType == EventsType::Quest) {
                for (const Quest& q : static_cast<const QuestEvent&>(*event).quests) closest = std::min(closest, q.cameraZoom);
            }
        }
    return closest;
}

StoryContent StoryContent::Load(const engine::Path& contentFolder)
{
    StoryContent content;
    NarrativeContent narratives = NarrativeLoader::Load(contentFolder);
    HouseContent house = HouseLoader::Load(contentFolder);
    // The lists are moved out of the loaders' results, so from here on they must be read through
    // content.
    content.narratives = std::move(narratives.narratives);
    content.chapters = std::move(narratives.chapters);
    content.house = std::move(house.house);
    content.faults = std::move(narratives.faults);
    content.faults.insert(content.faults.end(), house.faults.begin(), house.faults.end());
    // Only the faults of the character data are kept; the rest of that result is dropped.
    const ContentFaults characters = CharactersData::Load(contentFolder).faults;
    content.faults.insert(content.faults.end(), characters.begin(), characters.end());
    // Runs last because it needs both the narratives and the house in place. It appends to the
    // same list, so the loaders' faults stay in front.
    Check(content.narratives, content.house, NarrativeLoader::kFile, content.faults, content.chapters);
    return content;
}

// Gives one entry per chapter, so indexes match the chapters list, with -1 for a narrative that is
// not found. Narratives a, b, c with chapters opening at a and c give {0, 2}. If a name is
// repeated, its first narrative counts.
std::vector<int> StoryContent::ChapterStarts(const std::vector<StoryChapter>& chapters,
                                             const std::vector<NarrativeEvent>& narratives)
{
    std::vector<int> starts;
    for (const StoryChapter& chapter : chapters) {
        const auto found = std::find_if(narratives.begin(), narratives.end(),
                                        [&](const NarrativeEvent& n) { return n.name == chapter.firstNarrative; });
        starts.push_back(found == narratives.end() ? -1 : static_cast<int>(found - narratives.begin()));
    }
    return starts;
}

// Keeps the last chapter whose start is not after the index: with starts {0, 3, 7}, index 5 gives
// 1 and index 7 gives 2. Chapter 0 is the answer when nothing else fits, so the loop begins at 1,
// and chapters with an unknown start are passed over.
int StoryContent::ChapterOf(const std::vector<StoryChapter>& chapters, const std::vector<NarrativeEvent>& narratives,
                            int narrativeIndex)
{
    int chapter = 0;
    const std::vector<int> starts = ChapterStarts(chapters, narratives);
    for (std::size_t c = 1; c < starts.size(); ++c)
        if (starts[c] >= 0 && narrativeIndex >= starts[c]) chapter = static_cast<int>(c);
    return chapter;
}

// Appends to faults without clearing it. Every entry in a narrative's events must be non-null, as
// they are dereferenced unchecked.
void StoryContent::Check(const std::vector<NarrativeEvent>& narratives, const HouseModel& house, const std::string& fileName,
                         ContentFaults& faults, const std::vector<StoryChapter>& chapters)
{
    Checker check{house, fileName, faults, {}};
    // Chapters open at narratives in story order, the first at the first narrative.
    const std::vector<int> starts = ChapterStarts(chapters, narratives);
    // With starts {0, 4, 4} chapter 2 is a fault, since equal starts would leave chapter 1 without
    // a narrative. After an unknown start (-1) the order test is skipped, so one bad name is not
    // reported twice.
    for (std::size_t c = 0; c < chapters.size(); ++c) {
        check.where = "chapter " + std::to_string(c);
        if (chapters[c].title.empty()) check.Fault("title", "a chapter needs its title");
        if (starts[c] < 0)
            check.Fault("firstNarrative", "no narrative \"" + chapters[c].firstNarrative + "\"");
        else if (c == 0 && starts[c] != 0)
            check.Fault("firstNarrative", "the first chapter opens with the first narrative");
        else if (c > 0 && starts[c - 1] >= 0 && starts[c] <= starts[c - 1])
            check.Fault("firstNarrative", "must come after the chapter before's");
    }
    // Declared outside the loop, so names must be unique across the whole story: two jobs may not
    // share a name even in different narratives.
    std::set<std::string> narrativeNames, questNames;
    for (std::size_t n = 0; n < narratives.size(); ++n) {
        const NarrativeEvent& narrative = narratives[n];
        check.where = "narrative " + std::to_string(n) + (narrative.name.empty() ? "" : " (" + narrative.name + ")");
        // Unnamed narratives are allowed and kept out of the set, or the second one would count as
        // a duplicate.
        if (!narrative.name.empty() && !narrativeNames.insert(narrative.name).second)
            check.Fault("name", "duplicate narrative name");
        const bool hasQuest = std::any_of(narrative.events.begin(), narrative.events.end(),
                                          [](const auto& e) { return e->eventType == EventsType::Quest; });
        // A narrative's first Quest event is its checkpoint, so one without any would have none.
        if (!hasQuest) check.Fault("events", "a narrative needs a Quest event");
        // Kept aside because where is rebuilt from it for each event.
        const std::string narrativeAt = check.where;
        for (std::size_t e = 0; e < narrative.events.size(); ++e) {
            const BaseEvent& event = *narrative.events[e];
            check.where =
                narrativeAt + ", event " + std::to_string(e) + " (" + std::string(EventsTypeName(event.eventType)) + ")";
            switch (event.eventType) {
            case EventsType::Dialogue:
                if (static_cast<const DialogueEvent&>(event).Dialogues.empty())
                    check.Fault("Dialogues", "a dialogue needs a line");
                for (const Dialogue& line : static_cast<const DialogueEvent&>(event).Dialogues)
                    if (line.characterName == SpecialData::CharacterName::None)
                        check.Fault("characterName", "a line needs its speaker");
                break;
            case EventsType::CharacterMovement: {
                // An event waits for every character it moves, each walking one path.
                std::set<SpecialData::CharacterName> moved;
                for (const CharacterMovement& m : static_cast<const CharacterMovementEvent&>(event).characterMovements) {
                    if (m.characterName == SpecialData::CharacterName::None)
                        check.Fault("characterName", "missing");
                    else if (!moved.insert(m.characterName).second)
                        check.Fault("characterMovements",
                                    std::string(SpecialData::Name(m.characterName)) + " moves twice in one event");
                    // Both ends of the path are checked even when the character is missing or
                    // repeated, so all faults of one movement show together.
                    check.WalkPoint("startPoint", m.path.startPoint);
                    check.WalkPoint("targetPoint", m.path.targetPoint);
                }
                break;
            }
            case EventsType::Camera: {
                const auto& camera = static_cast<const CameraEvent&>(event);
                // A flight that opens no panel needs no piece, so its name may stay None.
                if (camera.isShowSelectPanel) check.Piece("houseItemName", camera.houseItemName);
                break;
            }
            case EventsType::Quest: {
                const auto& quests = static_cast<const QuestEvent&>(event).quests;
                if (quests.empty()) check.Fault("quests", "a Quest event needs a job");
                for (const Quest& q : quests) {
                    // Restored after each job; otherwise the label of the second job would still
                    // carry the first one's name.
                    const std::string at = check.where;
                    check.where += ", quest " + (q.questName.empty() ? std::string("?") : q.questName);
                    if (q.questName.empty())
                        check.Fault("questName", "missing");
                    else if (!questNames.insert(q.questName).second)
                        check.Fault("questName", "duplicate quest name");
                    // Zero passes, so a job may be free.
                    if (q.countOfRequiredMoney < 0) check.Fault("countOfRequiredMoney", "a price cannot be negative");
                    check.Piece("houseItemName", q.houseItemName);
                    if (q.houseItemType == HouseItemType::None) check.Fault("houseItemType", "must be \"Repair\" or \"Replace\"");
                    check.where = at;
                }
                break;
            }
            // Each unknown name gets its own fault, and an empty list passes.
            case EventsType::Function:
                for (SpecialData::FunctionName name : static_cast<const FunctionEvent&>(event).functionNames)
                    if (!check.HasFunction(name))
                        check.Fault("functionNames", "no story function \"" + std::string(SpecialData::Name(name)) + "\"");
                break;
            case EventsType::Click: {
                const auto& click = static_cast<const ClickEvent&>(event);
                if (!click.mustItemClicked && !click.mustButtonClicked)
                    check.Fault("mustItemClicked", "a Click event must wait for a piece or a button");
                // Both flags may be set at once, and then both targets are checked.
                if (click.mustItemClicked) check.Piece("itemName", click.itemName);
                if (click.mustButtonClicked && click.buttonName == SpecialData::ButtonName::None)
                    check.Fault("buttonName", "missing");
                break;
            }
            case EventsType::Delay:
                if (static_cast<const DelayEvent&>(event).delay < 0) check.Fault("delay", "cannot be negative");
                break;
            case EventsType::None: check.Fault("eventType", "a None event never ends"); break;
            }
        }
    }
}
