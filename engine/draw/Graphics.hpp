#pragma once

namespace engine {

class FontLibrary;
class Renderer;
class SpriteLibrary;
class TextRenderer;

// The drawing services of this run. Any may be null (logic-only tests, headless
// runs without art): drawers then draw nothing, or nothing that needs the service.
struct Graphics {
    Renderer* renderer = nullptr;
    SpriteLibrary* sprites = nullptr;
    FontLibrary* fonts = nullptr;
    TextRenderer* text = nullptr;

    static const Graphics& Current();
    static void SetCurrent(const Graphics& graphics);
};

} // namespace engine
