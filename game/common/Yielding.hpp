#pragma once

#include "engine/scene/Routine.hpp"

#include <unordered_map>

// Shared wait objects, so routines that wait again and again allocate one per duration.
class Yielding {
public:
    static engine::WaitSeconds& Get(float seconds)
    {
        auto& waits = Waits();
        auto it = waits.find(seconds);
        if (it == waits.end()) it = waits.emplace(seconds, engine::WaitSeconds(seconds)).first;
        return it->second;
    }
    static engine::EndOfFrame& EndOfFrame()
    {
        static engine::EndOfFrame wait;
        return wait;
    }
    static engine::NextFixedStep& FixedUpdate()
    {
        static engine::NextFixedStep wait;
        return wait;
    }

private:
    static std::unordered_map<float, engine::WaitSeconds>& Waits()
    {
        static std::unordered_map<float, engine::WaitSeconds> waits = [] {
            std::unordered_map<float, engine::WaitSeconds> m;
            m.reserve(100);
            return m;
        }();
        return waits;
    }
};
