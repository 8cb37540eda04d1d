#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace engine {
class ScriptRunner;
class World;
} // namespace engine

// A player who does anything, at any moment, through the real input: taps random controls
// on screen and random points, holds a finger on the house, drags, presses the back key,
// switches halves, closes panels and adverts early, sends the game to the background and back,
// and now and then traces a right word so the levels (and with them the story) go on.
//
// A watchdog keeps the game's state (the half, the story's place, the tutorial's step, the
// level, the counters, the open panels, whether the player may act). When nothing of it has
// moved for a long while whatever the monkey does, or a story event has held the screen for
// far longer than any lasts, nothing can progress any more: the run stops and says where.
class Monkey {
public:
    static constexpr double kStillSeconds = 180;     // no change at all, with the monkey at it
    static constexpr double kEventHeldSeconds = 120; // one story event that long

    Monkey(engine::World& world, double seconds, std::uint64_t seed);
    ~Monkey();

    // Once a frame, before input is sampled.
    void Tick();
    bool Done() const { return _done; }
    bool Stalled() const { return _stalled; }
    // Where the game stood when it stalled (scene, narrative, event, tutorial step, open panels).
    const std::string& StallReport() const { return _stallReport; }
    // The run as one JSON line.
    std::string SummaryJson() const;

    // The game's state as the watchdog sees it; equal strings mean nothing moved.
    std::string State() const;
    // Where the game stands, for a person.
    std::string Where() const;

private:
    void Act();
    bool TapSomeButton(bool closingOnly);
    std::string TapTheWayOn();
    void TapPoint(float x, float y);
    void Run(const std::string& steps);
    bool TraceAWord(bool right);
    void Watch();
    double Chance();

    engine::World& _world;
    double _seconds;
    std::uint64_t _seed;
    std::mt19937_64 _random;
    std::unique_ptr<engine::ScriptRunner> _runner;
    double _startedAt = -1;
    double _nextActionAt = 0;
    double _resumeAt = -1; // the game was sent to the background until then
    std::string _lastState;
    double _stateSince = 0;
    std::string _lastEvent;
    double _eventSince = 0;
    long _actions = 0;
    std::vector<std::string> _recent; // the last actions, for the report
    std::string _tapped;              // the name of the control tapped last
    bool _done = false;
    bool _stalled = false;
    std::string _stallReport;
    double _gameSeconds = 0;
};
