#pragma once

#include "engine/anim/AnimationTargets.hpp"
#include "engine/anim/AnimatorControllerData.hpp"
#include "engine/anim/WarnOnce.hpp"
#include "engine/scene/Component.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Plays an animation controller on its scene object: holds the parameter values,
// the current state and its time, follows the transitions and writes the state's
// tracks onto the object and its descendants each frame.
//
// Per update: transitions caused by parameters set since the last frame fire first
// (the new state gets this frame's whole time), then time advances, then the state's
// events fire, then transitions waiting for their exit time fire (keeping the time
// past it), then the pose is written. Disabling the component freezes the pose.
class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorControllerData> data) : controller(std::move(data)) {}

    // Shared authored data. A new one takes effect, from its default state, at the next
    // call or frame.
    std::shared_ptr<const AnimatorControllerData> controller;
    float speed = 1;
    // Plays on real time: keeps moving while the game clock is slowed or stopped.
    bool useUnscaledTime = false;

    // A trigger stays set until a transition that tests it fires, or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    // Jumps to the state at once, at a normalised time of it.
    void Play(std::string_view stateName, float normalizedTime = 0);
    bool IsPlaying(std::string_view stateName) const;
    // Empty without a controller.
    const std::string& CurrentStateName() const;
    // 0 on entry, 1 after one play-through, and on past 1 (2 = twice) for loops and
    // held states alike; a state of length 0 reads 1 at once.
    float NormalizedTime() const;
    float CurrentStateLength() const;
    // False while the state is authored "hidden": the object takes no input then.
    bool IsVisible() const;

    // Back to the default state with the default parameter values; the objects it
    // moved return to their own pose first.
    void Rebind();

    // Listeners: a state was entered; a named event of a state was reached.
    void OnStateEnter(std::function<void(const std::string& stateName)> listener);
    void OnStateEvent(std::string eventName, std::function<void()> listener);

    // Puts the default state's pose on before the first frame is drawn.
    void Start() override;
    void Update() override;

private:
    static constexpr int kMaxTransitionsPerUpdate = 8; // a loop of empty states must not hang

    void Sync();
    void Advance(double seconds);
    void FireTransitions(double maxCarry);
    const AnimatorTransition* FindTransition() const;
    bool Holds(const TransitionCondition& condition) const;
    void Enter(int state, double time);
    void FireEventsUpTo(double time);
    void ApplyPose();
    const AnimationClipData* Current() const;

    // Index of the named parameter when it exists and has that type; logs once if not.
    int Parameter(std::string_view name, ParameterType wanted) const;
    float Value(int parameter) const;
    void SetValue(std::string_view name, ParameterType wanted, float value);

    std::shared_ptr<const AnimatorControllerData> _bound;
    std::vector<float> _values;
    int _state = -1;
    double _time = 0;
    double _eventsUpTo = -1;    // events of the current state up to this time have fired
    std::uint64_t _entries = 0; // counts state entries, so listeners may change the state
    std::optional<AnimationTargets> _targets;
    std::vector<TrackValue> _entryValues; // per track of the current state, for "current" keys
    mutable WarnOnce _warnings;
    std::vector<std::function<void(const std::string&)>> _enterListeners;
    std::vector<std::pair<std::string, std::function<void()>>> _eventListeners;
};

} // namespace engine
