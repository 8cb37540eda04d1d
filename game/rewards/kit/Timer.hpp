#pragma once

#include "game/persistence/ClockStamp.hpp"

#include "engine/core/WallClock.hpp"

#include <functional>
#include <optional>
#include <string>

namespace Borit::Tool::Timer {

// "mm:ss", "h:mm:ss" and their right-to-left orders for text that is not reordered.
class TimeHelper {
public:
    static std::string ConvertIntToTime(int seconds);
    // "hh:mm:ss" above 36000 seconds, else "h:mm:ss".
    static std::string ConvertIntToTime(float seconds);
    // The same fields in reverse order: "ss:mm:hh" or "ss:mm:h".
    static std::string ConvertIntToTimeRTL(float seconds);
};

// A countdown of whole periods that keeps counting while the game is closed: it
// remembers when it last fired under "OldTime" + its name, and on Init it catches up on
// the periods that ended meanwhile (by the clock rule of ClockStamp). Counted down by its
// owner once per fixed step.
class Timer {
public:
    std::string name;                    // the key suffix: the scene object's name
    bool ForceRtl = true;                // reverse the countdown for text that is not reordered
    std::function<void(int)> a_EndTimer; // the number of periods that ended
    int period = 60;
    float timeRemind = 0;
    bool active = false;

    // Catches up from the stored time (an absent or unreadable one counts as never: the
    // period starts now), then counts on.
    void Init(std::function<void(int)> endAction);
    // One step of dt seconds.
    void Calculate(float dt);
    void RunFunction(int count);
    // Counting starts again now, after usedSeconds of counted time were paid out.
    void Save(double usedSeconds = 0);
    void ResetTime();
    std::string TimeRemindStr() const;

    std::optional<engine::DateTime> OldTime() const;
    std::string Key() const { return "OldTime" + name; }

private:
    ClockStamp Stamp() const;
    void Store(const ClockStamp& stamp) const;
};

} // namespace Borit::Tool::Timer
