/*
 * Turns a backend reply body into a Response, checking each field's type before reading it: a bad
 * state rejects the whole reply, other bad fields keep their defaults.
 */
#include "game/backend/BackendResponse.hpp"

#include "engine/core/Log.hpp"

#include "engine/json/JsonRecord.hpp"

namespace ZelvoTool::Server {

std::optional<Response> ReadResponse(std::string_view body)
{
    const auto json = engine::ParseJson(body);
    // Lookup by key needs an object, so an array or a bare number ends here.
    if (!json || !json->is_object()) return std::nullopt;
    const auto state = json->find("state");
    // A state beyond an int is no state: read as one, 4294967297 would pass for success.
    if (state == json->end() || !state->is_number_integer() || !engine::FitsJson<int>(*state)) return std::nullopt;
    Response response;
    response.state = state->get<int>();
    if (const auto value = json->find("value"); value != json->end() && value->is_string())
        response.value = value->get<std::string>();
    // The pairs hold pointers, so the loop fills response itself; an absent or non-integer number
    // leaves its optional empty, distinct from 0.
    for (auto [name, field] : {std::pair{"revision", &response.revision}, std::pair{"expires", &response.expires}}) {
        if (const auto number = json->find(name); number != json->end() && number->is_number_integer())
            *field = number->get<long long>();
    }
    return response;
}

std::string LoggedBody(std::string_view body)
{
    return engine::Log::Shortened(body);
}

} // namespace ZelvoTool::Server
