/*
 * Plays named animations one after another and draws the current frame as a figure. Update feeds
 * the world clock's step to Advance, which moves the time, reports a finished animation and starts
 * queued ones once _nextAt is reached. Draw turns that time into a frame number for the pose
 * cache. _nextAt has meaning only while the queue holds something.
 */
#include "engine/draw/CharacterView.hpp"

#include "engine/camera/Camera.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/World.hpp"

#include <cmath>
#include <set>

namespace engine {
namespace {

constexpr float kBlinkEvery = 3.2f;
constexpr float kBlinkLength = 0.12f;

} // namespace

bool CharacterView::HasAnimation(const std::string& name)
{
    return CharacterAnimations::Has(name);
}

bool CharacterView::Known(const std::string& name) const
{
    if (HasAnimation(name)) return true;
    // Shared by all views, so a name is reported once per run, not once per figure.
    static std::set<std::string> reported;
    if (reported.insert(name).second) Log::Warning("Character animation not found: " + name);
    return false;
}

bool CharacterView::SetAnimation(const std::string& name, bool loop)
{
    if (!Known(name)) return false;
    _queue.clear();
    Begin(name, loop);
    return true;
}

bool CharacterView::AddAnimation(const std::string& name, bool loop, float delay)
{
    if (!Known(name)) return false;
    _queue.push_back({name, loop, delay});
    // Only the head of the queue has a start time; a later entry's depends on the animation before
    // it.
    if (_queue.size() == 1) PlanNext();
    return true;
}

void CharacterView::Begin(const std::string& name, bool loop)
{
    _name = name;
    _loop = loop;
    _time = 0;
    _ended = false;
}

void CharacterView::PlanNext()
{
    // A 2 s loop at 5 s is in its third cycle, so it hands over at 6 s plus the delay; at 0 s the
    // max still grants one full cycle.
    const float duration = CharacterAnimations::Duration(_name);
    // A looping animation hands over at the end of the cycle it is in.
    const float end = _loop ? std::max(1.0f, std::ceil(_time / duration)) * duration : duration;
    _nextAt = end + _queue.front().delay;
}

void CharacterView::Advance(float dt)
{
    _clock += dt;
    _time += dt * timeScale;
    const float duration = CharacterAnimations::Duration(_name);
    if (!_loop && !_ended && _time >= duration) {
        _ended = true;
        if (onEnd) onEnd(_name);
    }
    // The overshoot carries into the next animation, so one long step can pass through several
    // short entries.
    while (!_queue.empty() && _time >= _nextAt) {
        const float over = _time - _nextAt;
        const Queued next = _queue.front();
        _queue.pop_front();
        Begin(next.name, next.loop);
        _time = over;
        if (!_queue.empty()) PlanNext();
    }
}

int CharacterView::CurrentFrame() const
{
    const float duration = CharacterAnimations::Duration(_name);
    const float t = _loop ? std::fmod(_time, duration) : std::min(_time, duration);
    return CharacterAnimations::FrameAt(_name, t);
}

CharacterPose CharacterView::CurrentPose() const
{
    return CharacterAnimations::FramePose(_name, CurrentFrame());
}

bool CharacterView::IsBlinking() const
{
    // The eyes are shut from 3.08 s to the end of each 3.2 s.
    return std::fmod(_clock, kBlinkEvery) > kBlinkEvery - kBlinkLength;
}

void CharacterView::Update()
{
    Advance(GetWorld().GetClock().DeltaTime());
}

void CharacterView::Draw(const DrawContext& context)
{
    const float alpha = Alpha();
    if (alpha <= 0) return;
    ScreenFrame frame;
    if (space == DrawSpace::Screen) {
        if (!context.screenFrameOf) return;
        frame = context.screenFrameOf(Object());
    } else {
        if (!context.camera) return;
        frame = ScreenFrame::OfWorld(GetTransform(), *context.camera);
    }
    frame.scale = frame.scale * (height * look.stature);
    _poses.Draw(context.renderer, frame, look, _name, CurrentFrame(), IsBlinking(), alpha);
}

} // namespace engine
