/*
 * Runs a controller's state machine on a scene object: it keeps the parameters, moves time
 * forward, takes transitions, calls listeners and writes the pose. Each Update first syncs with
 * the assigned controller, then advances: transitions, time, events, transitions again, pose.
 * Entering a state records the starting values that "current" keys blend from, so it has to happen
 * before that state's pose is written. Listeners run in the middle of this and may change the
 * state or the controller, so the code checks for that after calling them.
 */
#include "engine/anim/Animator.hpp"

#include "engine/scene/SceneObject.hpp"
#include "engine/scene/World.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// CurrentStateName returns a reference, so the empty answer needs a string that outlives the call.
const std::string kNoState;

const char* TypeName(ParameterType type)
{
    switch (type) {
    case ParameterType::Bool: return "bool";
    case ParameterType::Trigger: return "trigger";
    case ParameterType::Int: return "int";
    case ParameterType::Float: return "float";
    }
    return "?";
}

} // namespace

// ---- parameters ----

void Animator::SetTrigger(std::string_view name)
{
    SetValue(name, ParameterType::Trigger, 1);
}

void Animator::ResetTrigger(std::string_view name)
{
    SetValue(name, ParameterType::Trigger, 0);
}

void Animator::SetBool(std::string_view name, bool value)
{
    SetValue(name, ParameterType::Bool, value ? 1.0f : 0.0f);
}

bool Animator::GetBool(std::string_view name) const
{
    return Value(Parameter(name, ParameterType::Bool)) != 0;
}

void Animator::SetInteger(std::string_view name, int value)
{
    SetValue(name, ParameterType::Int, static_cast<float>(value));
}

int Animator::GetInteger(std::string_view name) const
{
    // All parameter types share one list of floats, hence the rounding back to an integer.
    return static_cast<int>(std::lround(Value(Parameter(name, ParameterType::Int))));
}

void Animator::SetFloat(std::string_view name, float value)
{
    SetValue(name, ParameterType::Float, value);
}

float Animator::GetFloat(std::string_view name) const
{
    return Value(Parameter(name, ParameterType::Float));
}

// ---- states ----

void Animator::Play(std::string_view stateName, float normalizedTime)
{
    Sync();
    const int state = _bound ? _bound->FindState(stateName) : -1;
    if (state < 0) {
        _warnings.Warn("state:" + std::string(stateName),
                       "Animator on '" + Object().Name() + "': unknown state '" + std::string(stateName) + "'");
        return;
    }
    // Half of a 2 s state starts at 1 s; a negative start counts as 0.
    const double time = std::max(0.0f, normalizedTime) * _bound->states[state].length;
    Enter(state, time);
    // An event exactly at the start time is skipped too, since events must lie after this mark.
    if (time > 0) _eventsUpTo = time; // jumping in skips the moments before
    FireEventsUpTo(_time);
    ApplyPose();
}

bool Animator::IsPlaying(std::string_view stateName) const
{
    const AnimationClipData* clip = Current();
    return clip && clip->name == stateName;
}

const std::string& Animator::CurrentStateName() const
{
    const AnimationClipData* clip = Current();
    return clip ? clip->name : kNoState;
}

float Animator::NormalizedTime() const
{
    const AnimationClipData* clip = Current();
    if (!clip) return 0;
    // Time is not wrapped for loops, so two and a half rounds read as 2.5. A state without length
    // counts as finished, which lets an exit time of 1 pass at once.
    return clip->length > 0 ? static_cast<float>(_time / clip->length) : 1.0f;
}

float Animator::CurrentStateLength() const
{
    const AnimationClipData* clip = Current();
    return clip ? clip->length : 0;
}

bool Animator::IsVisible() const
{
    const AnimationClipData* clip = Current();
    return !clip || !clip->hidden;
}

void Animator::Rebind()
{
    // Dropping the bound controller makes Sync see a difference, so an assigned controller starts
    // over with default parameters and its default state.
    if (_targets) _targets->Restore();
    _bound.reset();
    _state = -1;
    Sync();
}

void Animator::OnStateEnter(std::function<void(const std::string&)> listener)
{
    _enterListeners.push_back(std::move(listener));
}

void Animator::OnStateEvent(std::string eventName, std::function<void()> listener)
{
    _eventListeners.emplace_back(std::move(eventName), std::move(listener));
}

// ---- per frame ----

void Animator::Start()
{
    Sync();
}

void Animator::Update()
{
    Sync();
    const Clock& clock = GetWorld().GetClock();
    const float delta = useUnscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime();
    // A negative speed is held at 0, so time does not run backwards.
    Advance(static_cast<double>(delta) * std::max(0.0f, speed));
}

void Animator::Sync()
{
    // On most frames this comparison is all the work; the rest runs when the controller has been
    // swapped.
    if (_bound == controller) return;
    // The old controller's pose is undone first, so the new one starts from the object's own pose.
    if (_targets)
        _targets->Restore();
    else
        _targets.emplace(Object(), _warnings);
    _bound = controller;
    _state = -1;
    _values.clear();
    if (!_bound) return;
    for (const AnimatorParameter& p : _bound->parameters) _values.push_back(p.defaultValue);
    if (_bound->states.empty()) return;
    // An index outside the list is pulled in: 7 with three states becomes 2.
    Enter(std::clamp(_bound->defaultState, 0, static_cast<int>(_bound->states.size()) - 1), 0);
    FireEventsUpTo(_time);
    ApplyPose();
}

void Animator::Advance(double seconds)
{
    if (!Current()) return;
    // Transitions already due, such as a trigger set since the last frame, are taken before time
    // moves, so the new state gets the whole step.
    FireTransitions(0);
    _time += seconds;
    // Events come before the second round of transitions, so those near the end of a state are
    // still reported before it is left.
    FireEventsUpTo(_time);
    FireTransitions(seconds);
    ApplyPose();
}

void Animator::FireTransitions(double maxCarry)
{
    // The limit ends a ring of transitions whose conditions all hold, which would otherwise never
    // return.
    for (int hop = 0; hop < kMaxTransitionsPerUpdate; ++hop) {
        const AnimatorTransition* transition = FindTransition();
        if (!transition) return;
        double carry = 0;
        // Time past the exit point passes to the next state: length 1, exit at 0.9 and time 0.95
        // carry 0.05. The cap is this frame's step, so a condition that came true long after the
        // exit point does not skip the start of the next state.
        if (transition->hasExitTime) carry = std::clamp(_time - transition->exitTime * Current()->length, 0.0, maxCarry);
        // Triggers are used up before Enter, so one set again by a listener survives and the next
        // hop does not see the old one.
        for (const TransitionCondition& c : transition->conditions)
            if (_bound->parameters[c.parameter].type == ParameterType::Trigger) _values[c.parameter] = 0;
        Enter(transition->to, carry);
        FireEventsUpTo(_time);
        if (!Current()) return;
    }
}

const AnimatorTransition* Animator::FindTransition() const
{
    // List order is priority: the first transition that fits wins.
    for (const AnimatorTransition& t : _bound->transitions) {
        if (t.from != AnimatorTransition::kAnyState && t.from != _state) continue;
        // Without this, an any-state transition whose condition stays true would restart its own
        // target over and over.
        if (t.from == AnimatorTransition::kAnyState && t.to == _state && !t.canTransitionToSelf) continue;
        if (t.hasExitTime && NormalizedTime() < t.exitTime) continue;
        // With no conditions this is true, so such a transition depends on its exit time alone, if
        // it has one.
        if (std::all_of(t.conditions.begin(), t.conditions.end(), [this](const auto& c) { return Holds(c); })) return &t;
    }
    return nullptr;
}

bool Animator::Holds(const TransitionCondition& c) const
{
    const float v = _values[c.parameter];
    switch (c.mode) {
    case ConditionMode::If: return v != 0;
    case ConditionMode::IfNot: return v == 0;
    case ConditionMode::Greater: return v > c.threshold;
    case ConditionMode::Less: return v < c.threshold;
    case ConditionMode::Equals: return v == c.threshold;
    case ConditionMode::NotEqual: return v != c.threshold;
    }
    return false;
}

void Animator::Enter(int state, double time)
{
    _state = state;
    _time = time;
    // Below zero, so an event at time 0 still counts as ahead.
    _eventsUpTo = -1;
    _entryValues.clear();
    // One entry per track in the same order, as ApplyPose pairs them by index.
    for (const AnimationTrack& track : _bound->states[state].tracks) _entryValues.push_back(_targets->Current(track));
    // A listener that enters another state raises the counter, and the remaining listeners are not
    // told of a state already left.
    const std::uint64_t entry = ++_entries;
    const std::string name = _bound->states[state].name; // a listener may switch the controller
    for (std::size_t i = 0; i < _enterListeners.size() && entry == _entries; ++i) {
        const auto listener = _enterListeners[i]; // it may add listeners
        listener(name);
    }
}

void Animator::FireEventsUpTo(double time)
{
    const AnimationClipData* clip = Current();
    if (!clip || clip->events.empty() || time <= _eventsUpTo) return;
    const double from = _eventsUpTo;
    // Moved on before any listener runs, so a nested call does not report the same events again.
    _eventsUpTo = time;
    const bool loops = clip->loop && clip->length > 0;
    const double firstCycle = loops ? std::floor(std::max(0.0, from) / clip->length) : 0;
    // With length 2 and an event at 0.5, going from 1.9 to 4.6 covers rounds 0 to 2 and reports
    // the event at 2.5 and 4.5.
    const double lastCycle = loops ? std::floor(time / clip->length) : 0;
    // Names are copied out first, because a listener may replace the controller that owns the
    // clip.
    std::vector<std::string> reached;
    for (double cycle = firstCycle; cycle <= lastCycle; ++cycle)
        for (const AnimationEvent& e : clip->events)
            if (const double at = e.time + cycle * clip->length; at > from && at <= time) reached.push_back(e.name);

    const std::uint64_t entry = _entries;
    const AnimatorControllerData* data = _bound.get();
    for (const std::string& name : reached)
        for (std::size_t i = 0; i < _eventListeners.size(); ++i) {
            if (_eventListeners[i].first != name) continue;
            const auto listener = _eventListeners[i].second; // it may add listeners
            listener();
            // A listener that changed the state or the controller ends this state's events.
            if (entry != _entries || data != _bound.get()) return;
        }
}

void Animator::ApplyPose()
{
    const AnimationClipData* clip = Current();
    if (!clip) return;
    double at = _time;
    // Wrapped for sampling only; the running time keeps growing so that events can count rounds.
    // Without a loop, Sample holds the last key.
    if (clip->loop && clip->length > 0) at = std::fmod(_time, clip->length);
    for (std::size_t i = 0; i < clip->tracks.size(); ++i)
        _targets->Write(clip->tracks[i], clip->tracks[i].Sample(static_cast<float>(at), _entryValues[i]));
}

const AnimationClipData* Animator::Current() const
{
    if (!_bound || _state < 0 || _state >= static_cast<int>(_bound->states.size())) return nullptr;
    return &_bound->states[_state];
}

// ---- helpers ----

int Animator::Parameter(std::string_view name, ParameterType wanted) const
{
    const std::string key(name);
    // Uses the assigned controller, not the bound one, so getters also work before the first Sync.
    const auto& data = controller;
    const int index = data ? data->FindParameter(name) : -1;
    if (index < 0) {
        _warnings.Warn("param:" + key, "Animator on '" + Object().Name() + "': unknown parameter '" + key + "'");
        return -1;
    }
    const ParameterType type = data->parameters[index].type;
    if (type != wanted) {
        _warnings.Warn("type:" + key, "Animator on '" + Object().Name() + "': parameter '" + key + "' is a " + TypeName(type) +
                                          ", not a " + TypeName(wanted));
        return -1;
    }
    return index;
}

float Animator::Value(int parameter) const
{
    if (parameter < 0) return 0;
    // Before the first frame the values are the controller's defaults.
    if (_bound != controller) return controller->parameters[parameter].defaultValue;
    return _values[parameter];
}

void Animator::SetValue(std::string_view name, ParameterType wanted, float value)
{
    // Must come first: a later Sync would reset the value to its default, and the index has to
    // match the bound list.
    Sync();
    const int index = Parameter(name, wanted);
    if (index >= 0) _values[index] = value;
}

} // namespace engine
