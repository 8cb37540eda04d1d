/*
 * Turns authored JSON into typed values and gathers faults instead of stopping at the first. A
 * loader parses the text, then asks for each field with a fallback. An absent field gives the
 * fallback quietly; a wrongly typed one gives it too, but also appends a fault to the list owned
 * by the caller. A loader can therefore run to the end, and must look at that list, not at the
 * values, to learn whether the content was good.
 */
#include "game/common/ContentReader.hpp"
#include "engine/platform/Assets.hpp"

namespace {

const engine::Json& EmptyList()
{
    // Static because List returns a reference: a local array would be gone before the caller could
    // walk it.
    static const engine::Json empty = engine::Json::array();
    return empty;
}

} // namespace

std::optional<engine::Json> ContentReader::ReadFile(const engine::Path& path)
{
    const auto text = engine::Assets::Read(path);
    if (!text) {
        Fault("", "", "cannot be read");
        return std::nullopt;
    }
    return ParseText(*text);
}

std::optional<engine::Json> ContentReader::ParseText(std::string_view text)
{
    auto json = engine::ParseJson(text);
    if (!json) Fault("", "", "is not valid JSON");
    return json;
}

void ContentReader::Fault(const std::string& where, const std::string& field, const std::string& message)
{
    _faults.push_back({_file, where, field, message});
}

float ContentReader::Number(const engine::Json& item, const std::string& where, const char* field, float fallback)
{
    const auto found = item.find(field);
    if (found == item.end()) return fallback;
    if (!found->is_number()) {
        Fault(where, field, "must be a number");
        return fallback;
    }
    return found->get<float>();
}

int ContentReader::Integer(const engine::Json& item, const std::string& where, const char* field, int fallback)
{
    const auto found = item.find(field);
    if (found == item.end()) return fallback;
    // 3.0 is refused here, since the parser holds it as floating point; Number takes both 3 and
    // 3.0.
    if (!found->is_number_integer()) {
        Fault(where, field, "must be a whole number");
        return fallback;
    }
    return found->get<int>();
}

bool ContentReader::Flag(const engine::Json& item, const std::string& where, const char* field, bool fallback)
{
    const auto found = item.find(field);
    if (found == item.end()) return fallback;
    if (!found->is_boolean()) {
        Fault(where, field, "must be true or false");
        return fallback;
    }
    return found->get<bool>();
}

std::string ContentReader::Text(const engine::Json& item, const std::string& where, const char* field, std::string fallback)
{
    const auto found = item.find(field);
    if (found == item.end()) return fallback;
    if (!found->is_string()) {
        Fault(where, field, "must be a text");
        return fallback;
    }
    return found->get<std::string>();
}

engine::Vec2 ContentReader::Vector(const engine::Json& item, const std::string& where, const char* field, engine::Vec2 fallback)
{
    const auto found = item.find(field);
    if (found == item.end()) return fallback;
    // The size is tested before the elements, so [1] or [1, 2, 3] is a fault and is never indexed.
    if (!found->is_array() || found->size() != 2 || !(*found)[0].is_number() || !(*found)[1].is_number()) {
        Fault(where, field, "must be [x, y]");
        return fallback;
    }
    return {(*found)[0].get<float>(), (*found)[1].get<float>()};
}

const engine::Json& ContentReader::List(const engine::Json& item, const std::string& where, const char* field)
{
    const auto found = item.find(field);
    if (found == item.end()) return EmptyList();
    if (!found->is_array()) {
        Fault(where, field, "must be a list");
        return EmptyList();
    }
    // Refers into item, so the caller must keep that JSON alive while it uses the list.
    return *found;
}
