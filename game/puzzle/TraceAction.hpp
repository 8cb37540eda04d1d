#pragma once

#include "engine/core/Math.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class ScriptRunner;
}
class WheelController;

// The script step {"trace": "word"}: press on a wheel letter showing the word's first
// character, move over a letter for each next one (another wheel letter when a character
// repeats) and release, all through the input queue.
class TraceAction {
public:
    // findWheel gives the wheel on screen when the step runs (none: the step fails).
    static void Register(engine::ScriptRunner& runner, std::function<WheelController*()> findWheel);

    // World points of the wheel letters that spell the word, in order; an error text when
    // the wheel cannot spell it or is still moving.
    static std::optional<std::string> PlanTrace(const WheelController& wheel, const std::string& word,
                                                std::vector<engine::Vec2>& points);
};
