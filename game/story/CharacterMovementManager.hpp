#pragma once

#include "game/common/Singleton.hpp"
#include "game/story/StoryEvents.hpp"

#include "engine/core/Math.hpp"

#include <functional>
#include <optional>
#include <vector>

class CharacterMovementController;

// Plays CharacterMovement events: each named character walks or runs its path, and the
// story goes on in the first frame in which all of them have arrived. The event also says
// who is shown and who may wander afterwards.
class CharacterMovementManager : public ZelvoTool::Helper::Singleton<CharacterMovementManager>, public IEventManager {
public:
    std::vector<CharacterMovementController*> _movementControllers;
    int countOfArrivedCharacters = 0;

    void ApplyEvent(const BaseEvent& baseEvent, std::function<void()> startNextEvent) override;
    // Every character's next free walk or thought; the story calls it at each Quest event.
    void StartCharactersNormalMovemnt();
    // One character's position, chosen at random; none without characters.
    std::optional<engine::Vec2> GetCharacterPosition() const;
    CharacterMovementController* Find(SpecialData::CharacterName characterName) const;

    // A character of the event reached its target.
    void CharacterArrived(const CharacterMovementController& controller);
    bool IsWaiting() const { return static_cast<bool>(_startNextEvent); }

    void Update() override;

private:
    std::function<void()> _startNextEvent;
    // The characters the event moves: a character named twice walks its last path only,
    // and one with no controller is not waited for.
    std::vector<const CharacterMovementController*> _moving;
};
