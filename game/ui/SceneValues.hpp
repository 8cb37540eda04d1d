#pragma once

#include "engine/core/Math.hpp"
#include "engine/platform/Files.hpp"
#include "engine/render/Color.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The authored values of a scene (content/scenes/<name>.json): positions, sizes, colours
// and texts, read by JSON pointer ("/startButton/size"). A missing or malformed value is
// logged once and gives the fallback, so a broken file still builds a scene.
class SceneValues {
public:
    SceneValues();
    ~SceneValues();
    SceneValues(SceneValues&&) noexcept;
    SceneValues& operator=(SceneValues&&) noexcept;

    static SceneValues Load(const engine::Path& file);
    static SceneValues Parse(std::string_view text, std::string source);

    float Number(std::string_view pointer, float fallback) const;
    engine::Vec2 Vector(std::string_view pointer, engine::Vec2 fallback) const;
    engine::Color Colour(std::string_view pointer, engine::Color fallback) const;
    std::string Text(std::string_view pointer, std::string fallback = {}) const;
    bool Flag(std::string_view pointer, bool fallback) const;
    // The texts of an array; other elements are skipped.
    std::vector<std::string> Texts(std::string_view pointer) const;
    // Elements of an array of objects, each a SceneValues of its own.
    std::vector<SceneValues> List(std::string_view pointer) const;

private:
    struct Data;
    explicit SceneValues(std::unique_ptr<Data> data);
    std::unique_ptr<Data> _data;
};
