#include "game/backend/BackendResponse.hpp"

#include "engine/json/JsonRecord.hpp"

namespace ZelvoTool::Server {

std::optional<Response> ReadResponse(std::string_view body)
{
    const auto json = engine::ParseJson(body);
    if (!json || !json->is_object()) return std::nullopt;
    const auto state = json->find("state");
    // A state beyond an int is no state: read as one, 4294967297 would pass for success.
    if (state == json->end() || !state->is_number_integer() || !engine::FitsJson<int>(*state)) return std::nullopt;
    Response response;
    response.state = state->get<int>();
    if (const auto value = json->find("value"); value != json->end() && value->is_string())
        response.value = value->get<std::string>();
    return response;
}

std::string LoggedBody(std::string_view body)
{
    constexpr std::size_t kLogged = 2000;
    if (body.size() <= kLogged) return std::string(body);
    // Cut before a letter, never inside one.
    std::size_t end = kLogged;
    while (end > 0 && (static_cast<unsigned char>(body[end]) & 0xC0) == 0x80) --end;
    return std::string(body.substr(0, end)) + "... (" + std::to_string(body.size()) + " bytes)";
}

} // namespace ZelvoTool::Server
