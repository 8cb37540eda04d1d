#pragma once

#include <map>
#include <optional>
#include <string>

namespace backend {

// How an endpoint misbehaves, for tests of the game's failure paths.
struct Fault {
    enum class Kind {
        State,     // answers {"state": state, "value": "fault"}
        Late,      // answers normally after `seconds`
        Never,     // holds the request until the server stops
        Error,     // HTTP 500
        Malformed, // a body that is not JSON
        Huge,      // a 10 MB body
    };
    Kind kind = Kind::State;
    int state = -1;
    double seconds = 0;
};

// Faults by endpoint path, from "--fault PATH=KIND" arguments.
class FaultPlan {
public:
    // "PATH=state:N", "PATH=late:SECONDS", "PATH=never", "PATH=error", "PATH=malformed",
    // "PATH=huge". Returns an error text for a malformed argument.
    std::optional<std::string> Add(const std::string& argument);
    const Fault* For(const std::string& path) const;

    static std::string Name(Fault::Kind kind);

private:
    std::map<std::string, Fault> _faults;
};

} // namespace backend
