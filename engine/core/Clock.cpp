/*
 * Turns real frame lengths into scaled time and fixed steps: BeginFrame banks each frame's scaled
 * ticks, then the caller loops on TakeFixedStep until it returns false.
 */
#include "engine/core/Clock.hpp"

#include <cmath>

namespace engine {

void Clock::BeginFrame(Ticks realDelta)
{
    ++_frameCount;
    _realDelta = realDelta < 0 ? 0 : realDelta;
    _scaledDelta =
        _timeScale == 1.0f ? _realDelta : static_cast<Ticks>(std::llround(static_cast<double>(_realDelta) * _timeScale));
    _realTime += _realDelta;
    _scaledTime += _scaledDelta;
    _accumulator += _scaledDelta;
    _stepsThisFrame = 0;
}

bool Clock::TakeFixedStep()
{
    if (_accumulator < _fixedStep || _fixedStep <= 0) return false;
    // A 0.5 s frame owes 25 steps of 0.02 s; the ninth call drops the remaining 17.
    if (_stepsThisFrame >= kMaxStepsPerFrame) {
        _accumulator = 0;
        return false;
    }
    _accumulator -= _fixedStep;
    _fixedTime += _fixedStep;
    ++_stepsThisFrame;
    return true;
}

} // namespace engine
