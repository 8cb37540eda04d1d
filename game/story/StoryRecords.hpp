#pragma once

#include "game/characters/CharacterMode.hpp"
#include "game/common/SpecialData.hpp"
#include "game/house/HouseItemType.hpp"

#include "engine/core/Math.hpp"

#include <cstdint>
#include <string>

// The authored records the story events carry.

// ---- dialogues

enum class EntryDirection : std::int32_t { Left = 0, Right = 1 };

// One line of a conversation.
struct Dialogue {
    SpecialData::CharacterName characterName = SpecialData::CharacterName::None;
    std::string displayName; // shown in the name box
    EntryDirection entryDirection = EntryDirection::Left;
    CharacterMode characterMode = CharacterMode::Normal;
    std::string sound; // a voice clip in the content folder; empty for none
    std::string dialog;
};

// ---- character movement

enum class CharacterMovementType : std::int32_t { None = 0, Walk = 1, Run = 2 };
enum class PivotType : std::int32_t { Center = 0, Up = 1, Down = 2 };

// A walk point: index into a room's points.
struct Point {
    SpecialData::RoomName roomName = SpecialData::RoomName::None;
    int pointIndex = 0;
    PivotType pivotType = PivotType::Center;
};

struct Path {
    Point startPoint;
    Point targetPoint;
};

struct CharacterMovement {
    SpecialData::CharacterName characterName = SpecialData::CharacterName::None;
    CharacterMovementType movementType = CharacterMovementType::Walk;
    Path path;
};

// Whether the character wanders while the story waits at a Quest event.
struct StatusOfMovement {
    SpecialData::CharacterName characterName = SpecialData::CharacterName::None;
    bool canMoveAfterEndEvents = false;
};

// Whether the character is shown outside event movements.
struct StatusOfActiveSelf {
    SpecialData::CharacterName characterName = SpecialData::CharacterName::None;
    bool isActiveAfterEndEvents = false;
};

// ---- quests

// One job of a Quest event, paid in money.
struct Quest {
    std::string questName; // unique; forms the key "IsQuestDone_" + questName
    int countOfRequiredMoney = 0;
    std::string sprite; // the job's picture in the panel, a sprite name
    std::string description;
    SpecialData::HouseItemName houseItemName = SpecialData::HouseItemName::None;
    HouseItemType houseItemType = HouseItemType::None;
    engine::Vec2 cameraPosition; // where the camera flies when the job starts
    float cameraZoom = 10;
    float spriteSizeInThinking = 1;
    bool isUseTextInThinking = false;
    std::string thinkingText;
};
