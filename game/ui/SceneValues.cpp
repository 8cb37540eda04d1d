/*
 * Holds one JSON object and answers typed lookups by pointer, giving the fallback or an empty list
 * when a value is absent or of another type. Load reads the file and passes its text to Parse,
 * which fills a Data; the getters go through Data::At and check the type before they convert. List
 * wraps array elements in further SceneValues, so nested objects are read the same way.
 */
#include "game/ui/SceneValues.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Assets.hpp"

#include <nlohmann/json.hpp>

#include <sstream>

struct SceneValues::Data {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    std::string source;

    const nlohmann::ordered_json* At(std::string_view pointer) const
    {
        // Building the json_pointer throws when the pointer is malformed; the catch turns that
        // into the same warning and null as a pointer that finds nothing.
        try {
            const nlohmann::ordered_json::json_pointer at{std::string(pointer)};
            if (json.contains(at)) return &json.at(at);
        } catch (const nlohmann::json::exception&) {
        }
        engine::Log::Warning("[SceneValues] " + source + ": no value at " + std::string(pointer));
        return nullptr;
    }
};

SceneValues::SceneValues() : _data(std::make_unique<Data>()) {}
SceneValues::SceneValues(std::unique_ptr<Data> data) : _data(std::move(data)) {}
// Defaulted here, where Data is complete: the unique_ptr cannot destroy the type the header only
// declares.
SceneValues::~SceneValues() = default;
SceneValues::SceneValues(SceneValues&&) noexcept = default;
SceneValues& SceneValues::operator=(SceneValues&&) noexcept = default;

SceneValues SceneValues::Load(const engine::Path& file)
{
    const auto text = engine::Assets::Read(file);
    if (!text) {
        engine::Log::Error("[SceneValues] cannot read " + file.string());
        auto data = std::make_unique<Data>();
        // Kept even though there is no content, so the later warnings from At still name the file.
        data->source = file.string();
        return SceneValues(std::move(data));
    }
    return Parse(*text, file.string());
}

SceneValues SceneValues::Parse(std::string_view text, std::string source)
{
    auto data = std::make_unique<Data>();
    data->source = std::move(source);
    // With exceptions off, bad syntax yields a discarded value. is_object rejects it along with
    // arrays and bare scalars, and json stays the empty object.
    auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
    if (parsed.is_object())
        data->json = std::move(parsed);
    else
        engine::Log::Error("[SceneValues] " + data->source + " is not a JSON object");
    return SceneValues(std::move(data));
}

float SceneValues::Number(std::string_view pointer, float fallback) const
{
    const auto* v = _data->At(pointer);
    return v && v->is_number() ? v->get<float>() : fallback;
}

engine::Vec2 SceneValues::Vector(std::string_view pointer, engine::Vec2 fallback) const
{
    const auto* v = _data->At(pointer);
    // The size is tested before the elements are indexed: [300, 130] gives {300, 130}, while [300]
    // gives the fallback.
    if (!v || !v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) return fallback;
    return {(*v)[0].get<float>(), (*v)[1].get<float>()};
}

engine::Color SceneValues::Colour(std::string_view pointer, engine::Color fallback) const
{
    const auto* v = _data->At(pointer);
    if (!v || !v->is_string()) return fallback;
    return engine::Color::FromHex(v->get<std::string>()).value_or(fallback);
}

std::string SceneValues::Text(std::string_view pointer, std::string fallback) const
{
    const auto* v = _data->At(pointer);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

bool SceneValues::Flag(std::string_view pointer, bool fallback) const
{
    const auto* v = _data->At(pointer);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

std::vector<std::string> SceneValues::Texts(std::string_view pointer) const
{
    std::vector<std::string> out;
    const auto* v = _data->At(pointer);
    if (!v || !v->is_array()) return out;
    for (const auto& item : *v)
        if (item.is_string()) out.push_back(item.get<std::string>());
    return out;
}

std::vector<SceneValues> SceneValues::List(std::string_view pointer) const
{
    std::vector<SceneValues> out;
    const auto* v = _data->At(pointer);
    if (!v || !v->is_array()) return out;
    for (const auto& item : *v) {
        auto data = std::make_unique<Data>();
        data->source = _data->source + std::string(pointer);
        // The object is copied, so an element does not depend on its parent's lifetime. A
        // non-object element still gets an empty SceneValues, which keeps the indices equal to the
        // array's.
        if (item.is_object()) data->json = item;
        out.push_back(SceneValues(std::move(data)));
    }
    return out;
}
