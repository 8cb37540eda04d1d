/*
 * Turns queued input events into a steady per-frame state. The Queue methods only append to shared
 * static data; BeginFrame moves that data into the fields the getters read, so it has to run once
 * per frame before they are asked. Pointer and touch events share one queue and keep their order,
 * while back presses, text and erases are counted apart.
 */
#include "engine/input/Input.hpp"

#include <algorithm>
#include <utility>

namespace engine {

Input::Data& Input::State()
{
    static Data data;
    return data;
}

void Input::QueuePointerDown(Vec2 s)
{
    State()._queue.push_back({Kind::Down, s});
}
void Input::QueuePointerMove(Vec2 s)
{
    State()._queue.push_back({Kind::Move, s});
}
void Input::QueuePointerUp(Vec2 s)
{
    State()._queue.push_back({Kind::Up, s});
}
void Input::QueueTouch(int id, TouchPhase phase, Vec2 s)
{
    State()._queue.push_back({Kind::TouchEvent, s, id, phase});
}

void Input::QueueBack()
{
    ++State()._backQueued;
}
void Input::QueueText(const std::string& utf8)
{
    State()._textQueued += utf8;
}
void Input::QueueErase()
{
    ++State()._erasesQueued;
}

void Input::Reset()
{
    // Drops everything at once: waiting events, the held button, live touches and the text field
    // request.
    State() = {};
}

void Input::BeginFrame()
{
    auto& st = State();
    st._down = st._up = false;
    st._backDown = st._backQueued > 0;
    // Two back presses queued together show up as true in two successive frames.
    if (st._backDown) --st._backQueued;
    st._typed = std::exchange(st._textQueued, {});
    st._erases = std::exchange(st._erasesQueued, 0);

    // Ended touches leave; the rest become stationary until they move again.
    std::erase_if(st._touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : st._touches) {
        t.phase = TouchPhase::Stationary;
        // Cleared here so that the moves applied below add up to this frame's delta alone.
        t.deltaPosition = {};
    }

    bool edgeTaken = false;
    while (!st._queue.empty()) {
        const Event e = st._queue.front();
        // Leaving the edge in the queue also holds back whatever stands behind it. Down, Move, Up
        // takes two frames: the first applies Down, the second Move and Up.
        if ((e.kind == Kind::Down || e.kind == Kind::Up) && edgeTaken) break; // next frame
        st._queue.pop_front();
        switch (e.kind) {
        case Kind::Down:
            st._position = e.position;
            st._down = true;
            st._held = true;
            edgeTaken = true;
            break;
        case Kind::Up:
            st._position = e.position;
            st._up = true;
            st._held = false;
            edgeTaken = true;
            break;
        case Kind::Move: st._position = e.position; break;
        case Kind::TouchEvent: {
            auto it =
                std::find_if(st._touches.begin(), st._touches.end(), [&](const Touch& t) { return t.fingerId == e.fingerId; });
            if (it == st._touches.end()) {
                // A finger not being tracked can enter only with Began; a stray move or end for it
                // is dropped.
                if (e.phase != TouchPhase::Began) break;
                st._touches.push_back({e.fingerId, e.position, {}, TouchPhase::Began});
            } else {
                // Measured before position is overwritten, so several moves in one frame sum up: 3
                // and then 4 pixels give 7.
                it->deltaPosition += e.position - it->position;
                it->position = e.position;
                if (it->phase != TouchPhase::Began) it->phase = e.phase;
            }
            break;
        }
        }
        // A move after an edge belongs to the next frame too, so the edge frame keeps its position.
        if (edgeTaken && !st._queue.empty() && st._queue.front().kind == Kind::Move) break;
    }
}

} // namespace engine
