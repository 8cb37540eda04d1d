#pragma once

#include "engine/core/Math.hpp"

#include <deque>
#include <string>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;      // screen pixels, origin top-left
    Vec2 deltaPosition; // since last frame
    TouchPhase phase = TouchPhase::Began;
};

// Pointer and touch state for the current frame. SDL events and scripts both feed it
// through the same queue, so a scripted press goes the real input path.
class Input {
public:
    // Queue raw events; they are applied at the next BeginFrame.
    static void QueuePointerDown(Vec2 screen);
    static void QueuePointerMove(Vec2 screen);
    static void QueuePointerUp(Vec2 screen);
    static void QueueTouch(int fingerId, TouchPhase phase, Vec2 screen);
    // The phone's back key (Escape on a keyboard).
    static void QueueBack();
    // Typed text (UTF-8) and presses of the erase key; what a frame takes is everything
    // queued since the last one.
    static void QueueText(const std::string& utf8);
    static void QueueErase();
    // Set while a text field is open, so the platform shows its keyboard.
    static void WantText(bool wanted) { State()._wantsText = wanted; }
    static bool WantsText() { return State()._wantsText; }

    // Samples the queue. A press and its release never land in one frame: each
    // edge is seen in exactly one frame.
    static void BeginFrame();
    static void Reset();

    static bool GetMouseButtonDown() { return State()._down; }
    static bool GetMouseButtonUp() { return State()._up; }
    static bool GetMouseButton() { return State()._held; }
    static Vec2 MousePosition() { return State()._position; }
    static int TouchCount() { return static_cast<int>(State()._touches.size()); }
    static const Touch& GetTouch(int index) { return State()._touches.at(static_cast<std::size_t>(index)); }
    static const std::vector<Touch>& Touches() { return State()._touches; }
    // True in the one frame that takes a back key press; presses queue one a frame.
    static bool GetBackDown() { return State()._backDown; }
    static const std::string& TypedText() { return State()._typed; }
    static int ErasesTyped() { return State()._erases; }

private:
    enum class Kind { Down, Move, Up, TouchEvent };
    struct Event {
        Kind kind;
        Vec2 position;
        int fingerId = 0;
        TouchPhase phase = TouchPhase::Began;
    };
    struct Data {
        std::deque<Event> _queue;
        bool _down = false, _up = false, _held = false;
        Vec2 _position;
        std::vector<Touch> _touches;
        int _backQueued = 0;
        bool _backDown = false;
        std::string _textQueued, _typed;
        int _erasesQueued = 0, _erases = 0;
        bool _wantsText = false;
    };
    static Data& State();
};

} // namespace engine
