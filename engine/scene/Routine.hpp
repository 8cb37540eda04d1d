#pragma once

#include "engine/core/Clock.hpp"

#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;
class RoutineScheduler;
struct RoutineState;

// What a suspended routine is waiting for.
enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, Until, EndOfFrame, FixedStep, Routine };

struct WaitRecord {
    WaitKind kind = WaitKind::None;
    Clock::Ticks until = 0;
    std::int64_t setOnFrame = 0;
    std::int64_t setOnFixedStep = 0;
    std::function<bool()> condition;
    std::shared_ptr<RoutineState> other;
};

// A resumable routine: a C++20 coroutine owned by a component.
// Write `Routine Foo() { ...; co_await WaitSeconds(0.5f); ... }` and start it with
// Component::StartRoutine(Foo()). A routine may co_await another Routine (it runs
// at once and the caller waits until it ends) or a RoutineHandle of a started one; either
// way the caller goes on in the moment the awaited routine ends, as after a call.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        std::shared_ptr<RoutineState> state;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // co_await Routine: start it as a child of the same owner.
        struct ChildAwaiter {
            std::shared_ptr<RoutineState> child;
            bool await_ready() const noexcept;
            void await_suspend(std::coroutine_handle<promise_type> h);
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine child);
        template <typename Awaitable>
        Awaitable&& await_transform(Awaitable&& a)
        {
            return static_cast<Awaitable&&>(a);
        }
    };

    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release()
    {
        auto h = _handle;
        _handle = {};
        return h;
    }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

// Live bookkeeping of one started routine.
struct RoutineState {
    Routine::Handle handle;
    Component* owner = nullptr;
    RoutineScheduler* scheduler = nullptr;
    WaitRecord wait;
    bool finished = false;

    ~RoutineState();
};

// A started routine; empty when the routine ran to its end at once.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : _state(std::move(state)) {}

    bool IsRunning() const { return _state && !_state->finished; }
    explicit operator bool() const { return static_cast<bool>(_state); }
    const std::shared_ptr<RoutineState>& State() const { return _state; }

private:
    std::shared_ptr<RoutineState> _state;
};

// Base of every wait: records itself on the suspended routine.
struct WaitAwaiter {
    WaitRecord record;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Waits until the next frame's routine phase.
struct NextFrame : WaitAwaiter {
    NextFrame();
};
// Waits this many seconds of game time (scaled by the clock's speed).
struct WaitSeconds : WaitAwaiter {
    explicit WaitSeconds(double seconds);
};
// Waits this many seconds of real time (ignores the clock's speed).
struct WaitRealSeconds : WaitAwaiter {
    explicit WaitRealSeconds(double seconds);
};
// Waits until the condition holds; checked once a frame after the updates.
struct WaitUntil : WaitAwaiter {
    explicit WaitUntil(std::function<bool()> condition);
    bool await_ready() const { return record.condition && record.condition(); }
};
// Waits until the frame has been drawn.
struct EndOfFrame : WaitAwaiter {
    EndOfFrame();
};
// Waits for the next fixed step.
struct NextFixedStep : WaitAwaiter {
    NextFixedStep();
};
// Waits until a started routine has ended, and goes on the moment it does.
struct WaitRoutine : WaitAwaiter {
    explicit WaitRoutine(const RoutineHandle& handle);
    bool await_ready() const { return !record.other || record.other->finished; }
};

// Runs every started routine at the right moment of the frame.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : _clock(clock) {}
    ~RoutineScheduler();

    RoutineHandle Start(Routine routine, Component* owner);
    void Stop(const std::shared_ptr<RoutineState>& state);
    void StopOwnedBy(const Component* owner);

    // Phases of a frame.
    void AfterFixedStep();
    void AfterUpdate();
    void AfterDraw();

    const Clock& GetClock() const { return _clock; }
    std::int64_t FixedStepCount() const { return _fixedSteps; }

    static RoutineScheduler* Current() { return _current; }
    static void SetCurrent(RoutineScheduler* s) { _current = s; }

    void Resume(const std::shared_ptr<RoutineState>& state);

private:
    bool Ready(const RoutineState& state, WaitKind phase) const;
    void RunPhase(WaitKind phase);
    void Sweep();

    const Clock& _clock;
    std::vector<std::shared_ptr<RoutineState>> _routines;
    std::int64_t _fixedSteps = 0;
    static inline RoutineScheduler* _current = nullptr;
};

} // namespace engine
