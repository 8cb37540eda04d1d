#pragma once

#include "engine/core/Math.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Files.hpp"

#include <nlohmann/json_fwd.hpp>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class World;

// Plays a JSON list of steps through the real input path, one frame at a time.
// Each step is an object with one action key; games add their own actions.
class ScriptRunner {
public:
    // One finger of a multi-touch step.
    struct TouchAction {
        int fingerId = 0;
        TouchPhase phase = TouchPhase::Began;
        Vec2 screen;
    };
    // A pointer action fed to the input queue, one per frame; Touches feeds its fingers
    // (and Wait nothing) in that frame.
    struct PointerAction {
        enum class Kind { Down, Move, Up, Touches, Wait } kind;
        Vec2 screen;
        std::vector<TouchAction> touches = {};
    };
    // An action's body: returns an error text to stop the run, nothing to go on.
    using Action = std::function<std::optional<std::string>(const nlohmann::ordered_json& argument, ScriptRunner& runner)>;

    struct Hooks {
        std::function<void(const Path&)> screenshot; // after the frame is drawn
        std::function<void()> quit;
        // Screen point of a named object or button, if it is on screen now.
        std::function<std::optional<Vec2>(const std::string&)> locate;
        std::function<std::optional<Vec2>(Vec2 world)> worldToScreen;
    };

    ScriptRunner(World& world, Hooks hooks);
    ~ScriptRunner();

    // Reads and checks the file; false with Error() set when it is not a JSON list of objects.
    // A script is the tester's own file named on the command line, never content, so it is
    // read from the file system as given rather than from the package.
    bool Load(const Path& file);
    bool LoadText(const std::string& json);
    void AddAction(const std::string& key, Action action);

    // Called once a frame before input is sampled. Runs steps until one waits.
    void Tick();
    bool Finished() const;
    bool Failed() const { return !_error.empty(); }
    const std::string& Error() const { return _error; }

    // For actions: wait before the next step.
    void WaitFrames(int frames) { _waitFrames = std::max(_waitFrames, frames); }
    void WaitSeconds(double seconds);
    // Holds the next step until done() holds; fails the run with failure once
    // realSeconds of wall time have passed first (headless frames outrun the wall clock).
    void WaitFor(std::function<bool()> done, double realSeconds, std::string failure);
    // A step's extra key beside its action ("timeout"), for the running action.
    const nlohmann::ordered_json* StepOption(const std::string& name) const;
    void QueuePointer(std::vector<PointerAction> actions);
    const Hooks& GetHooks() const { return _hooks; }
    static std::optional<Vec2> ReadPoint(const nlohmann::ordered_json& value);

private:
    void AddBuiltIns();
    void RunStep(std::size_t index);

    World& _world;
    Hooks _hooks;
    struct Steps;
    std::unique_ptr<Steps> _steps;
    std::size_t _next = 0;
    std::map<std::string, Action> _actions;
    std::deque<PointerAction> _pointer;
    int _waitFrames = 0;
    std::optional<double> _waitUntil;
    struct Condition;
    std::unique_ptr<Condition> _condition;
    std::size_t _running = 0;
    std::string _error;
    bool _quit = false;
};

} // namespace engine
