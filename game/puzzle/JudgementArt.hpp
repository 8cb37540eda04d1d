#pragma once

namespace engine {
class Renderer;
class SpriteLibrary;
} // namespace engine

// Sprites of the word judgement's pieces, generated once per run: the extra-word jar (a
// porcelain sugar bowl), its full alert, and a sugar cube for the jar panel. A
// PNG of the same name in the content folder may replace any of them.
class JudgementArt {
public:
    static constexpr const char* kJar = "puzzle_extra_jar";
    static constexpr const char* kJarAlert = "puzzle_extra_jar_alert";
    static constexpr const char* kSugar = "puzzle_sugar_cube";

    // Adds what the library lacks; nothing without a renderer.
    static void Generate(engine::Renderer* renderer, engine::SpriteLibrary* sprites);
};
