/*
 * Moves one pooled toast through its life. Show places or slides it to a slot and starts its
 * animation, Update carries the slide, and a delayed routine returns it to its rest position. The
 * hiding paths clear isShowAnimation and share the manager's positionIndex, which a finished or
 * interrupted hide sequence lowers by one.
 */
#include "game/ui/Message.hpp"

#include "game/ui/ShowMessagesManager.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/TextBox.hpp"
#include "engine/ui/UiRect.hpp"

using namespace engine;

void Message::Awake()
{
    _animator = Object().GetComponent<Animator>();
    _rect = Object().GetComponent<UiRect>();
    _text = Object().GetComponentInChildren<TextBox>(true);
}

void Message::Start()
{
    NoteStartPosition();
}

void Message::Update()
{
    if (!_canMove) return;
    // A step covers kSpeed times the frame time, so 0.016 s gives 8 units; with 100 left, 8/100 of
    // the remaining vector is added. A distance within the step snaps to the target, which also
    // keeps a zero distance out of the division.
    const Vec2 toTarget = _targetPosition - _rect->anchoredPosition;
    const float distance = toTarget.Length();
    const float step = kSpeed * GetWorld().GetClock().DeltaTime();
    _rect->anchoredPosition = distance <= step ? _targetPosition : _rect->anchoredPosition + toTarget * (step / distance);
    if (Distance(_rect->anchoredPosition, _targetPosition) < 0.001f) _canMove = false;
}

void Message::Show(Vec2 target, const std::string& messageText, bool hideAfterShowing, float delayforHiding, bool isHaveForceShow,
                   bool isHaveForceHide)
{
    // Show may run before Start, so the rest position is noted here too, before anything moves the
    // toast.
    NoteStartPosition();
    _text->text = messageText;
    _delayforHiding = delayforHiding;
    _hideAfterShowing = hideAfterShowing;
    isShowAnimation = true;
    if (isHaveForceShow) {
        // Ends any earlier slide, which would otherwise pull the toast away from the position set
        // next.
        _canMove = false;
        _rect->anchoredPosition = target;
    } else {
        _targetPosition = target;
        _canMove = true;
    }
    if (isHaveForceHide)
        _animator->SetTrigger("ForceHide");
    else
        _animator->SetBool("IsShow", true);
    // The hiding delay counts from now, not from the arrival at the slot.
    if (_hideAfterShowing) Hide();
}

void Message::Hide()
{
    // Stopping the old routine first means a restarted hide lowers positionIndex once, not twice.
    StopRoutine(_hiding);
    _hiding = StartRoutine(HideSequence());
}

void Message::ForceHide()
{
    // A pending hide sequence ends here, and with it the slot it holds in the count.
    if (_hiding.IsRunning()) {
        StopRoutine(_hiding);
        if (auto* manager = ShowMessagesManager::Instance()) --manager->positionIndex;
    }
    _hiding = {};
    _canMove = false;
    _rect->anchoredPosition = _startPosition;
    _animator->SetBool("IsShow", false);
    _animator->SetTrigger("ForceHide");
    isShowAnimation = false;
}

Vec2 Message::AnchoredPosition() const
{
    return _rect->anchoredPosition;
}

const std::string& Message::Text() const
{
    return _text->text;
}

Routine Message::HideSequence()
{
    co_await WaitSeconds(_delayforHiding);
    _animator->SetBool("IsShow", false);
    // Leaves a second for the hide animation before the toast jumps back to its rest position.
    co_await WaitSeconds(1.0);
    _canMove = false;
    _rect->anchoredPosition = _startPosition;
    isShowAnimation = false;
    if (auto* manager = ShowMessagesManager::Instance()) --manager->positionIndex;
}

void Message::NoteStartPosition()
{
    // Only the first call records; a later one could take a slot for the rest position.
    if (_startNoted) return;
    _startPosition = _rect->anchoredPosition;
    _startNoted = true;
}
