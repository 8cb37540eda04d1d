#pragma once

#include "game/common/SpecialData.hpp"
#include "game/house/HouseItemType.hpp"

#include "engine/core/Math.hpp"

#include <string>
#include <vector>

class HouseItem;

// The authored house: rooms with their doors, walk points and pieces, and the covers
// that hide rooms the story has not opened yet. World units, y up.

// One piece of a room with the pictures of its states.
struct HouseItemData {
    SpecialData::HouseItemName houseItemName = SpecialData::HouseItemName::None;
    HouseItemType houseItemType = HouseItemType::None;
    engine::Vec2 position;          // centre of the piece
    engine::Vec2 size;              // its click area
    int sortingOrder = 0;           // drawing order among the pieces
    std::string broken, repaired;   // pictures of a repair piece
    std::vector<std::string> looks; // pictures of a replace piece; look 0 is the old state
    // Pictures on the buttons of the look panel, in button order (default: looks 1 on).
    std::vector<std::string> houseItemSprites;
    HouseItem* houseItem = nullptr; // the piece in the scene, once built
    // A decoration on a replace piece: its height (world y) on each new look of that piece.
    SpecialData::HouseItemName standsOn = SpecialData::HouseItemName::None;
    std::vector<float> heightsOnLooks;
};

// Walk points a piece occupies once it has been given a look (indices into the room's points).
struct ExceptionPoints {
    SpecialData::HouseItemName houseItem = SpecialData::HouseItemName::None;
    std::vector<int> points;
};

struct Room {
    SpecialData::RoomName roomName = SpecialData::RoomName::None;
    engine::Vec2 doorPosition;
    std::vector<HouseItemData> houseObjectDatas;
    std::vector<engine::Vec2> points;
    std::vector<ExceptionPoints> exceptionPoints;
};

// A cover over a room, lifted by its story function.
struct RoomCover {
    std::string name; // "HallCover", "KitchenCover", "BedroomCover", "YardCover" ...
    SpecialData::RoomName roomName = SpecialData::RoomName::None;
    SpecialData::FunctionName functionName = SpecialData::FunctionName::None;
    std::string picture;
    engine::Vec2 position;
};

// Everything drawn behind the rooms' pieces, in drawing order.
struct HouseBackdrop {
    std::string picture;
    engine::Vec2 position;
};

struct HouseModel {
    engine::Rect edges; // the camera stays inside
    // The player's zoom limits at a Quest: the camera's smallest and largest half-height.
    float closestZoom = 9.5f;
    float widestZoom = 20.0f;
    std::vector<HouseBackdrop> backdrops;
    std::vector<Room> rooms;
    std::vector<RoomCover> covers;
};
