/*
 * While the pointer is held, shifts the first child of the last picked letter towards it, and puts
 * it back on release.
 */
#include "game/puzzle/LetterShake.hpp"

#include "engine/input/Input.hpp"
#include "engine/scene/SceneObject.hpp"
#include "game/puzzle/LetterManager.hpp"
#include "game/puzzle/WheelController.hpp"

void LetterShake::Update()
{
    if (!_found) {
        _found = true;
        // Done once, on the first update, so the child's resting place is taken before any lean.
        for (engine::SceneObject* o = &Object(); o && !_letterManager; o = o->Parent())
            _letterManager = o->GetComponent<LetterManager>();
        if (!Object().Children().empty()) _startPosition = Object().Children().front()->GetTransform().localPosition.XY();
    }
    if (Object().Children().empty() || !_letterManager) return;
    engine::Transform& child = Object().Children().front()->GetTransform();
    if (!engine::Input::GetMouseButton()) {
        child.localPosition = {_startPosition, 0};
        return;
    }
    // Only the latest pick holds the shared counter's value, so earlier letters stop following.
    if (_letterManager->turnNumber != LetterManager::countOfSelectedCharacter || !_letterManager->wheel) return;
    const engine::Vec2 pointer = _letterManager->wheel->MousePosition();
    const engine::Vec2 c = _startPosition + (pointer - _startPosition) * engine::Clamp01(_lerpSpeed);
    engine::Vec2 d = c - GetTransform().Position().XY();
    // Shortens the offset but keeps its direction: a length of 0.2 with radius 0.08 is scaled by
    // 0.4.
    if (d.Length() > _radius) d = d * (_radius / d.Length());
    child.localPosition = {d, 0};
}
