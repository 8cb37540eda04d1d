#pragma once

#include "game/common/Singleton.hpp"
#include "game/house/HouseModel.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The registry of the house: its rooms, doors, walk points and pieces. Rooms and pieces
// are found by their enumerator names; the first match in list order wins.
class HouseData : public ZelvoTool::Helper::Singleton<HouseData> {
public:
    explicit HouseData(HouseModel model) : _model(std::move(model)) {}

    // What the story does when the player touches a piece. The story's scene wires them, so
    // the house knows no story; each may be empty.
    std::function<void()> onPointerTapped;             // a job's pointer was tapped
    std::function<bool()> isStoryBusy;                 // a camera event or a job holds the house
    std::function<void(HouseItem& piece)> onLongPress; // a held piece with a look: choose again

    const HouseModel& Model() const { return _model; }
    std::vector<Room>& Rooms() { return _model.rooms; }
    const std::vector<Room>& Rooms() const { return _model.rooms; }

    // The room holding the piece; None when no room lists it.
    SpecialData::RoomName GetRoomsNameByHouseItemName(SpecialData::HouseItemName houseItemName) const;
    HouseItem* GethouseItemByHouseItemName(SpecialData::HouseItemName houseItemName) const;
    HouseItem* GetHouseItem(SpecialData::HouseItemName houseItemName) const { return GethouseItemByHouseItemName(houseItemName); }
    // The authored entry of the piece, or nullptr.
    const HouseItemData* GetHouseItemData(SpecialData::HouseItemName houseItemName) const;
    HouseItemData* GetHouseItemData(SpecialData::HouseItemName houseItemName);
    // The pictures of the look panel's buttons, or nullptr.
    const std::vector<std::string>* GetHouseItemSprites(SpecialData::HouseItemName houseItemName) const;

    // Walk point pointIndex of the room; the origin (logged) when either does not exist.
    engine::Vec2 GetRoomsPoint(SpecialData::RoomName roomName, int pointIndex) const;
    engine::Vec2 GetDoorPosition(SpecialData::RoomName roomName) const;
    int PointsCount(SpecialData::RoomName roomName) const;
    int RoomsCount() const { return static_cast<int>(_model.rooms.size()); }
    // A walk point is blocked by a piece listed for it once that piece has a chosen look.
    bool IsExexceptionPoint(SpecialData::RoomName roomName, int pointIndex) const;

    const Room* FindRoom(SpecialData::RoomName roomName) const;

    // Every piece's click area off but the one named (the tutorial points at one piece), and
    // all of them on again.
    void DisableAllHouseItems(SpecialData::HouseItemName exceptionHouseItem);
    void EnableAllHouseItems();

private:
    HouseModel _model;
};
