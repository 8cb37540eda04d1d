// A backend or collector reply body, as the game reads it: {"state", "value"} or refused,
// the collector's init answer, a transfer code in a value; never a crash, and a state is
// the number the reply gave or no state at all.

#include "tests/fuzz/FuzzInput.hpp"

#include "game/analytics/CollectorEvents.hpp"
#include "game/backend/BackendResponse.hpp"
#include "game/backend/TransferCode.hpp"

#include "engine/json/JsonRecord.hpp"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const auto logged = ZelvoTool::Server::LoggedBody(body);
    fuzz::Require(logged.size() <= 2100, "a long body reached the log whole");
    if (const auto reply = ZelvoTool::Server::ReadResponse(body)) {
        const auto json = engine::ParseJson(body);
        fuzz::Require(json && (*json)["state"].get<std::int64_t>() == reply->state, "a state was read as another number");
        const std::string code = TransferCode::Normalise(reply->value);
        if (TransferCode::IsValid(code)) fuzz::Require(code.size() == TransferCode::kLength, "a code of the wrong length passed");
    }
    if (const auto answer = CollectorEvents::ReadInitAnswer(body); answer && answer->serverTs)
        fuzz::Require(*answer->serverTs > -(1LL << 40) && *answer->serverTs < (1LL << 40), "a clock beyond reason was taken");
    return 0;
}
