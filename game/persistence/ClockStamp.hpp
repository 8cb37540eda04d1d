#pragma once

#include "engine/core/WallClock.hpp"

#include <string>

// The one clock rule of every timer of the game (the shop's income, the spinner, the free
// hints, the daily calendar, the advert cap): a timer counts from a stored moment, and the
// wall clock is the player's to move.
//
// - A stored moment later than now (the clock went back since it was stored) is taken as
//   now: the span pays nothing, and the wait runs on from now instead of freezing until the
//   clock reaches that moment again.
// - The latest moment a timer ever counted from is kept beside it. Once the clock is past it
//   again, counting runs from no earlier than it: a clock set back and then put right pays
//   only the time that really passed, never the span it was set back by. Time a timer used
//   while the clock stood behind moves that latest moment on by as much, so it is not used
//   twice either.
struct ClockStamp {
    engine::DateTime at;     // the moment counting runs from
    engine::DateTime latest; // the latest such moment, as above

    // Where counting runs from at now; moves `at` as the rule says (store it after).
    engine::DateTime From(const engine::DateTime& now);
    // Counting starts again at now, after `usedSeconds` of counted time were paid out.
    void Restart(const engine::DateTime& now, double usedSeconds = 0);
    // Counting moves on by `seconds` of counted time that were paid out (a due date kept on
    // its period).
    void Advance(const engine::DateTime& now, double seconds);

    // The moment stored under a date name (the preferences' six-key date format) and its
    // latest under the same name followed by "_Latest"; a missing latest is the moment itself.
    static ClockStamp Load(const std::string& dateName);
    // Both moments in one write.
    void Save(const std::string& dateName) const;
    // Only the latest, for a timer that keeps its moment in a form of its own.
    static engine::DateTime LoadLatest(const std::string& dateName, const engine::DateTime& fallback);
    static void SaveLatest(const std::string& dateName, const engine::DateTime& latest);
};
