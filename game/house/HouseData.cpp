/*
 * Answers questions about the house from the model it owns: which room holds a piece, where walk
 * points and doors are, and which points are blocked. The lookups are plain searches through the
 * rooms and their piece entries, and a miss gives a null pointer, None, zero or the origin instead
 * of an error. Blocked points also depend on the looks saved by SaveLoadHandler, so that answer
 * can change during play. The last two methods act on the scene pieces the entries point to.
 */
#include "game/house/HouseData.hpp"

#include "game/house/HouseItem.hpp"
#include "game/persistence/SaveLoadHandler.hpp"

#include "engine/core/Log.hpp"

#include <algorithm>

namespace {

void LogMissingRoom(SpecialData::RoomName roomName)
{
    engine::Log::Warning("[HouseData] no room " + std::string(SpecialData::Name(roomName)));
}

} // namespace

// The result points into the model, so it must not be kept across changes to the list that Rooms()
// hands out.
const Room* HouseData::FindRoom(SpecialData::RoomName roomName) const
{
    for (const Room& room : _model.rooms)
        if (room.roomName == roomName) return &room;
    return nullptr;
}

SpecialData::RoomName HouseData::GetRoomsNameByHouseItemName(SpecialData::HouseItemName houseItemName) const
{
    for (const Room& room : _model.rooms)
        for (const HouseItemData& data : room.houseObjectDatas)
            if (data.houseItemName == houseItemName) return room.roomName;
    return SpecialData::RoomName::None;
}

const HouseItemData* HouseData::GetHouseItemData(SpecialData::HouseItemName houseItemName) const
{
    for (const Room& room : _model.rooms)
        for (const HouseItemData& data : room.houseObjectDatas)
            if (data.houseItemName == houseItemName) return &data;
    return nullptr;
}

HouseItemData* HouseData::GetHouseItemData(SpecialData::HouseItemName houseItemName)
{
    // The cast to const selects the other overload; without it this method would call itself
    // forever. Removing const afterwards is allowed because this object is not const here.
    return const_cast<HouseItemData*>(static_cast<const HouseData*>(this)->GetHouseItemData(houseItemName));
}

// Unlike GetHouseItemData, this passes over entries without a scene piece, so for an item listed
// twice the two can answer from different entries.
HouseItem* HouseData::GethouseItemByHouseItemName(SpecialData::HouseItemName houseItemName) const
{
    // The first entry that has a piece in the scene.
    for (const Room& room : _model.rooms)
        for (const HouseItemData& data : room.houseObjectDatas)
            if (data.houseItemName == houseItemName && data.houseItem) return data.houseItem;
    return nullptr;
}

const std::vector<std::string>* HouseData::GetHouseItemSprites(SpecialData::HouseItemName houseItemName) const
{
    const HouseItemData* data = GetHouseItemData(houseItemName);
    return data ? &data->houseItemSprites : nullptr;
}

engine::Vec2 HouseData::GetRoomsPoint(SpecialData::RoomName roomName, int pointIndex) const
{
    const Room* room = FindRoom(roomName);
    if (!room) {
        LogMissingRoom(roomName);
        return {};
    }
    // The index is tested as a signed number, before the cast below would turn -1 into a huge one.
    // With 4 points, 0 to 3 are valid and 4 is logged.
    if (pointIndex < 0 || pointIndex >= static_cast<int>(room->points.size())) {
        engine::Log::Warning("[HouseData] no walk point " + std::to_string(pointIndex) + " in " +
                             std::string(SpecialData::Name(roomName)));
        return {};
    }
    return room->points[static_cast<std::size_t>(pointIndex)];
}

engine::Vec2 HouseData::GetDoorPosition(SpecialData::RoomName roomName) const
{
    const Room* room = FindRoom(roomName);
    if (!room) {
        LogMissingRoom(roomName);
        return {};
    }
    return room->doorPosition;
}

int HouseData::PointsCount(SpecialData::RoomName roomName) const
{
    const Room* room = FindRoom(roomName);
    // A missing room counts as 0 points with no log line, so this can be used to check an index
    // before GetRoomsPoint.
    return room ? static_cast<int>(room->points.size()) : 0;
}

bool HouseData::IsExexceptionPoint(SpecialData::RoomName roomName, int pointIndex) const
{
    const Room* room = FindRoom(roomName);
    if (!room) return false;
    for (const ExceptionPoints& entry : room->exceptionPoints) {
        // HouseItem saves the chosen look under the same "_Replace" ending; change both together
        // or the points stay open.
        const std::string key = std::string(SpecialData::Name(entry.houseItem)) + "_Replace";
        // An index of 0 or less blocks nothing. An entry with index 2 and points 1 and 4 blocks
        // those two; several entries may list the same point, and one match is enough.
        if (SaveLoadHandler::GetSpriteIndex(key) <= 0) continue;
        if (std::find(entry.points.begin(), entry.points.end(), pointIndex) != entry.points.end()) return true;
    }
    return false;
}

// The named piece is left as it is, not switched on, so an area that was already off stays off.
void HouseData::DisableAllHouseItems(SpecialData::HouseItemName exceptionHouseItem)
{
    for (Room& room : _model.rooms)
        for (HouseItemData& piece : room.houseObjectDatas)
            if (piece.houseItem && piece.houseItemName != exceptionHouseItem) piece.houseItem->DisableCollider();
}

void HouseData::EnableAllHouseItems()
{
    for (Room& room : _model.rooms)
        for (HouseItemData& piece : room.houseObjectDatas)
            if (piece.houseItem) piece.houseItem->EnableCollider();
}
