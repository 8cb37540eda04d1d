/*
 * Runs coroutines in step with the frame. Start moves the coroutine out of its Routine into a
 * shared RoutineState and runs it to its first wait; each co_await leaves a WaitRecord there,
 * which the phase calls test against the clock or the fixed step count. While a routine lives, its
 * promise and its state hold each other, and Resume or Stop breaks that cycle when it ends.
 */
#include "engine/scene/Routine.hpp"

#include "engine/core/Log.hpp"

#include <algorithm>
#include <exception>

namespace engine {

// The coroutine goes on to its final suspend after this, so Resume sees it as done and wakes the
// routines awaiting it, just as after a normal end.
void Routine::promise_type::unhandled_exception()
{
    // Nothing is thrown to the player: the routine ends and the log says why.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine ended by an error: ") + e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown error");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept
{
    if (this != &other) {
        // The frame held so far has no other owner here, so it must be freed before the handle is
        // overwritten.
        if (_handle) _handle.destroy();
        _handle = other._handle;
        other._handle = {};
    }
    return *this;
}

Routine::~Routine()
{
    if (_handle) _handle.destroy();
}

RoutineState::~RoutineState()
{
    // Stop empties the handle after destroying the frame, so the frame is not destroyed twice.
    if (handle) handle.destroy();
}

// Start runs the child up to its first wait before the awaiter exists. A child that ends in that
// stretch makes await_ready true, and the parent goes on without suspending. The child takes the
// parent's owner, so StopOwnedBy stops both.
Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine child)
{
    RoutineScheduler* scheduler = state ? state->scheduler : RoutineScheduler::Current();
    Component* owner = state ? state->owner : nullptr;
    return ChildAwaiter{scheduler->Start(std::move(child), owner).State()};
}

bool Routine::promise_type::ChildAwaiter::await_ready() const noexcept
{
    return !child || child->finished;
}

void Routine::promise_type::ChildAwaiter::await_suspend(std::coroutine_handle<promise_type> h)
{
    auto& state = *h.promise().state;
    state.wait = {};
    state.wait.kind = WaitKind::Routine;
    state.wait.other = child;
}

void WaitAwaiter::await_suspend(Routine::Handle h)
{
    auto& state = *h.promise().state;
    const Clock& clock = state.scheduler->GetClock();
    WaitRecord w = record; // copied: cached waits are awaited again and again
    // The stamps keep a wait from ending in the frame or step that set it: a NextFrame set in
    // frame 10 is refused while the count is 10 and resumes in frame 11.
    w.setOnFrame = clock.FrameCount();
    w.setOnFixedStep = state.scheduler->FixedStepCount();
    // The record holds a length until now; adding the clock's time makes it a deadline. A 2 second
    // wait begun at 5 seconds ends at 7, and the untouched original can be awaited again.
    if (w.kind == WaitKind::GameSeconds) w.until += clock.Time();
    if (w.kind == WaitKind::RealSeconds) w.until += clock.RealTime();
    state.wait = std::move(w);
}

NextFrame::NextFrame()
{
    record.kind = WaitKind::NextFrame;
}
WaitSeconds::WaitSeconds(double seconds)
{
    record.kind = WaitKind::GameSeconds;
    record.until = Clock::FromSeconds(seconds);
}
WaitRealSeconds::WaitRealSeconds(double seconds)
{
    record.kind = WaitKind::RealSeconds;
    record.until = Clock::FromSeconds(seconds);
}
WaitUntil::WaitUntil(std::function<bool()> condition)
{
    record.kind = WaitKind::Until;
    record.condition = std::move(condition);
}
EndOfFrame::EndOfFrame()
{
    record.kind = WaitKind::EndOfFrame;
}
NextFixedStep::NextFixedStep()
{
    record.kind = WaitKind::FixedStep;
}
WaitRoutine::WaitRoutine(const RoutineHandle& handle)
{
    record.kind = WaitKind::Routine;
    record.other = handle.State();
}

RoutineScheduler::~RoutineScheduler()
{
    if (_current == this) _current = nullptr;
    for (auto& state : _routines) state->finished = true;
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner)
{
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    if (!state->handle) return {};
    state->owner = owner;
    state->scheduler = this;
    // This must come before the first resume, because the awaiters reach the scheduler and the
    // wait record through the promise.
    state->handle.promise().state = state;
    _routines.push_back(state);
    Resume(state);
    // The handle keeps the state even if the routine has already ended; IsRunning is then false.
    return RoutineHandle(state);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state)
{
    if (state->finished) return;
    // Cleared before resuming, since the next co_await inside the routine writes its own wait
    // here.
    state->wait = {};
    auto keepAlive = state;
    state->handle.resume();
    if (state->handle.done()) {
        state->finished = true;
        // Break the promise -> state cycle; the frame goes with the state.
        state->handle.promise().state.reset();
        // A routine awaiting this one goes on at once, as after a call returns.
        const auto snapshot = _routines;
        // Waiters resume recursively: if A awaits B and B awaits C, the end of C resumes B, and if
        // B then ends too, A resumes within the same call. The snapshot keeps the loop valid when
        // a resumed routine starts another.
        for (const auto& waiting : snapshot)
            if (!waiting->finished && waiting->wait.kind == WaitKind::Routine && waiting->wait.other == state) Resume(waiting);
    }
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state)
{
    if (!state || state->finished) return;
    // Set before the frame is destroyed, so a destructor that stops this routine again returns at
    // once. Waiters are not resumed from here; Ready lets them go on in a later frame phase.
    state->finished = true;
    if (state->handle) {
        state->handle.promise().state.reset();
        auto handle = state->handle;
        state->handle = {};
        handle.destroy(); // locals' destructors run now
    }
}

void RoutineScheduler::StopOwnedBy(const Component* owner)
{
    // Destroying a frame runs destructors that may start routines, so the loop walks a copy.
    const auto snapshot = _routines;
    for (const auto& state : snapshot)
        if (state->owner == owner) Stop(state);
}

bool RoutineScheduler::Ready(const RoutineState& state, WaitKind phase) const
{
    const WaitRecord& w = state.wait;
    switch (phase) {
    // AfterFixedStep raises the count before its pass, so a wait set at count 4 is ready at count
    // 5, while one set during that pass waits for 6.
    case WaitKind::FixedStep: return w.kind == WaitKind::FixedStep && _fixedSteps > w.setOnFixedStep;
    case WaitKind::EndOfFrame: return w.kind == WaitKind::EndOfFrame;
    default: break;
    }
    // Frame-phase waits never resume in the frame they were set.
    if (w.setOnFrame >= _clock.FrameCount()) return false;
    switch (w.kind) {
    case WaitKind::NextFrame: return true;
    case WaitKind::GameSeconds: return _clock.Time() >= w.until;
    case WaitKind::RealSeconds: return _clock.RealTime() >= w.until;
    case WaitKind::Until: return !w.condition || w.condition();
    // Resume wakes waiters when a routine ends by itself; this case covers an awaited routine that
    // was stopped.
    case WaitKind::Routine: return !w.other || w.other->finished;
    default: return false;
    }
}

void RoutineScheduler::RunPhase(WaitKind phase)
{
    // Routines started during the pass are not in the copy and wait for a later pass; those
    // stopped meanwhile are skipped by their finished flag.
    const auto snapshot = _routines;
    for (const auto& state : snapshot) {
        if (state->finished) continue;
        if (Ready(*state, phase)) Resume(state);
    }
    Sweep();
}

void RoutineScheduler::AfterFixedStep()
{
    ++_fixedSteps;
    RunPhase(WaitKind::FixedStep);
}

void RoutineScheduler::AfterUpdate()
{
    // Ready treats a phase other than FixedStep and EndOfFrame as the frame phase, which serves
    // the time, condition and routine waits.
    RunPhase(WaitKind::None);
}

void RoutineScheduler::AfterDraw()
{
    RunPhase(WaitKind::EndOfFrame);
}

void RoutineScheduler::Sweep()
{
    std::erase_if(_routines, [](const auto& s) { return s->finished; });
}

} // namespace engine
