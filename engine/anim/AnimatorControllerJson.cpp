/*
 * Turns a controller's JSON text into an AnimatorControllerData, logging and dropping parts that
 * cannot be used. ParseAnimatorController parses the text and hands the root object to a Reader,
 * which fills one data object in a fixed order: parameters, states, default state, transitions.
 * The order matters because the later steps turn names into indices with FindParameter and
 * FindState, which see only what was stored before. Small typed getters make a missing member and
 * a wrongly typed one look alike, so malformed input ends in a fallback or a skip instead of
 * failing the whole read.
 */
#include "engine/anim/AnimatorControllerJson.hpp"
#include "engine/platform/Files.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/Color.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

class Reader {
public:
    explicit Reader(std::string_view source) : _source(source) {}

    void Bad(const std::string& what) const { Log::Warning("Animation controller " + _source + ": " + what); }

    std::shared_ptr<AnimatorControllerData> Read(const Json& root)
    {
        auto data = std::make_shared<AnimatorControllerData>();
        const Json& name = Member(root, "name");
        // Only a name of the wrong type is reported; a missing or null one falls back silently, so
        // the source "a/door.json" gives "door".
        if (!name.is_null() && !name.is_string()) Bad("\"name\" is not a text; the file's name is used");
        data->name = name.is_string() ? name.get<std::string>() : Path(_source).stem().string();
        ReadParameters(root, *data);
        ReadStates(root, *data);
        ReadDefaultState(root, *data);
        ReadTransitions(root, *data);
        return data;
    }

private:
    // Returns a reference, so the absent case needs a null that outlives the call. On a value that
    // is not an object, find gives end(), which reads as absent too. Looping over the null runs
    // zero times, so callers can iterate a missing list without a check.
    static const Json& Member(const Json& object, const char* key)
    {
        static const Json kNull;
        const auto it = object.find(key);
        return it == object.end() ? kNull : *it;
    }

    static float Number(const Json& object, const char* key, float fallback)
    {
        const Json& v = Member(object, key);
        return v.is_number() ? v.get<float>() : fallback;
    }

    // Only a literal true counts; 1 or "true" reads as false.
    static bool Flag(const Json& object, const char* key)
    {
        const Json& v = Member(object, key);
        return v.is_boolean() && v.get<bool>();
    }

    // Missing, wrongly typed and empty texts all come back empty, so callers need just one test
    // for an unusable name.
    static std::string Text(const Json& object, const char* key)
    {
        const Json& v = Member(object, key);
        return v.is_string() ? v.get<std::string>() : std::string();
    }

    // Positions in the list become the indices that conditions keep, so entries must not be
    // reordered or removed afterwards.
    void ReadParameters(const Json& root, AnimatorControllerData& data) const
    {
        for (const Json& p : Member(root, "parameters")) {
            if (!p.is_object()) continue;
            AnimatorParameter parameter;
            parameter.name = Text(p, "name");
            const std::string type = Text(p, "type");
            if (type == "bool")
                parameter.type = ParameterType::Bool;
            else if (type == "trigger")
                parameter.type = ParameterType::Trigger;
            else if (type == "int")
                parameter.type = ParameterType::Int;
            else if (type == "float")
                parameter.type = ParameterType::Float;
            else {
                Bad("parameter '" + parameter.name + "' has unknown type '" + type + "', skipped");
                continue;
            }
            // The first of two equal names wins. FindParameter searches what is stored so far, so
            // this check has to come before the push_back.
            if (parameter.name.empty() || data.FindParameter(parameter.name) >= 0) {
                Bad("parameter without a name or named twice: '" + parameter.name + "', skipped");
                continue;
            }
            const Json& d = Member(p, "default");
            if (d.is_boolean())
                parameter.defaultValue = d.get<bool>() ? 1.0f : 0.0f;
            else if (d.is_number())
                parameter.defaultValue = d.get<float>();
            // A trigger starts unset even when its default is authored as true, otherwise a
            // transition that tests it could fire without anyone setting it.
            if (parameter.type == ParameterType::Trigger) parameter.defaultValue = 0;
            data.parameters.push_back(std::move(parameter));
        }
    }

    void ReadStates(const Json& root, AnimatorControllerData& data) const
    {
        for (const Json& s : Member(root, "states")) {
            if (!s.is_object()) continue;
            AnimationClipData clip;
            clip.name = Text(s, "name");
            if (clip.name.empty() || data.FindState(clip.name) >= 0) {
                Bad("state without a name or named twice: '" + clip.name + "', skipped");
                continue;
            }
            clip.loop = Flag(s, "loop");
            clip.hidden = Flag(s, "hidden");
            float lastMoment = 0;
            for (const Json& t : Member(s, "tracks"))
                if (auto track = ReadTrack(t, clip.name)) {
                    // ReadTrack returns only tracks that have keys, sorted by time, so back()
                    // exists and is the last key. Its time must be read before the track is moved
                    // away.
                    lastMoment = std::max(lastMoment, track->keys.back().time);
                    clip.tracks.push_back(std::move(*track));
                }
            for (const Json& e : Member(s, "events")) {
                AnimationEvent event{Number(e, "time", 0), Text(e, "name")};
                if (event.name.empty()) {
                    Bad("state '" + clip.name + "': event without a name, skipped");
                    continue;
                }
                lastMoment = std::max(lastMoment, event.time);
                clip.events.push_back(std::move(event));
            }
            // Stable, so events at the same time keep their authored order.
            std::stable_sort(clip.events.begin(), clip.events.end(),
                             [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
            // An authored length wins even when it is shorter than the last key, and a negative
            // one becomes 0. With keys up to 0.5, an event at 0.8 and no length, the state lasts
            // 0.8.
            clip.length = std::max(0.0f, Number(s, "length", lastMoment));
            data.states.push_back(std::move(clip));
        }
        if (data.states.empty()) Bad("has no states");
    }

    std::optional<AnimationTrack> ReadTrack(const Json& t, const std::string& state) const
    {
        const std::string where = "state '" + state + "': ";
        AnimationTrack track;
        track.path = Text(t, "path");
        const std::string property = Text(t, "property");
        const auto parsed = AnimatedPropertyFromName(property);
        if (!parsed) {
            Bad(where + "unknown property '" + property + "', track skipped");
            return std::nullopt;
        }
        track.property = *parsed;
        for (const Json& k : Member(t, "keys")) {
            Keyframe key;
            key.time = Number(k, "time", 0);
            // Tested before ReadValue, which would take the text for a hex colour or refuse it.
            // Such a key carries only the flag; its value is not filled in here.
            key.fromCurrent = Member(k, "value") == "current";
            if (!key.fromCurrent && !ReadValue(Member(k, "value"), track.property, key.value)) {
                Bad(where + "'" + property + "' key at " + std::to_string(key.time) + " has a bad value, key skipped");
                continue;
            }
            const std::string ease = Text(k, "ease");
            if (!ease.empty()) {
                if (const auto e = Tween::EaseFromName(ease))
                    key.ease = *e;
                else
                    Bad(where + "unknown ease '" + ease + "', linear used");
            }
            track.keys.push_back(key);
        }
        if (track.keys.empty()) {
            Bad(where + "'" + property + "' track has no keys, skipped");
            return std::nullopt;
        }
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
        return track;
    }

    // A number, a list of numbers, or for colours a "#RRGGBB[AA]" text ("current" is read by the caller).
    static bool ReadValue(const Json& v, AnimatedProperty property, TrackValue& out)
    {
        const int width = ValueWidth(property);
        if (property == AnimatedProperty::Color && v.is_string()) {
            const auto color = Color::FromHex(v.get<std::string>());
            if (!color) return false;
            out = {float(color->r), float(color->g), float(color->b), float(color->a)};
            return true;
        }
        if (property == AnimatedProperty::Active && v.is_boolean()) {
            out[0] = v.get<bool>() ? 1.0f : 0.0f;
            return true;
        }
        if (v.is_number() && width == 1) {
            out[0] = v.get<float>();
            return true;
        }
        // A single number for a pair means both: "scale": 1.2.
        if (v.is_number() && width == 2) {
            out[0] = out[1] = v.get<float>();
            return true;
        }
        if (!v.is_array() || static_cast<int>(v.size()) != width) {
            // Colours may leave out alpha.
            if (!(property == AnimatedProperty::Color && v.is_array() && v.size() == 3)) return false;
            // Set before the loop, which then writes just the first three: [255, 128, 0] becomes
            // 255, 128, 0, 255.
            out[3] = 255;
        }
        // On false, out may be partly written, so the caller must drop it, as ReadTrack does with
        // the key.
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) return false;
            out[i] = v[i].get<float>();
        }
        return true;
    }

    // Runs after ReadStates so that the name can be looked up. Without a usable name the index
    // keeps its initial 0.
    void ReadDefaultState(const Json& root, AnimatorControllerData& data) const
    {
        const std::string name = Text(root, "defaultState");
        if (name.empty()) return;
        const int index = data.FindState(name);
        if (index < 0)
            Bad("unknown default state '" + name + "', the first state is used");
        else
            data.defaultState = index;
    }

    void ReadTransitions(const Json& root, AnimatorControllerData& data) const
    {
        std::vector<AnimatorTransition> fromAny;
        std::vector<AnimatorTransition> fromStates;
        for (const Json& t : Member(root, "transitions")) {
            if (!t.is_object()) continue;
            AnimatorTransition transition;
            const std::string from = Text(t, "from");
            const std::string to = Text(t, "to");
            const std::string label = "transition '" + (from.empty() ? "any" : from) + "' -> '" + to + "'";
            // Leaving "from" out or writing "any" keeps kAnyState, so a state called "any" cannot
            // be named as a source.
            if (!from.empty() && from != "any") {
                transition.from = data.FindState(from);
                // FindState's -1 for an unknown name equals kAnyState, so without this skip a
                // misspelt source would turn into an any-state transition.
                if (transition.from < 0) {
                    Bad(label + ": unknown state '" + from + "', skipped");
                    continue;
                }
            }
            transition.to = data.FindState(to);
            if (transition.to < 0) {
                Bad(label + ": unknown state '" + to + "', skipped");
                continue;
            }
            if (const Json& exit = Member(t, "exitTime"); exit.is_number()) {
                transition.hasExitTime = true;
                transition.exitTime = exit.get<float>();
            }
            transition.canTransitionToSelf = Flag(t, "canTransitionToSelf");
            // One bad condition drops the whole transition; leaving out just that condition would
            // let it fire more often than authored.
            if (!ReadConditions(Member(t, "conditions"), data, label, transition)) continue;
            // With nothing to test or wait for, it would be ready to fire the moment its source
            // state is entered.
            if (transition.conditions.empty() && !transition.hasExitTime) {
                Bad(label + ": no condition and no exit time, skipped");
                continue;
            }
            (transition.from == AnimatorTransition::kAnyState ? fromAny : fromStates).push_back(std::move(transition));
        }
        // Any-state transitions go first and each group keeps its authored order: A to B, any to
        // C, A to D becomes any to C, A to B, A to D.
        data.transitions = std::move(fromAny);
        data.transitions.insert(data.transitions.end(), fromStates.begin(), fromStates.end());
    }

    // {"param": "ShowAll"} (trigger or bool true), {"param": "IsShow", "equals": false},
    // {"param": "Count", "greater": 2}, "less", "notEquals".
    bool ReadConditions(const Json& list, const AnimatorControllerData& data, const std::string& label,
                        AnimatorTransition& transition) const
    {
        for (const Json& c : list) {
            const std::string name = Text(c, "param");
            const int index = data.FindParameter(name);
            if (index < 0) {
                Bad(label + ": unknown parameter '" + name + "', skipped");
                return false;
            }
            const ParameterType type = data.parameters[index].type;
            TransitionCondition condition{index, ConditionMode::If, 0};
            // One comparison per entry, tried in this order: with both "greater" and "less" only
            // "greater" counts, so a range takes two entries. With none of them the mode stays If.
            if (const Json& v = Member(c, "equals"); !v.is_null()) {
                if (v.is_boolean())
                    condition.mode = v.get<bool>() ? ConditionMode::If : ConditionMode::IfNot;
                else if (v.is_number() && (type == ParameterType::Int || type == ParameterType::Float)) {
                    condition.mode = ConditionMode::Equals;
                    condition.threshold = v.get<float>();
                } else {
                    Bad(label + ": bad value for '" + name + "', skipped");
                    return false;
                }
            } else if (c.contains("greater")) {
                condition.mode = ConditionMode::Greater;
                condition.threshold = Number(c, "greater", 0);
            } else if (c.contains("less")) {
                condition.mode = ConditionMode::Less;
                condition.threshold = Number(c, "less", 0);
            } else if (c.contains("notEquals")) {
                condition.mode = ConditionMode::NotEqual;
                condition.threshold = Number(c, "notEquals", 0);
            }
            // A trigger can only be tested as set, a bool as true or false, and a number needs a
            // comparison. So {"param": "Count"} on an int ends as If and is refused, and so is
            // "equals": false on a trigger.
            const bool numeric = condition.mode != ConditionMode::If && condition.mode != ConditionMode::IfNot;
            const bool fits = type == ParameterType::Trigger ? condition.mode == ConditionMode::If
                              : type == ParameterType::Bool  ? !numeric
                                                             : numeric;
            if (!fits) {
                Bad(label + ": condition does not fit the type of '" + name + "', skipped");
                return false;
            }
            transition.conditions.push_back(condition);
        }
        return true;
    }

    std::string _source;
};

} // namespace

std::shared_ptr<AnimatorControllerData> ParseAnimatorController(std::string_view text, std::string_view source)
{
    // With exceptions turned off, broken JSON comes back as a discarded value; the next check
    // catches it together with valid JSON that is no object, such as a list.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error("Animation controller " + std::string(source) + ": not a JSON object");
        return nullptr;
    }
    return Reader(source).Read(root);
}

} // namespace engine
