/*
 * Parses fault arguments into a map from endpoint path to Fault, and looks them up for the server.
 * Add() splits the text at the first "=" and then at the first ":", and stores nothing when it
 * returns an error text. For() hands out a pointer into the map.
 */
#include "tools/backend/Faults.hpp"

#include <cstdlib>

namespace backend {
namespace {

std::optional<double> Number(const std::string& text)
{
    // strtod must consume the whole text: "1.5" gives 1.5, while "5s" stops at the "s" and gives
    // nothing. Empty text is refused first, because strtod would leave end on its terminator and
    // it would pass as 0.
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (*end != '\0') return std::nullopt;
    return value;
}

} // namespace

std::optional<std::string> FaultPlan::Add(const std::string& argument)
{
    const auto equals = argument.find('=');
    // The test for npos comes first, so an empty argument never reaches argument[0].
    if (equals == std::string::npos || equals == 0 || argument[0] != '/')
        return "--fault expects PATH=KIND, got \"" + argument + "\"";
    const std::string path = argument.substr(0, equals);
    const std::string rule = argument.substr(equals + 1);
    const auto colon = rule.find(':');
    // "/a=late:1.5" gives path "/a", kind "late" and value "1.5". Without a colon, substr() takes
    // the whole rule as the kind.
    const std::string kind = rule.substr(0, colon);
    const std::string value = colon == std::string::npos ? "" : rule.substr(colon + 1);

    Fault fault;
    if (kind == "state" || kind == "late") {
        const auto number = Number(value);
        if (!number || (kind == "late" && *number < 0)) return "--fault " + kind + " needs a number, got \"" + argument + "\"";
        fault.kind = kind == "state" ? Fault::Kind::State : Fault::Kind::Late;
        // Both fields are filled from the one number, and the kind decides which is read. A state
        // drops its fraction: state:2.7 answers 2.
        fault.state = static_cast<int>(*number);
        fault.seconds = *number;
    } else if (kind == "never") {
        fault.kind = Fault::Kind::Never;
    } else if (kind == "error") {
        fault.kind = Fault::Kind::Error;
    } else if (kind == "malformed") {
        fault.kind = Fault::Kind::Malformed;
    } else if (kind == "huge") {
        fault.kind = Fault::Kind::Huge;
    } else {
        return "--fault kind must be state:N, late:S, never, error, malformed or huge, got \"" + rule + "\"";
    }
    // A second fault for the same path replaces the first.
    _faults[path] = fault;
    return std::nullopt;
}

// The match is exact, with no prefixes or wildcards. The pointer stays good while the entry
// remains in the map.
const Fault* FaultPlan::For(const std::string& path) const
{
    const auto found = _faults.find(path);
    return found == _faults.end() ? nullptr : &found->second;
}

std::string FaultPlan::Name(Fault::Kind kind)
{
    switch (kind) {
    case Fault::Kind::State: return "state";
    case Fault::Kind::Late: return "late";
    case Fault::Kind::Never: return "never";
    case Fault::Kind::Error: return "error";
    case Fault::Kind::Malformed: return "malformed";
    case Fault::Kind::Huge: return "huge";
    }
    return "state";
}

} // namespace backend
