/*
 * Builds the JSON objects for the collector's events and reads its answer to init. Each builder
 * checks its input first, then starts from Category and adds its own fields. A bad id or a number
 * that is not finite ends in Refused, which logs the id and returns nothing, so callers must test
 * the result before using it. User, SessionEnd and Error cannot refuse; the last two adjust their
 * input instead.
 */
#include "game/analytics/CollectorEvents.hpp"

#include "engine/core/Log.hpp"

#include <cctype>
#include <cmath>
#include <string>

namespace CollectorEvents {
namespace {

constexpr std::size_t MaxPartLength = 64;
constexpr std::size_t MaxErrorMessage = 8192;

bool IsIdCharacter(char c)
{
    // std::isalnum is undefined for negative values, which a plain char can hold for bytes outside
    // ASCII.
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == ' ' || c == '-' || c == '_' || c == '.' || c == '(' || c == ')' || c == '!' || c == '?';
}

bool IsValidPart(std::string_view part)
{
    if (part.empty() || part.size() > MaxPartLength) return false;
    for (char c : part)
        if (!IsIdCharacter(c)) return false;
    return true;
}

std::optional<engine::Json> Refused(std::string_view category, std::string_view eventId)
{
    engine::Log::Warning("GameAnalytics: " + std::string(category) +
                         " event dropped, its id does not fit: " + std::string(eventId));
    return std::nullopt;
}

engine::Json Category(std::string_view category)
{
    engine::Json event = engine::Json::object();
    event["category"] = category;
    return event;
}

} // namespace

// Takes one part off the front per turn. "a:b" with maxParts 2 checks "a", then "b", finds no
// further colon and passes; with maxParts 1 the second turn fails. An empty id, a doubled colon or
// a trailing one leaves an empty part, which is refused.
bool IsValidEventId(std::string_view eventId, int maxParts)
{
    int parts = 0;
    while (true) {
        const auto colon = eventId.find(':');
        if (++parts > maxParts || !IsValidPart(eventId.substr(0, colon))) return false;
        if (colon == std::string_view::npos) return true;
        eventId.remove_prefix(colon + 1);
    }
}

engine::Json User()
{
    return Category("user");
}

engine::Json SessionEnd(long lengthSeconds)
{
    engine::Json event = Category("session_end");
    event["length"] = lengthSeconds < 0 ? 0 : lengthSeconds;
    return event;
}

std::optional<engine::Json> Design(std::string_view eventId, std::optional<double> value)
{
    if (!IsValidEventId(eventId, 5)) return Refused("design", eventId);
    // JSON has no way to write infinity or NaN.
    if (value && !std::isfinite(*value)) return Refused("design", eventId);
    engine::Json event = Category("design");
    event["event_id"] = eventId;
    if (value) event["value"] = *value;
    return event;
}

std::optional<engine::Json> Progression(GAProgressionStatus status, std::string_view progression, int attempt)
{
    const std::string eventId =
        std::string(status == GAProgressionStatus::Start ? "Start" : "Complete") + ":" + std::string(progression);
    // The limit of three applies to the progression alone; the status word in front is not
    // counted. "World:Level" is sent as "Start:World:Level".
    if (!IsValidEventId(progression, 3)) return Refused("progression", eventId);
    engine::Json event = Category("progression");
    event["event_id"] = eventId;
    // Only completions carry an attempt number, and it is at least 1 even if no start was counted.
    if (status == GAProgressionStatus::Complete) event["attempt_num"] = attempt < 1 ? 1 : attempt;
    return event;
}

std::optional<engine::Json> Resource(GAResourceFlowType flow, std::string_view currency, float amount, std::string_view itemType,
                                     std::string_view itemId)
{
    const std::string eventId = std::string(flow == GAResourceFlowType::Source ? "Source" : "Sink") + ":" +
                                std::string(currency) + ":" + std::string(itemType) + ":" + std::string(itemId);
    // The flow word and three pieces make exactly four parts, so a colon inside a piece makes a
    // fifth and the event is refused.
    if (!IsValidEventId(eventId, 4) || !IsValidPart(currency) || !IsValidPart(itemType) || !IsValidPart(itemId) ||
        !std::isfinite(amount))
        return Refused("resource", eventId);
    engine::Json event = Category("resource");
    event["event_id"] = eventId;
    // The collector counts spending as a negative flow.
    event["amount"] = flow == GAResourceFlowType::Sink ? -std::fabs(amount) : amount;
    return event;
}

engine::Json Error(std::string_view severity, std::string_view message)
{
    engine::Json event = Category("error");
    event["severity"] = severity;
    if (message.size() > MaxErrorMessage) {
        // message[end] is the first byte left out. If it is a continuation byte the cut moves back
        // to the letter's lead byte: a three-byte letter at 8190 to 8192 ends the text at 8190,
        // dropping it whole.
        std::size_t end = MaxErrorMessage;
        // Never cut a UTF-8 letter in two.
        while (end > 0 && (static_cast<unsigned char>(message[end]) & 0xC0) == 0x80) --end;
        message = message.substr(0, end);
    }
    event["message"] = message;
    return event;
}

std::optional<InitAnswer> ReadInitAnswer(std::string_view text)
{
    const auto answer = engine::ParseJson(text);
    if (!answer || !answer->is_object()) return std::nullopt;
    InitAnswer read;
    if (const auto enabled = answer->find("enabled"); enabled != answer->end() && enabled->is_boolean())
        read.enabled = enabled->get<bool>();
    // A clock further off than a century is not a clock: the offset would overflow.
    constexpr std::int64_t kCentury = 100LL * 366 * 24 * 3600;
    if (const auto server = answer->find("server_ts");
        server != answer->end() && server->is_number_integer() && engine::FitsJson<std::int64_t>(*server)) {
        // Reached only once the number is known to fit 64 bits. It is kept between -6324480000 and
        // 9486720000, both excluded; otherwise serverTs stays empty while enabled keeps what was
        // read.
        const auto ts = server->get<std::int64_t>();
        if (ts > -kCentury * 2 && ts < kCentury * 3) read.serverTs = ts;
    }
    return read;
}

} // namespace CollectorEvents
