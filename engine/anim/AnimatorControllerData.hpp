#pragma once

#include "engine/anim/AnimationClipData.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ParameterType { Bool, Trigger, Int, Float };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    float defaultValue = 0; // bools and triggers: 0 or 1
};

enum class ConditionMode {
    If,    // bool true / trigger set
    IfNot, // bool false
    Greater,
    Less,
    Equals,
    NotEqual,
};

struct TransitionCondition {
    int parameter = 0; // index into the controller's parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;

    int from = kAnyState; // a state index, or any state
    int to = 0;
    std::vector<TransitionCondition> conditions; // all must hold
    // Normalised time of the source state after which the transition may fire; none: any time.
    bool hasExitTime = false;
    float exitTime = 1;
    // An any-state transition may restart the state it leads to only when allowed,
    // else a held boolean would restart it every frame.
    bool canTransitionToSelf = false;
};

// Shared, read-only description of a controller: its parameters, named states and
// the transitions between them. Built from content/animations/*.json.
struct AnimatorControllerData {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClipData> states;
    // Any-state transitions are tried first, then the current state's, each in authored order.
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;

    // Index, or -1 when there is none of that name.
    int FindState(std::string_view stateName) const;
    int FindParameter(std::string_view parameterName) const;
};

} // namespace engine
