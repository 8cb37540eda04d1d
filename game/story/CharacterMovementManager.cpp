/*
 * Runs a character movement event for the whole cast. ApplyEvent sends each named character on its
 * path and keeps the story's callback; controllers report back through CharacterArrived, and
 * Update calls the callback once as many have arrived as were sent. Apart from events, it starts
 * the cast's free movement and hands out a random character's position.
 */
#include "game/story/CharacterMovementManager.hpp"

#include "game/shell/GameManager.hpp"
#include "game/story/CharacterMovementController.hpp"
#include "game/story/EventsManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"

#include <algorithm>

void CharacterMovementManager::ApplyEvent(const BaseEvent& baseEvent, std::function<void()> startNextEvent)
{
    countOfArrivedCharacters = 0;
    _moving.clear();
    _startNextEvent = std::move(startNextEvent);
    const auto* event = dynamic_cast<const CharacterMovementEvent*>(&baseEvent);
    if (!event) return;
    for (const CharacterMovement& movement : event->characterMovements) {
        CharacterMovementController* controller = Find(movement.characterName);
        if (!controller) {
            engine::Log::Error("[CharacterMovementManager] no character " +
                               std::string(SpecialData::Name(movement.characterName)));
            // A character that is not found never enters _moving, so the story does not wait for
            // it.
            continue;
        }
        controller->StartEventMovemnt(movement.movementType, movement.path);
        // A character listed twice is counted once: its second path replaces the first, so only
        // one arrival comes.
        if (std::find(_moving.begin(), _moving.end(), controller) == _moving.end()) _moving.push_back(controller);
    }
    // These settings are only stored; StartNormalMovemnt reads them later, so the walks just
    // started are unaffected.
    for (const StatusOfMovement& status : event->statusOfMovements)
        if (const auto* controller = Find(status.characterName)) controller->ChangeCanMoveStatus(status.canMoveAfterEndEvents);
    for (const StatusOfActiveSelf& status : event->statusOfActiveSelfs)
        if (const auto* controller = Find(status.characterName)) controller->ChangeActiveSelf(status.isActiveAfterEndEvents);
}

void CharacterMovementManager::CharacterArrived(const CharacterMovementController& controller)
{
    if (std::find(_moving.begin(), _moving.end(), &controller) != _moving.end()) ++countOfArrivedCharacters;
}

void CharacterMovementManager::Update()
{
    if (!_startNextEvent) return;
    const auto* game = GameManager::Instance();
    const auto* events = EventsManager::Instance();
    if (!game || game->gameStatus != GameStatus::Story || !events || events->eventType != EventsType::CharacterMovement) return;
    // An event that moved nobody passes here at once, as 0 is not less than 0.
    if (countOfArrivedCharacters < static_cast<int>(_moving.size())) return;
    _moving.clear();
    // Moved out and cleared before the call, since next may lead back into ApplyEvent and store a
    // new callback that must survive.
    auto next = std::move(_startNextEvent);
    _startNextEvent = nullptr;
    next();
}

void CharacterMovementManager::StartCharactersNormalMovemnt()
{
    for (CharacterMovementController* controller : _movementControllers)
        if (controller) controller->StartNormalMovemnt();
}

std::optional<engine::Vec2> CharacterMovementManager::GetCharacterPosition() const
{
    if (_movementControllers.empty()) return std::nullopt;
    const auto index = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_movementControllers.size())));
    return _movementControllers[index]->Position();
}

CharacterMovementController* CharacterMovementManager::Find(SpecialData::CharacterName characterName) const
{
    for (CharacterMovementController* controller : _movementControllers)
        if (controller && controller->IsHaveSameName(characterName)) return controller;
    return nullptr;
}
