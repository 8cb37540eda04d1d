/*
 * Turns the house JSON into a HouseModel in two passes that share one list of faults. The first
 * pass reads value by value through a ContentReader and carries on after a bad entry with a
 * default or without it, so one run can report several mistakes. The second, Check, looks at the
 * finished model for what a single entry cannot show: duplicates, index ranges and references
 * between pieces, rooms and covers. Load and Parse differ only in where the text comes from, and
 * both return the model even when there are faults, so the caller has to look at the list.
 */
#include "game/house/HouseLoader.hpp"

#include "game/common/ContentReader.hpp"

#include <set>

using engine::Json;

namespace {

HouseItemData ReadPiece(ContentReader& in, const Json& item, const std::string& where)
{
    HouseItemData piece;
    piece.houseItemName = in.Name(item, where, "houseItemName", SpecialData::HouseItemName::None);
    const std::string kind = in.Text(item, where, "houseItemType");
    // Any other text leaves the type at None, so neither of the picture rules in Check, which
    // depend on the type, applies to this piece.
    if (kind == "Repair")
        piece.houseItemType = HouseItemType::Repair;
    else if (kind == "Replace")
        piece.houseItemType = HouseItemType::Replace;
    else
        in.Fault(where, "houseItemType", "must be \"Repair\" or \"Replace\"");
    piece.position = in.Vector(item, where, "position");
    piece.size = in.Vector(item, where, "size", {1, 1});
    piece.sortingOrder = in.Integer(item, where, "sortingOrder", 0);
    piece.broken = in.Text(item, where, "broken");
    piece.repaired = in.Text(item, where, "repaired");
    // A look that is not a string stays in the list as an empty one. Dropping it would renumber
    // the looks after it, and look numbers are what heights refer to; Check reports the empty
    // entry.
    for (const Json& look : in.List(item, where, "looks"))
        piece.looks.push_back(look.is_string() ? look.get<std::string>() : std::string());
    for (const Json& look : in.List(item, where, "houseItemSprites"))
        piece.houseItemSprites.push_back(look.is_string() ? look.get<std::string>() : std::string());
    // Without button pictures of its own the panel uses the new looks: looks {old, a, b} give
    // buttons {a, b}. The size test also keeps begin() + 1 from stepping past the end of an empty
    // list.
    if (piece.houseItemSprites.empty() && piece.looks.size() > 1)
        piece.houseItemSprites.assign(piece.looks.begin() + 1, piece.looks.end());
    if (item.contains("standsOn")) {
        const Json& on = item["standsOn"];
        const std::string at = where + ", standsOn";
        piece.standsOn = in.Name(on, at, "houseItemName", SpecialData::HouseItemName::None);
        // A height that is not a number becomes 0 but keeps its slot, so the entry at k - 1 still
        // belongs to look k.
        for (const Json& height : in.List(on, at, "heights"))
            piece.heightsOnLooks.push_back(height.is_number() ? height.get<float>() : 0.0f);
    }
    return piece;
}

Room ReadRoom(ContentReader& in, const Json& item, const std::string& where)
{
    Room room;
    room.roomName = in.Name(item, where, "roomName", SpecialData::RoomName::None);
    room.doorPosition = in.Vector(item, where, "doorPosition");
    // Counts the rejected points as well, so a fault names the entry's place in the file: a bad
    // third point is reported as "point 2" whatever came before it.
    std::size_t index = 0;
    for (const Json& point : in.List(item, where, "points")) {
        if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number())
            in.Fault(where + ", point " + std::to_string(index), "points", "must be [x, y]");
        else
            room.points.push_back({point[0].get<float>(), point[1].get<float>()});
        ++index;
    }
    index = 0;
    for (const Json& piece : in.List(item, where, "houseObjectDatas"))
        room.houseObjectDatas.push_back(ReadPiece(in, piece, where + ", piece " + std::to_string(index++)));
    index = 0;
    for (const Json& entry : in.List(item, where, "exceptionPoints")) {
        const std::string at = where + ", exception " + std::to_string(index++);
        ExceptionPoints blocked;
        blocked.houseItem = in.Name(entry, at, "houseItem", SpecialData::HouseItemName::None);
        // Only the kind of value is tested here. Whether an index lies inside the room is left to
        // Check, which has the room's finished list of points.
        for (const Json& point : in.List(entry, at, "points")) {
            if (point.is_number_integer())
                blocked.points.push_back(point.get<int>());
            else
                in.Fault(at, "points", "must be walk point indices");
        }
        room.exceptionPoints.push_back(std::move(blocked));
    }
    return room;
}

void ReadHouse(ContentReader& in, const std::optional<Json>& json, HouseModel& house)
{
    // With no document to read the house keeps its defaults, and the callers still run Check over
    // it.
    if (!json) return;
    if (!json->is_object()) {
        in.Fault("", "", "must be an object with \"rooms\"");
        return;
    }
    const auto edges = json->find("edges");
    if (edges == json->end() || !edges->is_object()) {
        in.Fault("", "edges", "missing");
    } else {
        // The file gives four sides, the model a corner and a size: sides -13, 13, -26 and 26
        // become {-13, -26, 26, 52}. Sides in the wrong order give a negative width or height,
        // which Check relies on to find them.
        const float left = in.Number(*edges, "edges", "left", -13), right = in.Number(*edges, "edges", "right", 13);
        const float bottom = in.Number(*edges, "edges", "bottom", -26), top = in.Number(*edges, "edges", "top", 26);
        house.edges = {left, bottom, right - left, top - bottom};
    }
    // Zoom is optional, and the current values are passed as fallbacks, so the defaults in
    // HouseModel are the only place to change them.
    if (const auto zoom = json->find("zoom"); zoom != json->end()) {
        house.closestZoom = in.Number(*zoom, "zoom", "closest", house.closestZoom);
        house.widestZoom = in.Number(*zoom, "zoom", "widest", house.widestZoom);
    }
    std::size_t index = 0;
    for (const Json& item : in.List(*json, "", "backdrops")) {
        const std::string where = "backdrop " + std::to_string(index++);
        house.backdrops.push_back({in.Text(item, where, "picture"), in.Vector(item, where, "position")});
    }
    index = 0;
    for (const Json& item : in.List(*json, "", "rooms"))
        house.rooms.push_back(ReadRoom(in, item, "room " + std::to_string(index++)));
    index = 0;
    for (const Json& item : in.List(*json, "", "covers")) {
        const std::string where = "cover " + std::to_string(index++);
        RoomCover cover;
        cover.name = in.Text(item, where, "name");
        cover.roomName = in.Name(item, where, "roomName", SpecialData::RoomName::None);
        cover.functionName = in.Name(item, where, "functionName", SpecialData::FunctionName::None);
        cover.picture = in.Text(item, where, "picture");
        cover.position = in.Vector(item, where, "position");
        house.covers.push_back(std::move(cover));
    }
}

} // namespace

namespace HouseLoader {

HouseContent Parse(std::string_view text, std::string fileName)
{
    HouseContent content;
    ContentReader in(fileName, content.faults);
    // The reader and Check append to the same list, so reading faults come first, followed by
    // those of the model as a whole.
    ReadHouse(in, in.ParseText(text), content.house);
    Check(content.house, fileName, content.faults);
    return content;
}

HouseContent Load(const engine::Path& contentFolder)
{
    HouseContent content;
    ContentReader in(kFile, content.faults);
    ReadHouse(in, in.ReadFile(contentFolder / kFile), content.house);
    Check(content.house, kFile, content.faults);
    return content;
}

// A decoration stands on another replace piece, with one height for each of its new looks.
template <typename Fault>
void CheckDecorations(const HouseModel& house, const Fault& fault)
{
    // Runs over the whole house because a decoration may name a piece in another room, or one
    // listed after it.
    for (const Room& room : house.rooms)
        for (const HouseItemData& piece : room.houseObjectDatas) {
            if (piece.standsOn == SpecialData::HouseItemName::None) continue;
            const std::string at = "room " + std::string(SpecialData::Name(room.roomName)) + ", piece " +
                                   std::string(SpecialData::Name(piece.houseItemName));
            // The first piece of that name counts; duplicates are reported by Check itself. The
            // pointer refers into the house, which stays unchanged during the check.
            const HouseItemData* base = nullptr;
            for (const Room& other : house.rooms)
                for (const HouseItemData& candidate : other.houseObjectDatas)
                    if (candidate.houseItemName == piece.standsOn && !base) base = &candidate;
            // The null test has to come first, since the other conditions and the branch below
            // read through base. Look 0 needs no height, so a base with 3 looks takes exactly 2
            // heights.
            if (!base || base->houseItemType != HouseItemType::Replace || base->houseItemName == piece.houseItemName)
                fault(at, "standsOn", "must name another replace piece of the house");
            else if (piece.heightsOnLooks.size() + 1 != base->looks.size())
                fault(at, "standsOn", "needs one height for each new look of " + std::string(SpecialData::Name(piece.standsOn)));
        }
}

void Check(const HouseModel& house, const std::string& fileName, ContentFaults& faults)
{
    const auto fault = [&](const std::string& where, const std::string& field, const std::string& message) {
        faults.push_back({fileName, where, field, message});
    };
    if (house.edges.w <= 0 || house.edges.h <= 0) fault("edges", "", "right must exceed left and top bottom");
    // Written as negated comparisons so that a NaN, for which every comparison is false, is
    // reported too.
    if (!(house.closestZoom > 0) || !(house.widestZoom >= house.closestZoom))
        fault("zoom", "", "closest must be above 0 and widest at least closest");
    // Both sets live outside the room loop, so a piece repeated in a different room is also a
    // duplicate. None is never inserted: two unnamed pieces are both reported as missing, not as
    // copies of each other.
    std::set<SpecialData::RoomName> rooms;
    std::set<SpecialData::HouseItemName> pieces;
    for (const Room& room : house.rooms) {
        const std::string where = "room " + std::string(SpecialData::Name(room.roomName));
        if (room.roomName == SpecialData::RoomName::None)
            fault(where, "roomName", "missing");
        else if (!rooms.insert(room.roomName).second)
            fault(where, "roomName", "duplicate room");
        for (const HouseItemData& piece : room.houseObjectDatas) {
            const std::string at = where + ", piece " + std::string(SpecialData::Name(piece.houseItemName));
            if (piece.houseItemName == SpecialData::HouseItemName::None)
                fault(at, "houseItemName", "missing");
            else if (!pieces.insert(piece.houseItemName).second)
                fault(at, "houseItemName", "duplicate piece");
            if (piece.houseItemType == HouseItemType::Repair && (piece.broken.empty() || piece.repaired.empty()))
                fault(at, "broken", "a repair piece needs \"broken\" and \"repaired\" pictures");
            // Look 0 is the old state, so two entries are the least that leave the player
            // something to choose.
            if (piece.houseItemType == HouseItemType::Replace && piece.looks.size() < 2)
                fault(at, "looks", "a replace piece needs its old look and at least one new look");
            for (const std::string& look : piece.looks)
                if (look.empty()) fault(at, "looks", "every look must name a picture");
        }
        // Valid indices run from 0 to one below the number of points: a room with 5 points accepts
        // 0 to 4. The size is cast to int because comparing a negative index with an unsigned size
        // would go wrong.
        for (const ExceptionPoints& blocked : room.exceptionPoints)
            for (int point : blocked.points)
                if (point < 0 || point >= static_cast<int>(room.points.size()))
                    fault(where + ", exception " + std::string(SpecialData::Name(blocked.houseItem)), "points",
                          "walk point " + std::to_string(point) + " is out of range (the room has " +
                              std::to_string(room.points.size()) + ")");
    }
    std::set<std::string> covers;
    std::set<SpecialData::FunctionName> functions;
    std::set<SpecialData::RoomName> covered;
    // Needs the set of rooms complete, so it must stay after the room loop. A cover without a room
    // name ends up under "no such room", because None never enters that set.
    for (const RoomCover& cover : house.covers) {
        const std::string where = "cover " + cover.name;
        if (!covers.insert(cover.name).second) fault(where, "name", "duplicate cover");
        if (!rooms.contains(cover.roomName))
            fault(where, "roomName", "no such room in the house");
        else if (!covered.insert(cover.roomName).second)
            fault(where, "roomName", "the room has a cover already");
        // One function lifts one cover: a function lifting two would leave the second room closed.
        if (cover.functionName == SpecialData::FunctionName::None)
            fault(where, "functionName", "a cover needs the story function that lifts it");
        else if (!functions.insert(cover.functionName).second)
            fault(where, "functionName", "lifts another cover already");
        if (cover.picture.empty()) fault(where, "picture", "missing");
    }
    CheckDecorations(house, fault);
}

} // namespace HouseLoader
