#pragma once

#include "engine/platform/Files.hpp"
#include "engine/render/Color.hpp"

#include <SDL_rect.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class Texture;

// How one texture is drawn. Positions and sizes are screen pixels (y down).
struct TextureDraw {
    std::optional<SDL_Rect> src;     // part of the texture; whole texture when empty
    SDL_FPoint position{0.0f, 0.0f}; // where the pivot lands
    SDL_FPoint size{0.0f, 0.0f};     // drawn size; {0,0} = the source size
    SDL_FPoint pivot{0.5f, 0.5f};    // 0..1 from the top-left of the drawn rect
    float angleDegrees = 0.0f;       // clockwise on screen, about the pivot
    bool flipX = false;              // a half turn about y: mirrored about the pivot
    bool flipY = false;
    Color tint = Color::White(); // multiplies colour and alpha
};

// The window (or an offscreen surface) and everything drawn into it. All
// primitives blend with alpha.
class Renderer {
public:
    // A resizable window; nullptr (and a log line) when it cannot be made.
    static std::unique_ptr<Renderer> CreateWindowed(const std::string& title, int width, int height);
    // A software renderer drawing into memory: no display needed, same pixels every run.
    static std::unique_ptr<Renderer> CreateOffscreen(int width, int height);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Current output size in pixels (follows window resizes).
    int Width() const;
    int Height() const;
    SDL_Renderer* Sdl() const { return _renderer; }
    SDL_Window* Window() const { return _window; }

    void Clear(Color color);
    void Present();
    // Writes what has been drawn so far as a PNG; false (and a log line) on failure.
    bool SavePng(const Path& file) const;
    // RGBA32 copy of the current pixels (tests sample it).
    std::vector<uint8_t> ReadPixels() const;
    // RGBA32 copy of a part of a texture, as it was made; empty on failure.
    std::vector<uint8_t> ReadTexture(const Texture& texture, const SDL_Rect& part);

    void DrawTexture(const Texture& texture, const TextureDraw& draw);
    void FillRect(const SDL_FRect& rect, Color color);
    void FillRoundedRect(const SDL_FRect& rect, float radius, Color color);
    // Colour runs from top to bottom of the rect.
    void FillRoundedRectGradient(const SDL_FRect& rect, float radius, Color top, Color bottom);
    void FillCircle(SDL_FPoint center, float radius, Color color);
    // Thick line with round joins and caps.
    void DrawPolyline(std::span<const SDL_FPoint> points, float width, Color color);
    // Points in order around a convex outline.
    void FillConvexPolygon(std::span<const SDL_FPoint> points, Color color);

    // Drawing is limited to the intersection of all pushed rects.
    void PushClip(const SDL_Rect& rect);
    void PopClip();

    // Between these two, drawing calls draw nothing: they only add what they would draw
    // to a signature, so a frame can be compared with the last one before it is drawn.
    void BeginSignature();
    std::uint64_t EndSignature();

private:
    Renderer(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* target);
    // Fills a convex outline with one colour per point; edges get a one-pixel
    // fade so shapes look anti-aliased.
    void FillConvex(std::span<const SDL_FPoint> points, std::span<const Color> colors);
    void ApplyClip();
    bool EnsureLineTarget(int width, int height);
    // The texture's part at width x height pixels, made the second time running that size
    // is asked for (software renderers only); null when it is drawn as it is.
    void CropToView(SDL_Rect& src, SDL_FRect& dst) const;
    SDL_Texture* ScaledCopy(const Texture& texture, const SDL_Rect& src, int width, int height, Color tint);
    bool KeepsScaledCopies();
    // The pixels a software renderer is drawing into now, when they are the screen's.
    SDL_Surface* SoftwareScreen();
    // Adds the bytes of a value to the signature; true while signing (then nothing is drawn).
    template <typename... T>
    bool Signed(const T&... values);

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _target = nullptr; // offscreen only
    void* _targetPixels = nullptr;  // what _target draws into
    std::vector<SDL_Rect> _clips;
    // Lines are drawn opaque here first, then laid down once with their alpha, so
    // overlapping segments and joins never show as darker beads.
    SDL_Texture* _lineTarget = nullptr;
    int _lineTargetWidth = 0, _lineTargetHeight = 0;
    bool _signing = false;
    std::uint64_t _signature = 0;
    bool _scaledCopiesChecked = false;
    bool _keepsScaledCopies = false;
};

} // namespace engine
