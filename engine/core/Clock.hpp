#pragma once

#include <cstdint>

namespace engine {

// Game time counted in integer ticks: summed floats drift and make waits resume a
// frame late. 3.6e9 ticks a second divide exactly by 30, 50, 60, 120, 144 and 1000 fps.
class Clock {
public:
    using Ticks = std::int64_t;
    static constexpr Ticks kTicksPerSecond = 3'600'000'000;

    static constexpr Ticks FromSeconds(double seconds)
    {
        return static_cast<Ticks>(seconds * kTicksPerSecond + (seconds >= 0 ? 0.5 : -0.5));
    }
    static constexpr double ToSeconds(Ticks ticks) { return static_cast<double>(ticks) / kTicksPerSecond; }

    // Starts a frame whose real length is realDelta ticks.
    void BeginFrame(Ticks realDelta);

    float DeltaTime() const { return static_cast<float>(ToSeconds(_scaledDelta)); }
    float UnscaledDeltaTime() const { return static_cast<float>(ToSeconds(_realDelta)); }
    float FixedDeltaTime() const { return static_cast<float>(ToSeconds(_fixedStep)); }
    Ticks FixedStepTicks() const { return _fixedStep; }
    void SetFixedDeltaTime(double seconds) { _fixedStep = FromSeconds(seconds); }

    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }

    Ticks Time() const { return _scaledTime; }
    Ticks RealTime() const { return _realTime; }
    Ticks FixedTime() const { return _fixedTime; }
    double TimeSeconds() const { return ToSeconds(_scaledTime); }
    double RealTimeSeconds() const { return ToSeconds(_realTime); }
    std::int64_t FrameCount() const { return _frameCount; }

    // How many fixed steps this frame owes; each call to TakeFixedStep consumes one.
    bool TakeFixedStep();

private:
    Ticks _realDelta = 0;
    Ticks _scaledDelta = 0;
    Ticks _scaledTime = 0;
    Ticks _realTime = 0;
    Ticks _fixedTime = 0;
    Ticks _accumulator = 0;
    Ticks _fixedStep = FromSeconds(0.02);
    float _timeScale = 1.0f;
    std::int64_t _frameCount = -1;
    int _stepsThisFrame = 0;
    static constexpr int kMaxStepsPerFrame = 8; // a slow frame must not snowball
};

} // namespace engine
