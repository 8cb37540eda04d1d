/*
 * Plays a JSON script as input, clock changes and waits spread over frames. LoadText checks the
 * shape and action key of the whole list before any step runs, so a game's own actions must be
 * added before loading. Tick first works off what the last step left behind, in the order pointer
 * queue, frame count, game-clock wait, condition, and then runs steps until one leaves something
 * to wait for again. Actions work through the runner they are given: they queue pointer entries or
 * set waits on it, and an error text they return ends the run.
 */
#include "engine/script/ScriptRunner.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Files.hpp"
#include "engine/scene/World.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <string>

namespace engine {

using Json = nlohmann::ordered_json;

namespace {

// Script numbers are bounded, so no step can overflow a clock, a counter or a point.
constexpr double kMostSeconds = 100.0 * 365 * 24 * 3600; // about a century
constexpr double kMostFrames = 10'000'000;
constexpr double kMostCoordinate = 1'000'000;
// A gesture is queued frame by frame, so its length bounds the queue as well as the count.
constexpr double kMostGestureSeconds = 600;

// Both ends are allowed. The type is tested first because get<double> throws on a value such as a
// string or a list.
std::optional<double> Bounded(const Json& value, double least, double most)
{
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    // Written as a negated range test so that a NaN, which fails both comparisons, is turned away
    // too.
    if (!(number >= least && number <= most)) return std::nullopt;
    return number;
}

} // namespace

// The header sees only the forward declaration of the JSON type, so the list is held behind a
// pointer to this struct.
struct ScriptRunner::Steps {
    Json list = Json::array();
};

// A pending WaitFor. The deadline is on the steady clock, so it runs in real time however fast the
// frames go.
struct ScriptRunner::Condition {
    std::function<bool()> done;
    std::chrono::steady_clock::time_point deadline;
    std::string failure;
};

namespace {

// A step's one action key; "timeout" may sit beside it.
std::string ActionKey(const Json& step)
{
    for (const auto& [key, value] : step.items())
        if (key != "timeout") return key;
    // An object holding only "timeout" ends here. IsStepShape lets it through by its size, and
    // LoadText then finds no built-in action under the empty key.
    return {};
}

// {"tap": [1, 2]} and {"tap": [1, 2], "timeout": 5} pass, while two action keys in one step do
// not. The object test comes first because the later ones look up keys.
bool IsStepShape(const Json& step)
{
    if (!step.is_object() || step.empty()) return false;
    return step.size() == 1 || (step.size() == 2 && step.contains("timeout") && !ActionKey(step).empty());
}

} // namespace

// The world is kept by reference and must outlive the runner.
ScriptRunner::ScriptRunner(World& world, Hooks hooks) : _world(world), _hooks(std::move(hooks)), _steps(std::make_unique<Steps>())
{
    AddBuiltIns();
}

// Defined here because unique_ptr needs the full Steps and Condition types to delete them, and the
// header only declares them.
ScriptRunner::~ScriptRunner() = default;

// A file that can't be read leaves the runner failed, so Tick does nothing until a later load
// succeeds and clears the error.
bool ScriptRunner::Load(const Path& file)
{
    const auto text = Files::ReadData(file);
    if (!text) {
        _error = "cannot read script file " + file.string();
        return false;
    }
    return LoadText(*text);
}

bool ScriptRunner::LoadText(const std::string& json)
{
    // With exceptions turned off, bad JSON comes back as a discarded value.
    Json parsed = Json::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array()) {
        _error = "script is not a JSON list of steps";
        return false;
    }
    // A misspelt action late in the list fails here rather than minutes into the run. Arguments
    // are not looked at until their step runs. On a failure the earlier list stays in place, but
    // the error set here keeps it from going on.
    for (std::size_t i = 0; i < parsed.size(); ++i) {
        const Json& step = parsed[i];
        if (!IsStepShape(step)) {
            _error = "script step " + std::to_string(i + 1) + " must be an object with one action key: " + step.dump();
            return false;
        }
        if (!_actions.contains(ActionKey(step))) {
            _error = "script step " + std::to_string(i + 1) + ": unknown action \"" + ActionKey(step) + "\"";
            return false;
        }
    }
    // A new script starts clean, whatever an earlier one left.
    _steps->list = std::move(parsed);
    _next = 0;
    _error.clear();
    _pointer.clear();
    _waitFrames = 0;
    _waitUntil.reset();
    _condition.reset();
    _quit = false;
    return true;
}

// A key that is already there is replaced, so a game can override a built-in action.
void ScriptRunner::AddAction(const std::string& key, Action action)
{
    _actions[key] = std::move(action);
}

// Running out of steps is not enough: a script ending in a tap still has its queued pointer
// entries and a one-frame wait to play out. An error or a quit ends the run at once.
bool ScriptRunner::Finished() const
{
    return _quit || Failed() ||
           (_next >= _steps->list.size() && _pointer.empty() && _waitFrames == 0 && !_waitUntil && !_condition);
}

// Stores the moment to reach on the world's clock. A second call replaces the first, unlike
// WaitFrames, which keeps the longer wait.
void ScriptRunner::WaitSeconds(double seconds)
{
    _waitUntil = _world.GetClock().TimeSeconds() + seconds;
}

void ScriptRunner::WaitFor(std::function<bool()> done, double realSeconds, std::string failure)
{
    // The steady clock may count in whole ticks, so fractional seconds need an explicit cast.
    const auto wait = std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(realSeconds));
    _condition =
        std::make_unique<Condition>(Condition{std::move(done), std::chrono::steady_clock::now() + wait, std::move(failure)});
}

// Reads the step RunStep last started, so it is meant to be called from inside an action. The
// pointer leads into the loaded list and dies with it at the next successful load.
const Json* ScriptRunner::StepOption(const std::string& name) const
{
    const Json& step = _steps->list[_running];
    const auto found = step.find(name);
    return found == step.end() ? nullptr : &*found;
}

// Adds to the end, so several calls from one action play in the order they were made.
void ScriptRunner::QueuePointer(std::vector<PointerAction> actions)
{
    for (auto& a : actions) _pointer.push_back(a);
}

// Takes exactly two numbers: [10, 20] reads as a point, while [10, 20, 0] or a coordinate of
// 2000000 gives nothing.
std::optional<Vec2> ScriptRunner::ReadPoint(const Json& value)
{
    if (!value.is_array() || value.size() != 2) return std::nullopt;
    const auto x = Bounded(value[0], -kMostCoordinate, kMostCoordinate);
    const auto y = Bounded(value[1], -kMostCoordinate, kMostCoordinate);
    if (!x || !y) return std::nullopt;
    return Vec2{static_cast<float>(*x), static_cast<float>(*y)};
}

void ScriptRunner::Tick()
{
    if (Finished()) return;
    if (!_pointer.empty()) {
        // Copied, because pop_front destroys the entry at the front.
        const PointerAction a = _pointer.front();
        _pointer.pop_front();
        switch (a.kind) {
        case PointerAction::Kind::Down: Input::QueuePointerDown(a.screen); break;
        case PointerAction::Kind::Move: Input::QueuePointerMove(a.screen); break;
        case PointerAction::Kind::Up: Input::QueuePointerUp(a.screen); break;
        case PointerAction::Kind::Touches:
            for (const TouchAction& t : a.touches) Input::QueueTouch(t.fingerId, t.phase, t.screen);
            break;
        case PointerAction::Kind::Wait: break;
        }
        // One entry per call, so a press and its release reach the game in different frames.
        return;
    }
    // Counted only once the pointer queue is empty. After WaitFrames(1) the next Tick brings the
    // count to 0 and returns, and the Tick after that runs the next step.
    if (_waitFrames > 0) {
        --_waitFrames;
        return;
    }
    if (_waitUntil) {
        // The small slack absorbs rounding in the clock's seconds, so a wait due exactly on this
        // frame does not slip to the next one. Once the time is reached, control falls through and
        // the next step can run in this same call.
        if (_world.GetClock().TimeSeconds() + 1e-9 < *_waitUntil) return;
        _waitUntil.reset();
    }
    if (_condition) {
        // Asked before the deadline is looked at, so a condition that comes true on a late frame
        // still passes.
        if (!_condition->done()) {
            if (std::chrono::steady_clock::now() < _condition->deadline) return;
            // No step has started since the one that set this condition, so _running still names
            // it. The text is built before the reset because failure lives inside the condition.
            _error = "script step " + std::to_string(_running + 1) + ": " + _condition->failure;
            Log::Error(_error);
            _condition.reset();
            return;
        }
        _condition.reset();
    }
    // Steps that leave nothing to wait for, such as setting the clock, run together in one frame.
    while (_next < _steps->list.size() && !Failed() && !_quit) {
        RunStep(_next++);
        if (!_pointer.empty() || _waitFrames > 0 || _waitUntil || _condition) break;
    }
}

void ScriptRunner::RunStep(std::size_t index)
{
    const Json& step = _steps->list[index];
    const std::string key = ActionKey(step);
    // Set before the action is called, since StepOption reads the step through it.
    _running = index;
    // Neither lookup can miss: LoadText checked each key against _actions, and actions are never
    // removed. A returned text gets the step's number, counted from 1, and its JSON put in front.
    if (auto error = _actions.at(key)(step.at(key), *this)) {
        _error = "script step " + std::to_string(index + 1) + " (" + step.dump() + "): " + *error;
        Log::Error(_error);
    }
}

// Bodies that take an argument check it before queuing or changing anything, so a refused step
// leaves no input behind.
void ScriptRunner::AddBuiltIns()
{
    using Kind = PointerAction::Kind;
    // Makes the body for a single pointer entry. The kind is captured by value because the body
    // outlives this function. A press stays down until a later step releases it.
    auto pointer = [](Kind kind) {
        return [kind](const Json& v, ScriptRunner& r) -> std::optional<std::string> {
            const auto p = ReadPoint(v);
            if (!p) return "expects [x, y] in screen pixels";
            r.QueuePointer({{kind, *p}});
            return std::nullopt;
        };
    };
    // Move, Down and Up each take a frame, and the extra wait starts after them. For a step run in
    // frame 1 they are fed in frames 2, 3 and 4, frame 5 is the wait, and the next step runs in
    // frame 6.
    auto tapAt = [](ScriptRunner& r, Vec2 p) {
        r.QueuePointer({{Kind::Move, p}, {Kind::Down, p}, {Kind::Up, p}});
        r.WaitFrames(1);
    };
    AddAction("press", pointer(Kind::Down));
    AddAction("move", pointer(Kind::Move));
    AddAction("release", pointer(Kind::Up));
    AddAction("tap", [tapAt](const Json& v, ScriptRunner& r) -> std::optional<std::string> {
        const auto p = ReadPoint(v);
        if (!p) return "expects [x, y] in screen pixels";
        tapAt(r, *p);
        return std::nullopt;
    });
    // The point is mapped once, when the step runs, so a camera that moves during the tap does not
    // shift it. A hook that is unset and one that finds no answer give the same error.
    AddAction("tap_world", [tapAt](const Json& v, ScriptRunner& r) -> std::optional<std::string> {
        const auto p = ReadPoint(v);
        if (!p) return "expects [x, y] in world units";
        const auto screen = r._hooks.worldToScreen ? r._hooks.worldToScreen(*p) : std::nullopt;
        if (!screen) return "no camera to map the world point";
        tapAt(r, *screen);
        return std::nullopt;
    });
    // The object must be found in the frame the step runs. There is no retry, so a script has to
    // wait beforehand for one that appears later.
    AddAction("tap_object", [tapAt](const Json& v, ScriptRunner& r) -> std::optional<std::string> {
        if (!v.is_string()) return "expects an object name";
        const auto screen = r._hooks.locate ? r._hooks.locate(v.get<std::string>()) : std::nullopt;
        if (!screen) return "no active object named \"" + v.get<std::string>() + "\" on screen";
        tapAt(r, *screen);
        return std::nullopt;
    });
    // Gestures, frame by frame at 60 frames a second. One finger also drives the pointer,
    // as a touch screen does.
    // Coordinates and distances within kMostCoordinate; the last number, when seconds is
    // set, is a duration within kMostGestureSeconds.
    const auto numbers = [](const Json& v, std::size_t count, bool seconds) -> std::optional<std::vector<float>> {
        if (!v.is_array() || v.size() != count) return std::nullopt;
        std::vector<float> out;
        for (std::size_t i = 0; i < count; ++i) {
            const bool duration = seconds && i + 1 == count;
            const auto n = duration ? Bounded(v[i], 0, kMostGestureSeconds) : Bounded(v[i], -kMostCoordinate, kMostCoordinate);
            if (!n) return std::nullopt;
            out.push_back(static_cast<float>(*n));
        }
        return out;
    };
    // Rounds to the nearest frame: 0.5 seconds gives 30. The floor of 1 gives a drag of zero
    // seconds one move and keeps its division by the count valid.
    const auto frames = [](float seconds) { return std::max(1, static_cast<int>(seconds * 60 + 0.5f)); };
    const auto finger = [](Kind kind, TouchPhase phase, Vec2 p) { return PointerAction{kind, p, {{0, phase, p}}}; };
    AddAction("drag", [numbers, frames, finger](const Json& v, ScriptRunner& r) -> std::optional<std::string> {
        const auto n = numbers(v, 5, true);
        if (!n)
            return "expects [x1, y1, x2, y2, seconds], seconds from 0 to " +
                   std::to_string(static_cast<int>(kMostGestureSeconds));
        const Vec2 from{(*n)[0], (*n)[1]}, to{(*n)[2], (*n)[3]};
        std::vector<PointerAction> steps{{Kind::Move, from}, finger(Kind::Down, TouchPhase::Began, from)};
        const int count = frames((*n)[4]);
        // Starts at 1 because the press already sits at the start point, and the last move lands
        // on the end point. Dragging from x 0 to 90 in 0.05 seconds makes 3 moves, at 30, 60 and
        // 90.
        for (int i = 1; i <= count; ++i)
            steps.push_back(finger(Kind::Move, TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / count)));
        steps.push_back(finger(Kind::Up, TouchPhase::Ended, to));
        r.QueuePointer(steps);
        return std::nullopt;
    });
    AddAction("long_press", [numbers, frames, finger](const Json& v, ScriptRunner& r) -> std::optional<std::string> {
        const auto n = numbers(v, 3, true);
        if (!n) return "expects [x, y, seconds], seconds from 0 to " + std::to_string(static_cast<int>(kMostGestureSeconds));
        const Vec2 p{(*n)[0], (*n)[1]};
        std::vector<PointerAction> steps{{Kind::Move, p}, finger(Kind::Down, TouchPhase::Began, p)};
        // Empty entries keep the release back: one second puts 60 idle frames between press and
        // release.
        for (int i = frames((*n)[2]); i > 0; --i) steps.push_back({Kind::Wait, p});
        steps.push_back(finger(Kind::Up, TouchPhase::Ended, p));
        r.QueuePointer(steps);
        return std::nullopt;
    });
    // The fourth number is a distance, not a duration, so the pinch has a fixed length: one frame
    // to begin, 30 moving, 30 holding still and one to end, 62 in all.
    AddAction("pinch", [numbers](const Json& v, ScriptRunner& r) -> std::optional<std::string> {
        const auto n = numbers(v, 4, false);
        if (!n || (*n)[2] < 0 || (*n)[3] < 0) return "expects [cx, cy, from_distance, to_distance]";
        const Vec2 centre{(*n)[0], (*n)[1]};
        // The fingers lie level on either side of the centre, half the distance each. Around x
        // 200, a distance of 100 puts them at 150 and 250.
        const auto fingers = [centre](TouchPhase phase, float distance) {
            return PointerAction{
                Kind::Touches, centre, {{0, phase, centre - Vec2{distance / 2, 0}}, {1, phase, centre + Vec2{distance / 2, 0}}}};
        };
        constexpr int kFrames = 30;
        std::vector<PointerAction> steps{fingers(TouchPhase::Began, (*n)[2])};
        // Going from 100 to 400, the first move is at 110 and the last at exactly 400.
        for (int i = 1; i <= kFrames; ++i)
            steps.push_back(fingers(TouchPhase::Moved, (*n)[2] + ((*n)[3] - (*n)[2]) * i / kFrames));
        for (int i = 0; i < kFrames; ++i) steps.push_back({Kind::Wait, centre});
        steps.push_back(fingers(TouchPhase::Ended, (*n)[3]));
        r.QueuePointer(steps);
        return std::nullopt;
    });
    // The whole text is queued in one go, then a frame passes before the next step.
    AddAction("type", [](const Json& v, ScriptRunner& r) -> std::optional<std::string> {
        if (!v.is_string()) return "expects the text to type";
        Input::QueueText(v.get<std::string>());
        r.WaitFrames(1);
        return std::nullopt;
    });
    AddAction("erase", [](const Json& v, ScriptRunner& r) -> std::optional<std::string> {
        // The integer test refuses 2.5, which the cast below would otherwise cut to 2.
        const auto count = v.is_number_integer() ? Bounded(v, 1, 1000) : std::nullopt;
        if (!count) return "expects a count from 1 to 1000";
        for (int i = 0; i < static_cast<int>(*count); ++i) Input::QueueErase();
        r.WaitFrames(1);
        return std::nullopt;
    });
    // Measured on the world's clock, not in real time, so it follows the pace of the frames.
    AddAction("wait", [](const Json& v, ScriptRunner& r) -> std::optional<std::string> {
        const auto seconds = Bounded(v, 0, kMostSeconds);
        if (!seconds) return "expects seconds from 0 to " + std::to_string(static_cast<long long>(kMostSeconds));
        r.WaitSeconds(*seconds);
        return std::nullopt;
    });
    // A count of 0 leaves nothing to wait for, and the next step runs in the same Tick.
    AddAction("frames", [](const Json& v, ScriptRunner& r) -> std::optional<std::string> {
        const auto frames = v.is_number_integer() ? Bounded(v, 0, kMostFrames) : std::nullopt;
        if (!frames) return "expects a frame count from 0 to " + std::to_string(static_cast<long long>(kMostFrames));
        r.WaitFrames(static_cast<int>(*frames));
        return std::nullopt;
    });
    // Sets the wall clock only. The wait action reads the world's clock instead, and no frame
    // passes here.
    AddAction("now", [](const Json& v, ScriptRunner&) -> std::optional<std::string> {
        const auto when = v.is_string() ? DateTime::ParseIso(v.get<std::string>()) : std::nullopt;
        if (!when) return "expects \"YYYY-MM-DDTHH:MM:SS\"";
        WallClock::SetFixed(*when);
        return std::nullopt;
    });
    AddAction("advance_clock", [](const Json& v, ScriptRunner&) -> std::optional<std::string> {
        const auto seconds = Bounded(v, -kMostSeconds, kMostSeconds);
        if (!seconds) return "expects seconds, at most " + std::to_string(static_cast<long long>(kMostSeconds)) + " either way";
        WallClock::Advance(*seconds);
        return std::nullopt;
    });
    AddAction("focus", [](const Json& v, ScriptRunner& r) -> std::optional<std::string> {
        if (!v.is_boolean()) return "expects true or false";
        r._world.SendFocus(v.get<bool>());
        return std::nullopt;
    });
    AddAction("pause", [](const Json& v, ScriptRunner& r) -> std::optional<std::string> {
        if (!v.is_boolean()) return "expects true or false";
        r._world.SendPause(v.get<bool>());
        return std::nullopt;
    });
    AddAction("screenshot", [](const Json& v, ScriptRunner& r) -> std::optional<std::string> {
        if (!v.is_string() || v.get<std::string>().empty()) return "expects a file name";
        // Without a hook the step still succeeds and still takes its frame.
        if (r._hooks.screenshot) r._hooks.screenshot(v.get<std::string>());
        // The picture is taken once this frame is drawn: the next step waits for it, even
        // one that takes no time (typing, a clock, focus).
        r.WaitFrames(1);
        return std::nullopt;
    });
    AddAction("quit", [](const Json&, ScriptRunner& r) -> std::optional<std::string> {
        // Makes Finished true at once, so the steps after this one do not run. A newly loaded
        // script clears the flag.
        r._quit = true;
        if (r._hooks.quit) r._hooks.quit();
        return std::nullopt;
    });
}

} // namespace engine
