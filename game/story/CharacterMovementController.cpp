/*
 * Carries one character along a list of points. PlanEventPath or PlanFreeWalk fills
 * _targetPositions, Update steps towards the current entry, and Arrive decides what follows: a
 * room change, the next point, a report to CharacterMovementManager or another free action.
 * _movementStatus separates story walks from wandering, and _canCallNormalMovemnt keeps a second
 * free action from starting over one in progress. StartEventMovemnt and StartNormalMovemnt call
 * StopActions before they plan, so a routine left from the previous action cannot alter the new
 * one. What must outlast a session is kept in Preferences under the character's name.
 */
#include "game/story/CharacterMovementController.hpp"

#include "game/house/EnvironmentManager.hpp"
#include "game/house/HouseData.hpp"
#include "game/story/CharacterMovementManager.hpp"
#include "game/story/EventsManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/draw/CharacterView.hpp"
#include "engine/draw/ParticleBurst.hpp"
#include "engine/draw/SpriteDrawer.hpp"
#include "engine/draw/WorldText.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"

#include <cmath>
#include <utility>

using engine::Vec2;
using RoomName = SpecialData::RoomName;

namespace {

constexpr float kRoomChangePause = 0.7f;
constexpr float kPuffSeconds = 0.3f;
constexpr int kFewestThinkingSeconds = 5;
constexpr int kMostThinkingSeconds = 9;

std::string Key(const char* format, SpecialData::CharacterName name)
{
    return format + std::string(SpecialData::Name(name));
}

// A random open room; downstairs while none is open.
RoomName RandomOpenRoom()
{
    const auto* environment = EnvironmentManager::Instance();
    if (!environment || environment->activeRoomsIndex.empty()) return RoomName::Downstairs;
    const auto& rooms = environment->activeRoomsIndex;
    return static_cast<RoomName>(rooms[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(rooms.size())))]);
}

} // namespace

// ---- stored state

bool CharacterMovementController::IsCharacterActive() const
{
    return engine::Preferences::GetInt(Key("IsCharacterActive_", _characterName), 0) == 1;
}

bool CharacterMovementController::CanMoveAfterEndEvents() const
{
    return engine::Preferences::GetInt(Key("CanMoveAfterEndEvents_", _characterName), 0) == 1;
}

Vec2 CharacterMovementController::LastPosition() const
{
    return {engine::Preferences::GetFloat(Key("LastPosition_X_", _characterName), 0),
            engine::Preferences::GetFloat(Key("LastPosition_Y_", _characterName), 0)};
}

// Only stores the choice. The figure follows at Awake or at the next StartNormalMovemnt that gets
// past its guard, so a character on an event walk stays visible until then.
void CharacterMovementController::ChangeActiveSelf(bool isActive) const
{
    engine::Preferences::SetInt(Key("IsCharacterActive_", _characterName), isActive ? 1 : 0);
}

void CharacterMovementController::ChangeCanMoveStatus(bool canMoveAfterEndEvents) const
{
    engine::Preferences::SetInt(Key("CanMoveAfterEndEvents_", _characterName), canMoveAfterEndEvents ? 1 : 0);
}

// ---- set-up and walking

void CharacterMovementController::Awake()
{
    // Where the last event walk left it, as the story last showed it.
    PlaceAt(LastPosition());
    Show(IsCharacterActive());
    if (_thinkingCloud) _thinkingCloud->SetActive(false);
    SetAnimation("normal-idle");
    SetLayer();
}

void CharacterMovementController::OnDisable()
{
    _resumeRoomChange = _changeRoom.IsRunning();
    _resumeThinking = _thinking.IsRunning();
}

void CharacterMovementController::OnEnable()
{
    // A room change starts again at its door; a thought cut short ends, and the next free
    // movement follows.
    if (std::exchange(_resumeRoomChange, false) && _isMustChangeRoom) _changeRoom = StartRoutine(ChangeRoom());
    // The thought that was cut short never reached its own last lines, so the same three steps are
    // done here. A character on an event walk is left alone.
    if (std::exchange(_resumeThinking, false) && _movementStatus == MovementStatus::Normal) {
        if (_thinkingCloud) _thinkingCloud->SetActive(false);
        _canCallNormalMovemnt = true;
        _normalMovementDue = true;
    }
}

void CharacterMovementController::Update()
{
    if (_normalMovementDue) {
        _normalMovementDue = false;
        StartNormalMovemnt();
    }
    if (!canMove || _targetPositionIndex >= static_cast<int>(_targetPositions.size())) return;
    const Vec2 target = _targetPositions[static_cast<std::size_t>(_targetPositionIndex)];
    const Vec2 from = Position();
    const float step = GetWorld().GetClock().DeltaTime() * _movementSpeed;
    const Vec2 toTarget = target - from;
    const float distance = toTarget.Length();
    // At walking speed a frame of 0.02 seconds gives a step of 0.05. A target within one step is
    // taken exactly, which prevents overshooting and also avoids dividing by zero when the
    // character already stands on it.
    PlaceAt(distance <= step ? target : from + toTarget * (step / distance));
    SetDirection(target);
    SetLayer();
    if (Distance(Position(), target) <= kArrival) {
        PlaceAt(target);
        Arrive();
    }
}

// With two rooms the list is first door, second door, point. Reaching the first door makes the
// index 1 and starts ChangeRoom, which jumps to entry 1 and makes the index 2; reaching the point
// makes it 3, the list's size, and the walk is over.
void CharacterMovementController::Arrive()
{
    // Must be cleared before StartNormalMovemnt below: PathController returns early for a free
    // walk while canMove is set, and the finished list would stay.
    canMove = false;
    ++_targetPositionIndex;
    if (_isMustChangeRoom) {
        SetAnimation("normal-idle");
        StopRoutine(_changeRoom);
        _changeRoom = StartRoutine(ChangeRoom());
        return;
    }
    if (_targetPositionIndex < static_cast<int>(_targetPositions.size())) {
        canMove = true;
        return;
    }
    // Only event walks store their end. A character not allowed to wander is put back there by
    // StartNormalMovemnt.
    if (_movementStatus == MovementStatus::Event) {
        SetAnimation("normal-idle");
        const Vec2 here = Position();
        engine::Preferences::SetFloat(Key("LastPosition_X_", _characterName), here.x);
        engine::Preferences::SetFloat(Key("LastPosition_Y_", _characterName), here.y);
        if (auto* manager = CharacterMovementManager::Instance()) manager->CharacterArrived(*this);
    } else {
        _canCallNormalMovemnt = true;
        StartNormalMovemnt();
    }
}

engine::Routine CharacterMovementController::ChangeRoom()
{
    co_await engine::WaitSeconds(kRoomChangePause);
    // Checked after both waits, because a plan made in the meantime may have cleared the flag, and
    // its list must not be advanced from here.
    if (!_isMustChangeRoom) co_return;
    // A puff at the first door, and out of it at the second.
    const bool shown = IsShown();
    if (_puffEffect) _puffEffect->Play();
    Show(false);
    co_await engine::WaitSeconds(kPuffSeconds);
    // The state was read before hiding, so a character the story keeps hidden passes the doors
    // without its figure appearing.
    Show(shown);
    if (!_isMustChangeRoom) co_return;
    SetAnimation("walk");
    if (_targetPositionIndex < static_cast<int>(_targetPositions.size())) {
        PlaceAt(_targetPositions[static_cast<std::size_t>(_targetPositionIndex)]);
        ++_targetPositionIndex;
    }
    _isMustChangeRoom = false;
    SetLayer();
    canMove = _targetPositionIndex < static_cast<int>(_targetPositions.size());
    if (!canMove) Arrive();
}

void CharacterMovementController::SetDirection(Vec2 targetPosition)
{
    if (!_figure) return;
    const float x = Position().x;
    auto& angles = _figure->GetTransform().localEulerAngles;
    if (targetPosition.x < x)
        angles.y = 180;
    else if (targetPosition.x > x)
        angles.y = 0;
}

void CharacterMovementController::SetLayer()
{
    // A lower y gives a higher order: y of -3.5 gives 1035, y of 2 gives 980. The cast drops the
    // fraction, so characters less than 0.1 apart in height can share an order.
    const int order = kCharactersLayer + static_cast<int>(Position().y * -10);
    if (_skeletonAnimation) _skeletonAnimation->sortingOrder = order;
    if (_puffEffect) _puffEffect->sortingOrder = order + 1;
    // The cloud and what it shows sit over the character.
    if (_thinkingCloud)
        if (auto* cloud = _thinkingCloud->GetComponent<engine::SpriteDrawer>()) cloud->sortingOrder = order + 2;
    if (_spriteInCloud) _spriteInCloud->sortingOrder = order + 3;
    if (_textInCloud) _textInCloud->sortingOrder = order + 3;
}

// ---- event movement

void CharacterMovementController::StartEventMovemnt(CharacterMovementType movementType, const Path& path)
{
    // Interrupts whatever free action is running. Further down, PlanEventPath puts the character
    // at the start point before Show makes it visible, so a hidden one does not first appear at
    // its old place.
    StopActions();
    _movementStatus = MovementStatus::Event;
    SetAnimationAndSpeed(movementType);
    // A thought that has just ended may have asked Update for a free movement; left set, that
    // request would break into this event walk at the next update.
    _normalMovementDue = false;
    PlanEventPath(path);
    Show(true);
    if (_thinkingCloud) _thinkingCloud->SetActive(false);
    canMove = true;
    _canCallNormalMovemnt = true;
}

// Running doubles both the ground speed, 5 against 2.5, and the animation's rate, so the strides
// keep matching the distance covered.
void CharacterMovementController::SetAnimationAndSpeed(CharacterMovementType movementType)
{
    SetAnimation("walk");
    if (!_skeletonAnimation) return;
    if (movementType == CharacterMovementType::Walk) {
        _movementSpeed = kWalkSpeed;
        _skeletonAnimation->timeScale = 1;
    } else if (movementType == CharacterMovementType::Run) {
        _movementSpeed = kRunSpeed;
        _skeletonAnimation->timeScale = 2;
    }
}

void CharacterMovementController::PlanEventPath(const Path& path)
{
    _targetPositions.clear();
    _targetPositionIndex = 0;
    _isMustChangeRoom = false;
    const HouseData* house = House();
    if (!house) return;
    PlaceAt(house->GetRoomsPoint(path.startPoint.roomName, path.startPoint.pointIndex));
    if (path.startPoint.roomName != path.targetPoint.roomName) {
        _targetPositions.push_back(house->GetDoorPosition(path.startPoint.roomName));
        _targetPositions.push_back(house->GetDoorPosition(path.targetPoint.roomName));
        _isMustChangeRoom = true;
    }
    AddToTargetListWithPivot(house->GetRoomsPoint(path.targetPoint.roomName, path.targetPoint.pointIndex),
                             path.targetPoint.pivotType);
    // Set while planning, not on arrival: the next free walk starts from these, leaving by this
    // room's door or excluding this point.
    _currentRoomName = path.targetPoint.roomName;
    _currentPointIndex = path.targetPoint.pointIndex;
    _targetRoomName = path.targetPoint.roomName;
    _targetPointIndex = path.targetPoint.pointIndex;
}

// Up and Down keep characters sent to one point apart: for (3, 1) they give (3.4, 1.2) and (2.6,
// 0.8). The point index kept by PlanEventPath is the same for all three pivots.
void CharacterMovementController::AddToTargetListWithPivot(Vec2 point, PivotType pivotType)
{
    switch (pivotType) {
    case PivotType::Center: _targetPositions.push_back(point); break;
    case PivotType::Up: _targetPositions.push_back({point.x + 0.4f, point.y + 0.2f}); break;
    case PivotType::Down: _targetPositions.push_back({point.x - 0.4f, point.y - 0.2f}); break;
    }
}

// ---- free wandering

void CharacterMovementController::StartNormalMovemnt()
{
    if (!_canCallNormalMovemnt) return;
    StopActions();
    if (CanMoveAfterEndEvents()) {
        // Stays closed until Arrive, Thinking, OnEnable or an event walk opens it again. The other
        // branch leaves it open, so a character held in place can start wandering on the first
        // call after the story allows it.
        _canCallNormalMovemnt = false;
        _movementStatus = MovementStatus::Normal;
        const auto* events = EventsManager::Instance();
        // Once the narrative events are over, or with no EventsManager, a walk is always tried
        // first; otherwise a walk is followed by another walk or a thought with even chances.
        const bool ended = !events || events->IsNarrativeEventsEnded();
        // Two thoughts never follow each other, and the first free movement is a walk.
        if (ended || _currentActionType == ActionType::Thinking || engine::Random::Range(0, 2) == 0)
            StartWalking();
        else
            StartThinking();
    } else {
        SetAnimation("normal-idle");
        PlaceAt(LastPosition());
        SetLayer();
        canMove = false;
    }
    Show(IsCharacterActive());
}

void CharacterMovementController::StartWalking()
{
    _currentActionType = ActionType::Walking;
    SetAnimationAndSpeed(CharacterMovementType::Walk);
    PathController();
    if (_targetPositions.empty()) {
        // Nowhere free to go: a thought instead, and with no job to think of, a pause.
        StartThinking();
        return;
    }
    canMove = true;
}

void CharacterMovementController::StartThinking()
{
    _currentActionType = ActionType::Thinking;
    canMove = false;
    _thinking = StartRoutine(Thinking());
}

void CharacterMovementController::PathController()
{
    if (_movementStatus == MovementStatus::Normal && canMove) return;
    const HouseData* house = House();
    if (_currentRoomName == RoomName::None && house) {
        // The first placement: a random point of a random open room, else downstairs.
        const RoomName room = RandomOpenRoom();
        if (const auto point = RandomFreePoint(room, std::nullopt)) {
            _currentRoomName = room;
            _currentPointIndex = *point;
            PlaceAt(house->GetRoomsPoint(room, *point));
        }
    }
    // Emptied before the early exits below, because StartWalking reads an empty list as having
    // nowhere to go.
    _targetPositions.clear();
    _targetPositionIndex = 0;
    _isMustChangeRoom = false;
    if (!house || _currentRoomName == RoomName::None) return;
    PlanFreeWalk();
}

// Needs a house and a known current room, both checked by PathController. When the chosen room has
// no free point the list stays empty, and no other room is tried.
void CharacterMovementController::PlanFreeWalk()
{
    const HouseData& house = *House();
    const RoomName target = RandomOpenRoom();
    const bool sameRoom = target == _currentRoomName;
    const auto point = RandomFreePoint(target, sameRoom ? std::optional<int>(_currentPointIndex) : std::nullopt);
    if (!point) return;
    if (!sameRoom) {
        _targetPositions.push_back(house.GetDoorPosition(_currentRoomName));
        _targetPositions.push_back(house.GetDoorPosition(target));
        _isMustChangeRoom = true;
    }
    _targetPositions.push_back(house.GetRoomsPoint(target, *point));
    _targetRoomName = target;
    _targetPointIndex = *point;
    _currentRoomName = target;
    _currentPointIndex = *point;
}

// Collects the candidates first and draws once. With 4 points, none blocked, and point 2 excluded,
// the draw is among 0, 1 and 3. An empty excluded equals no index, so it rules nothing out.
std::optional<int> CharacterMovementController::RandomFreePoint(RoomName roomName, std::optional<int> excluded) const
{
    const HouseData* house = House();
    if (!house) return std::nullopt;
    std::vector<int> free;
    for (int i = 0; i < house->PointsCount(roomName); ++i)
        if (i != excluded && !house->IsExexceptionPoint(roomName, i)) free.push_back(i);
    if (free.empty()) return std::nullopt;
    return free[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(free.size())))];
}

engine::Routine CharacterMovementController::Thinking()
{
    if (!IsShown()) {
        // A hidden character rests until the story asks it to move again.
        _canCallNormalMovemnt = true;
        co_return;
    }
    SetAnimation("normal-idle");
    const auto* events = EventsManager::Instance();
    const Quest* quest = events ? events->GetRandomQuest() : nullptr;
    if (quest) {
        ShowCloud();
        if (quest->isUseTextInThinking) {
            if (_spriteInCloud) _spriteInCloud->Object().SetActive(false);
            if (_textInCloud) {
                _textInCloud->text = quest->thinkingText;
                _textInCloud->Object().SetActive(true);
            }
        } else {
            if (_textInCloud) _textInCloud->Object().SetActive(false);
            if (_spriteInCloud) {
                _spriteInCloud->spriteName = quest->sprite;
                const float s = quest->spriteSizeInThinking;
                _spriteInCloud->GetTransform().localScale = {s, s, 0};
                _spriteInCloud->Object().SetActive(true);
            }
        }
        // The upper bound is exclusive, so the + 1 makes 9 reachable: a thought lasts 5, 6, 7, 8
        // or 9 whole seconds.
        co_await engine::WaitSeconds(engine::Random::Range(kFewestThinkingSeconds, kMostThinkingSeconds + 1));
    } else {
        // No job to think of: a short pause with no cloud.
        co_await engine::WaitSeconds(kFewestThinkingSeconds);
    }
    if (_movementStatus == MovementStatus::Event) co_return;
    if (_thinkingCloud) _thinkingCloud->SetActive(false);
    _canCallNormalMovemnt = true;
    // Handed to Update instead of called here: StartNormalMovemnt goes through StopActions, which
    // would stop _thinking, the routine still executing this line.
    _normalMovementDue = true;
}

void CharacterMovementController::ShowCloud()
{
    if (!_thinkingCloud) return;
    // Towards the middle of the house, so a character by a wall still shows its thought.
    const bool left = Position().x > 0;
    auto& at = _thinkingCloud->GetTransform().localPosition;
    // Using fabs makes the result independent of the side used last: an offset of 1.2 becomes -1.2
    // at x = 3 and 1.2 at x = -3, however often the cloud is shown.
    at.x = left ? -std::fabs(at.x) : std::fabs(at.x);
    if (auto* cloud = _thinkingCloud->GetComponent<engine::SpriteDrawer>()) cloud->flipX = left;
    _thinkingCloud->SetActive(true);
}

void CharacterMovementController::StopActions()
{
    StopRoutine(_changeRoom);
    StopRoutine(_thinking);
    if (_thinkingCloud) _thinkingCloud->SetActive(false);
}

// ---- helpers

void CharacterMovementController::SetAnimation(const char* name)
{
    if (_skeletonAnimation && _skeletonAnimation->AnimationName() != name) _skeletonAnimation->SetAnimation(name);
}

// Hiding takes the cloud away as well, but showing does not bring it back; that is left to
// ShowCloud.
void CharacterMovementController::Show(bool shown)
{
    if (_figure) _figure->SetActive(shown);
    if (!shown && _thinkingCloud) _thinkingCloud->SetActive(false);
}

bool CharacterMovementController::IsShown() const
{
    return _figure && _figure->ActiveSelf();
}

// Judged by the cloud alone, so the pause taken when there is no quest to think of does not count
// as thinking.
bool CharacterMovementController::IsThinking() const
{
    return _thinkingCloud && _thinkingCloud->ActiveSelf();
}

Vec2 CharacterMovementController::Position() const
{
    return Object().GetTransform().localPosition.XY();
}

void CharacterMovementController::PlaceAt(Vec2 position)
{
    Object().GetTransform().localPosition = {position, 0};
}

const HouseData* CharacterMovementController::House() const
{
    return HouseData::Instance();
}
