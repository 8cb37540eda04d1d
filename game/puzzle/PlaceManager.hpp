#pragma once

#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Animator;
class ParticleBurst;
class SceneObject;
class SpriteDrawer;
class TouchArea;
} // namespace engine

// One board tile: born at its cell, slides in from a side, hides its letter until a found
// word or a hint reveals it. Tiles are pooled by the board and reused level after level.
class PlaceManager : public engine::Component {
public:
    engine::SceneObject* coinMarker = nullptr;
    engine::ParticleBurst* _explosionEffect = nullptr;
    engine::SpriteDrawer* _placeRenderer = nullptr;
    engine::SpriteDrawer* letterRenderer = nullptr;
    engine::Animator* animator = nullptr;
    engine::TouchArea* touchArea = nullptr;
    std::string letter; // one Persian letter (UTF-8)

    // The progress record's coin flags, cleared as tiles are revealed; may be null.
    std::vector<bool>* stars = nullptr;
    // The pick-a-tile hint: the player released the pointer over this offered tile.
    std::function<void(PlaceManager&)> onPicked;

    // Lays the tile out for a new board; it slides in from 3 units right, left or above.
    void Born(float xPosition, float yPosition, float scale, const std::string& letter, int index, float moveSpeed);
    // Revealed by a found word.
    void Show();
    // Revealed by a hint; with playParticle the burst goes off.
    void ShowHint(bool playParticle);
    // Slides 5 units off to a side and switches itself off on arrival.
    void GoHide();
    // Offered (or no longer offered) to the pick-a-tile hint.
    void ShowSelect(bool type);
    void StarTurningOff();

    bool IsShow() const;
    int Index() const { return _index; }
    bool IsMoving() const { return _canMove; }
    bool IsSelected() const { return _isSelected; }
    bool IsLetterFounded() const { return _isLetterFounded; }
    engine::Vec3 TargetPosition() const { return _targetPosition; }

    void Update() override;
    // The slide runs after every update, so it sees where this frame left the tile.
    void LateUpdate() override;

private:
    static engine::Vec3 RandomSide(float distance);

    engine::Vec3 _targetPosition{};
    int _index = 0;
    float _moveSpeed = 20;
    bool _isSelected = false;
    bool _canMove = false;
    bool _isAfterOff = false;
    bool _isLetterFounded = false;
};
