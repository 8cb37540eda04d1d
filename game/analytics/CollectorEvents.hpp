#pragma once

#include "game/analytics/AnalyticsService.hpp"

#include "engine/json/JsonRecord.hpp"

#include <cstdint>
#include <optional>
#include <string_view>

// The category fields of the collector's events, checked against its rules. A builder gives
// none, with a warning, for an event the collector would refuse: a refused batch loses every
// event in it, so one bad id must never travel with good ones.
namespace CollectorEvents {

engine::Json User();
engine::Json SessionEnd(long lengthSeconds);
std::optional<engine::Json> Design(std::string_view eventId, std::optional<double> value);
// attempt: how many times this progression was started, counted up to its completion.
std::optional<engine::Json> Progression(GAProgressionStatus status, std::string_view progression, int attempt);
std::optional<engine::Json> Resource(GAResourceFlowType flow, std::string_view currency, float amount, std::string_view itemType,
                                     std::string_view itemId);
// severity: "debug", "info", "warning", "error" or "critical".
engine::Json Error(std::string_view severity, std::string_view message);

// The collector's answer to init: whether it takes this game's events, and its clock.
// None when the answer is not a JSON object; a field of the wrong type keeps its default.
struct InitAnswer {
    bool enabled = true;
    std::optional<std::int64_t> serverTs;
};
std::optional<InitAnswer> ReadInitAnswer(std::string_view text);

// One to `maxParts` colon-separated parts, each 1-64 of letters, digits, spaces and - _ . ( ) ! ?
bool IsValidEventId(std::string_view eventId, int maxParts);

} // namespace CollectorEvents
