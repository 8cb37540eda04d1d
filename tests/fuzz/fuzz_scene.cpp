// A scene's values file: every value read by pointer, as the scene builders read them, gives
// the value or the fallback, never a crash.

#include "tests/fuzz/FuzzInput.hpp"

#include "game/ui/SceneValues.hpp"

#include "engine/json/JsonRecord.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

// A JSON pointer to key under parent, escaped as pointers are.
std::string Pointer(const std::string& parent, const std::string& key)
{
    std::string out = parent + "/";
    for (const char c : key) out += c == '~' ? std::string("~0") : c == '/' ? std::string("~1") : std::string(1, c);
    return out;
}

void ReadAll(const SceneValues& values, const engine::Json& json, const std::string& at, int depth)
{
    values.Number(at, 1);
    values.Vector(at, {1, 2});
    values.Colour(at, {1, 2, 3, 4});
    values.Text(at, "fallback");
    values.Flag(at, true);
    values.Texts(at);
    for (const SceneValues& item : values.List(at)) item.Number("/x", 0);
    if (depth == 0 || !json.is_object()) return;
    for (const auto& [key, value] : json.items()) ReadAll(values, value, Pointer(at, key), depth - 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const SceneValues values = SceneValues::Parse(text, "fuzz.json");
    const auto json = engine::ParseJson(text);
    ReadAll(values, json.value_or(engine::Json()), "", 3);
    // Pointers the parser must take apart: malformed ones included.
    for (const char* pointer : {"/", "//", "/~", "/~2", "/a/0", "/a/-", "/a/01", "/0/1/2"}) ReadAll(values, {}, pointer, 0);
    return 0;
}
