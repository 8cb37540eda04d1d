#pragma once

#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"

#include <string>

namespace engine {
class Animator;
class TextBox;
class UiRect;
} // namespace engine

// One toast of the pool: slides from where it rests to its slot, pops in, and hides
// itself again when asked. Needs a UiRect and an Animator ("IsShow", "ForceHide") on its
// object and a TextBox among its children.
class Message : public engine::Component {
public:
    // In use from Show until its hide sequence (or a force-hide) ends.
    bool isShowAnimation = false;

    void Show(engine::Vec2 target, const std::string& messageText, bool hideAfterShowing, float delayforHiding,
              bool isHaveForceShow, bool isHaveForceHide);
    // Starts the hide sequence; one already waiting starts over.
    void Hide();
    // Gone at once, back where it rests and free again.
    void ForceHide();

    engine::Vec2 AnchoredPosition() const;
    const std::string& Text() const;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    static constexpr float kSpeed = 500; // canvas units a second

    engine::Routine HideSequence();
    void NoteStartPosition();

    engine::Animator* _animator = nullptr;
    engine::UiRect* _rect = nullptr;
    engine::TextBox* _text = nullptr;
    engine::Vec2 _targetPosition{};
    engine::Vec2 _startPosition{};
    float _delayforHiding = 0;
    bool _canMove = false;
    bool _hideAfterShowing = false;
    bool _startNoted = false;
    engine::RoutineHandle _hiding;
};
