#pragma once

// Reads authored JSON content field by field and records every fault with its place.
// Includes json.hpp: only for the loaders' sources.

#include "game/common/ContentFault.hpp"
#include "game/common/SpecialData.hpp"

#include "engine/core/Math.hpp"
#include "engine/json/JsonRecord.hpp"
#include "engine/platform/Files.hpp"

#include <optional>
#include <string>

class ContentReader {
public:
    ContentReader(std::string file, ContentFaults& faults) : _file(std::move(file)), _faults(faults) {}

    // The parsed file, or nullopt with a fault when it cannot be read.
    std::optional<engine::Json> ReadFile(const engine::Path& path);
    std::optional<engine::Json> ParseText(std::string_view text);

    void Fault(const std::string& where, const std::string& field, const std::string& message);

    // Each reads an optional field: a missing one keeps fallback; a wrong one is a fault.
    float Number(const engine::Json& item, const std::string& where, const char* field, float fallback);
    int Integer(const engine::Json& item, const std::string& where, const char* field, int fallback);
    bool Flag(const engine::Json& item, const std::string& where, const char* field, bool fallback);
    std::string Text(const engine::Json& item, const std::string& where, const char* field, std::string fallback = {});
    engine::Vec2 Vector(const engine::Json& item, const std::string& where, const char* field, engine::Vec2 fallback = {});
    // An array field; a missing one is empty, anything else a fault.
    const engine::Json& List(const engine::Json& item, const std::string& where, const char* field);

    // An enumerator by its name; a missing field keeps fallback, an unknown name is a fault.
    template <typename E>
    E Name(const engine::Json& item, const std::string& where, const char* field, E fallback)
    {
        const std::string text = Text(item, where, field);
        if (text.empty()) return fallback;
        if (auto value = FromName<E>(text)) return *value;
        Fault(where, field, "unknown name \"" + text + "\"");
        return fallback;
    }

    template <typename E>
    static std::optional<E> FromName(std::string_view text)
    {
        return SpecialData::FromName<E>(text);
    }

    const std::string& File() const { return _file; }

private:
    std::string _file;
    ContentFaults& _faults;
};
