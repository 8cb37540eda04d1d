#pragma once

#include "engine/camera/Camera.hpp"
#include "engine/draw/Graphics.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/scene/World.hpp"
#include "engine/text/FontLibrary.hpp"
#include "engine/text/TextRenderer.hpp"
#include "engine/ui/DrawList.hpp"

#include <gtest/gtest.h>

#include <memory>

// A world drawn into an offscreen renderer of the screen's size, with a main
// camera at the origin (orthographic size 5) and the drawing services installed.
// The renderer outlives the world and the sprites, as textures require.
class DrawFixture : public ::testing::Test {
protected:
    explicit DrawFixture(int width = 100, int height = 100);
    ~DrawFixture() override;

    // Clears to the background, draws one frame and reads the pixels back.
    void Render();
    engine::Color Pixel(int x, int y) const;
    // A width x height sprite, left half `left`, right half `right`.
    void AddSprite(const std::string& name, int width, int height, engine::Color left, engine::Color right,
                   float pixelsPerUnit = 10.0f);
    // Steps one frame of 1/60 s after sampling the queued input.
    void Frame();

    static constexpr engine::Color kBackground{0, 0, 0, 255};

    int width;
    int height;
    std::unique_ptr<engine::Renderer> renderer;
    engine::SpriteLibrary sprites;
    engine::FontLibrary fonts;
    std::unique_ptr<engine::TextRenderer> text;
    std::unique_ptr<engine::World> world;
    engine::Camera* camera = nullptr;
    engine::DrawList drawList;
    std::vector<uint8_t> pixels;
};
