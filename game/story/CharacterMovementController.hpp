#pragma once

#include "game/common/SpecialData.hpp"
#include "game/story/StoryRecords.hpp"

#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Routine.hpp"

#include <optional>
#include <vector>

namespace engine {
class CharacterView;
class ParticleBurst;
class SceneObject;
class SpriteDrawer;
class WorldText;
} // namespace engine
class HouseData;

enum class MovementStatus { Normal = 0, Event = 1 };
enum class ActionType { Walking = 0, Thinking = 1 };

// One story character in the house. An event walks or runs it along a path between walk
// points, through the doors when the rooms differ; while the story waits at a Quest event
// it wanders between random free points of the open rooms and stops now and then to think
// of a job, in a cloud. Shown or hidden, and allowed to wander or not, as the story says
// ("IsCharacterActive_*", "CanMoveAfterEndEvents_*"); where its last event walk ended is
// kept ("LastPosition_X_*", "LastPosition_Y_*").
class CharacterMovementController : public engine::Component {
public:
    static constexpr float kWalkSpeed = 2.5f; // world units a second
    static constexpr float kRunSpeed = 5;
    static constexpr float kArrival = 0.01f;
    // Characters are drawn over the house's pieces, lower ones in front.
    static constexpr int kCharactersLayer = 1000;

    SpecialData::CharacterName _characterName = SpecialData::CharacterName::None;
    engine::SceneObject* _figure = nullptr; // what is shown or hidden, and turned to face the way
    engine::CharacterView* _skeletonAnimation = nullptr;
    engine::ParticleBurst* _puffEffect = nullptr;
    engine::SceneObject* _thinkingCloud = nullptr;
    engine::SpriteDrawer* _spriteInCloud = nullptr;
    engine::WorldText* _textInCloud = nullptr;

    bool canMove = false;

    void StartEventMovemnt(CharacterMovementType movementType, const Path& path);
    // The next free walk or thought; ignored while one is under way.
    void StartNormalMovemnt();
    void SetDirection(engine::Vec2 targetPosition);
    void SetLayer();
    bool IsHaveSameName(SpecialData::CharacterName characterName) const { return characterName == _characterName; }

    bool IsCharacterActive() const;
    bool CanMoveAfterEndEvents() const;
    engine::Vec2 LastPosition() const;
    void ChangeActiveSelf(bool isActive) const;
    void ChangeCanMoveStatus(bool canMoveAfterEndEvents) const;

    MovementStatus Status() const { return _movementStatus; }
    ActionType CurrentAction() const { return _currentActionType; }
    SpecialData::RoomName CurrentRoom() const { return _currentRoomName; }
    bool IsShown() const;
    bool IsThinking() const;
    engine::Vec2 Position() const;
    const std::vector<engine::Vec2>& TargetPositions() const { return _targetPositions; }

    void Awake() override;
    void Update() override;
    // Hiding the story half stops the character's routines; showing it takes them up again.
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetAnimationAndSpeed(CharacterMovementType movementType);
    void SetAnimation(const char* name);
    void Show(bool shown);
    void PlaceAt(engine::Vec2 position);
    void PathController();
    void PlanEventPath(const Path& path);
    // A free walk: a random open room (downstairs when none is open) and a free point in it.
    void PlanFreeWalk();
    // A random point of the room that is not blocked, other than the excluded one; none
    // when every point is taken.
    std::optional<int> RandomFreePoint(SpecialData::RoomName roomName, std::optional<int> excluded) const;
    void AddToTargetListWithPivot(engine::Vec2 point, PivotType pivotType);
    void Arrive();
    void StartWalking();
    void StartThinking();
    engine::Routine ChangeRoom();
    engine::Routine Thinking();
    void ShowCloud();
    void StopActions();
    const HouseData* House() const;

    std::vector<engine::Vec2> _targetPositions;
    MovementStatus _movementStatus = MovementStatus::Normal;
    SpecialData::RoomName _currentRoomName = SpecialData::RoomName::None;
    SpecialData::RoomName _targetRoomName = SpecialData::RoomName::None;
    ActionType _currentActionType = ActionType::Thinking;
    int _currentPointIndex = 0;
    int _targetPointIndex = 0;
    int _targetPositionIndex = 0;
    float _movementSpeed = kWalkSpeed;
    bool _isMustChangeRoom = false;
    bool _canCallNormalMovemnt = true;
    // A thought that ended asks for the next free movement, which starts in the next update.
    bool _normalMovementDue = false;
    engine::RoutineHandle _changeRoom;
    engine::RoutineHandle _thinking;
    bool _resumeRoomChange = false;
    bool _resumeThinking = false;
};
