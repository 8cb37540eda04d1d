/*
 * Sets up a world that can be drawn without a window and read back pixel by pixel. The constructor
 * installs process-wide screen, input and graphics state that points at this fixture's members,
 * and the destructor undoes it. A test adds sprites and objects, steps with Frame, then calls
 * Render before it looks at Pixel.
 */
#include "tests/support/DrawFixture.hpp"

#include "engine/input/Input.hpp"
#include "engine/render/Texture.hpp"

#include <vector>

using namespace engine;

DrawFixture::DrawFixture(int w, int h) : width(w), height(h), renderer(Renderer::CreateOffscreen(w, h))
{
    Camera::SetScreenSize(w, h);
    Input::Reset();
    text = std::make_unique<TextRenderer>(*renderer, fonts);
    world = std::make_unique<World>();
    camera = &world->CreateObject("Main Camera").AddComponent<Camera>();
    Graphics::SetCurrent({renderer.get(), &sprites, &fonts, text.get()});
}

DrawFixture::~DrawFixture()
{
    // The world goes first, while the drawing services its objects may use are still installed.
    world.reset();
    Graphics::SetCurrent({});
    Camera::SetScreenSize(1080, 1920);
    Input::Reset();
}

void DrawFixture::Render()
{
    renderer->Clear(kBackground);
    drawList.Draw(*world);
    pixels = renderer->ReadPixels();
}

Color DrawFixture::Pixel(int x, int y) const
{
    // Four bytes a pixel, row by row: at width 100, pixel (3, 2) starts at (2 * 100 + 3) * 4 =
    // 812. Before the first Render the buffer is empty and at() throws.
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {pixels.at(i), pixels.at(i + 1), pixels.at(i + 2), pixels.at(i + 3)};
}

void DrawFixture::AddSprite(const std::string& name, int w, int h, Color left, Color right, float pixelsPerUnit)
{
    std::vector<uint8_t> rgba;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Integer halving gives an odd middle column to the right: width 5 has two left
            // columns and three right ones.
            const Color c = x < w / 2 ? left : right;
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    sprites.Add(name, std::make_shared<Texture>(Texture::FromPixels(*renderer, rgba.data(), w, h)), pixelsPerUnit);
}

void DrawFixture::Frame()
{
    Input::BeginFrame();
    world->Step(Clock::kTicksPerSecond / 60);
}
