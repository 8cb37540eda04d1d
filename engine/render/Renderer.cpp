#include "engine/render/Renderer.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/ColorBlend.hpp"
#include "engine/render/Surface.hpp"
#include "engine/render/Texture.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <type_traits>

namespace engine {

namespace {

SDL_Color ToSdl(Color c)
{
    return {c.r, c.g, c.b, c.a};
}

SDL_FPoint Add(SDL_FPoint a, SDL_FPoint b, float scale = 1.0f)
{
    return {a.x + b.x * scale, a.y + b.y * scale};
}

// Enough segments that each is about three pixels long.
int ArcSegments(float radius, float turns)
{
    return std::clamp(static_cast<int>(std::ceil(2.0f * std::numbers::pi_v<float> * radius * turns / 3.0f)), 3, 128);
}

std::vector<SDL_FPoint> RoundedRectOutline(const SDL_FRect& rect, float radius)
{
    radius = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) * 0.5f);
    std::vector<SDL_FPoint> points;
    const SDL_FPoint centers[4] = {{rect.x + rect.w - radius, rect.y + radius},
                                   {rect.x + rect.w - radius, rect.y + rect.h - radius},
                                   {rect.x + radius, rect.y + rect.h - radius},
                                   {rect.x + radius, rect.y + radius}};
    const int segments = radius < 0.5f ? 1 : ArcSegments(radius, 0.25f);
    for (int corner = 0; corner < 4; ++corner) {
        const float start = -std::numbers::pi_v<float> * 0.5f + corner * std::numbers::pi_v<float> * 0.5f;
        for (int i = 0; i <= segments; ++i) {
            const float angle = start + std::numbers::pi_v<float> * 0.5f * i / segments;
            points.push_back({centers[corner].x + std::cos(angle) * radius, centers[corner].y + std::sin(angle) * radius});
        }
    }
    return points;
}

std::vector<SDL_FPoint> CircleOutline(SDL_FPoint center, float radius)
{
    const int segments = std::max(ArcSegments(radius, 1.0f), 12);
    std::vector<SDL_FPoint> points;
    for (int i = 0; i < segments; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * i / segments;
        points.push_back({center.x + std::cos(angle) * radius, center.y + std::sin(angle) * radius});
    }
    return points;
}

} // namespace

template <typename... T>
bool Renderer::Signed(const T&... values)
{
    if (!_signing) return false;
    // FNV-1a over each value's bytes; the values are plain numbers and structs of them
    // without padding, so equal calls sign alike.
    const auto add = [this](const auto& value) {
        static_assert(std::has_unique_object_representations_v<std::remove_cvref_t<decltype(value)>> ||
                      std::is_floating_point_v<std::remove_cvref_t<decltype(value)>>);
        unsigned char bytes[sizeof(value)];
        std::memcpy(bytes, &value, sizeof(value));
        for (const unsigned char b : bytes) _signature = (_signature ^ b) * 1099511628211ull;
    };
    (add(values), ...);
    return true;
}

void Renderer::BeginSignature()
{
    _signing = true;
    _signature = 14695981039346656037ull;
    Signed(Width(), Height());
}

std::uint64_t Renderer::EndSignature()
{
    _signing = false;
    return _signature;
}

std::unique_ptr<Renderer> Renderer::CreateWindowed(const std::string& title, int width, int height)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Video could not start: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_RESIZABLE);
    if (!window) {
        Log::Error(std::string("Window could not be created: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        Log::Error(std::string("Renderer could not be created: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(window, renderer, nullptr));
}

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height)
{
    // Zeroed pages from calloc cost no memory until drawn on, and a headless run that
    // takes no screenshot never draws.
    width = std::max(width, 1);
    height = std::max(height, 1);
    void* pixels = std::calloc(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 4);
    SurfacePtr target(pixels ? SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32)
                             : nullptr);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target.get()) : nullptr;
    if (!renderer) {
        Log::Error(std::string("Offscreen renderer could not be created: ") + SDL_GetError());
        std::free(pixels);
        return nullptr;
    }
    auto made = std::unique_ptr<Renderer>(new Renderer(nullptr, renderer, target.release()));
    made->_targetPixels = pixels;
    return made;
}

Renderer::Renderer(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* target)
    : _window(window), _renderer(renderer), _target(target)
{
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer()
{
    if (_lineTarget) SDL_DestroyTexture(_lineTarget);
    SDL_DestroyRenderer(_renderer);
    if (_target) SDL_FreeSurface(_target);
    std::free(_targetPixels);
    if (_window) {
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

int Renderer::Width() const
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return w;
}

int Renderer::Height() const
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return h;
}

void Renderer::Clear(Color color)
{
    if (Signed('C', color.r, color.g, color.b, color.a)) return;
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderClear(_renderer);
}

void Renderer::Present()
{
    SDL_RenderPresent(_renderer);
}

std::vector<uint8_t> Renderer::ReadPixels() const
{
    const int w = Width(), h = Height();
    std::vector<uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0) {
        Log::Error(std::string("Pixels could not be read: ") + SDL_GetError());
        pixels.clear();
    }
    return pixels;
}

std::vector<uint8_t> Renderer::ReadTexture(const Texture& texture, const SDL_Rect& part)
{
    std::vector<uint8_t> pixels;
    if (!texture.Valid() || part.w <= 0 || part.h <= 0) return pixels;
    SDL_Texture* copy = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, part.w, part.h);
    if (!copy) {
        Log::Error(std::string("A texture could not be read: ") + SDL_GetError());
        return pixels;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, copy);
    SDL_SetTextureColorMod(texture.Sdl(), 255, 255, 255);
    SDL_SetTextureAlphaMod(texture.Sdl(), 255);
    SDL_SetTextureBlendMode(texture.Sdl(), SDL_BLENDMODE_NONE);
    pixels.resize(static_cast<std::size_t>(part.w) * part.h * 4);
    if (SDL_RenderCopy(_renderer, texture.Sdl(), &part, nullptr) != 0 ||
        SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), part.w * 4) != 0) {
        Log::Error(std::string("A texture could not be read: ") + SDL_GetError());
        pixels.clear();
    }
    SDL_SetRenderTarget(_renderer, previous);
    ApplyClip();
    SDL_DestroyTexture(copy);
    return pixels;
}

bool Renderer::SavePng(const Path& file) const
{
    std::vector<uint8_t> pixels = ReadPixels();
    if (pixels.empty()) return false;
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), Width(), Height(), 32, Width() * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface || IMG_SavePNG(surface.get(), file.string().c_str()) != 0) {
        Log::Error("Screenshot could not be written: " + file.string() + " (" + IMG_GetError() + ")");
        return false;
    }
    return true;
}

void Renderer::DrawTexture(const Texture& texture, const TextureDraw& draw)
{
    if (!texture.Valid()) return;
    if (_signing) {
        const SDL_Rect part = draw.src.value_or(SDL_Rect{-1, -1, -1, -1});
        Signed(texture.Id(), part.x, part.y, part.w, part.h, draw.position.x, draw.position.y, draw.size.x, draw.size.y,
               draw.pivot.x, draw.pivot.y, draw.angleDegrees, draw.flipX, draw.flipY, draw.tint.r, draw.tint.g, draw.tint.b,
               draw.tint.a);
        return;
    }
    const SDL_Rect whole{0, 0, texture.Width(), texture.Height()};
    SDL_Rect src = draw.src.value_or(whole);
    SDL_FPoint size = draw.size;
    if (size.x == 0.0f && size.y == 0.0f) size = {static_cast<float>(src.w), static_cast<float>(src.h)};
    // SDL mirrors inside the rect, so the pivot moves to the mirrored side.
    const float pivotX = draw.flipX ? 1.0f - draw.pivot.x : draw.pivot.x;
    const float pivotY = draw.flipY ? 1.0f - draw.pivot.y : draw.pivot.y;
    SDL_FRect dst{draw.position.x - pivotX * size.x, draw.position.y - pivotY * size.y, size.x, size.y};
    const SDL_FPoint center{pivotX * size.x, pivotY * size.y};
    const int flip = (draw.flipX ? SDL_FLIP_HORIZONTAL : 0) | (draw.flipY ? SDL_FLIP_VERTICAL : 0);
    if (draw.angleDegrees == 0.0f && flip == SDL_FLIP_NONE) CropToView(src, dst);
    SDL_SetTextureColorMod(texture.Sdl(), draw.tint.r, draw.tint.g, draw.tint.b);
    SDL_SetTextureAlphaMod(texture.Sdl(), draw.tint.a);
    // An opaque picture drawn at full alpha is copied: a backdrop costs a copy, not a blend.
    SDL_SetTextureBlendMode(texture.Sdl(), texture.Opaque() && draw.tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // The software renderer turns every rotated copy into a temporary picture; most copies are upright.
    if (draw.angleDegrees == 0.0f && flip == SDL_FLIP_NONE) {
        // Whole pixels the way the software renderer takes them (truncated), so both ways match.
        const SDL_Rect pixels{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
        if (SDL_Texture* scaled = ScaledCopy(texture, src, pixels.w, pixels.h, draw.tint)) {
            SDL_SetTextureAlphaMod(scaled, draw.tint.a);
            SDL_SetTextureBlendMode(scaled, texture.Opaque() && draw.tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_RenderCopy(_renderer, scaled, nullptr, &pixels);
        } else {
            SDL_RenderCopyF(_renderer, texture.Sdl(), &src, &dst);
        }
    } else
        SDL_RenderCopyExF(_renderer, texture.Sdl(), &src, &dst, draw.angleDegrees, &center, static_cast<SDL_RendererFlip>(flip));
}

namespace {

// One axis of a crop: the source span [from, to) to keep and where it lands, in the
// whole pixels the software renderer takes. The span's ends are picked where a source
// pixel edge falls nearest a screen pixel edge, so the filter samples where it sampled
// the whole picture (within a few hundredths of a pixel).
struct Span {
    int from, to;
    float at, length;
};
std::optional<Span> CropAxis(int source, float at, float length, int view)
{
    const int start = static_cast<int>(at), shown = static_cast<int>(length);
    if (source <= 0 || shown <= 0) return std::nullopt;
    const double perSource = static_cast<double>(shown) / source;
    const auto offEdge = [&](int k) {
        const double p = k * perSource;
        return std::abs(p - std::round(p));
    };
    // Looked for within a few screen pixels: a margin is scaled with the rest when a size animates.
    const int kSearch = std::max(1, static_cast<int>(24.0 / perSource));
    const int low = std::clamp(static_cast<int>(std::floor(-start / perSource)) - 1, 0, source);
    const int high = std::clamp(static_cast<int>(std::ceil((view - start) / perSource)) + 1, low, source);
    int from = low, to = high;
    for (int k = low; k >= std::max(0, low - kSearch) && offEdge(from) > 0.02; --k)
        if (offEdge(k) < offEdge(from)) from = k;
    for (int k = high; k <= std::min(source, high + kSearch) && offEdge(to) > 0.02; ++k)
        if (offEdge(k) < offEdge(to)) to = k;
    if (from == 0 && to == source) return std::nullopt;
    const double first = std::round(from * perSource), last = std::round(to * perSource);
    return Span{from, to, static_cast<float>(start + first), static_cast<float>(last - first)};
}

} // namespace

// A scaled picture reaching past the view is cut to the source pixels that show, one more
// each side for the filter: the software renderer would otherwise scale the whole of it
// into a temporary picture every frame (a zoomed veil or backdrop is many times the screen).
void Renderer::CropToView(SDL_Rect& src, SDL_FRect& dst) const
{
    if (src.w <= 0 || src.h <= 0 || (dst.w == static_cast<float>(src.w) && dst.h == static_cast<float>(src.h))) return;
    SDL_Rect view{};
    SDL_RenderGetViewport(_renderer, &view);
    if (view.w <= 0 || view.h <= 0) return;
    if (dst.x >= 0.0f && dst.y >= 0.0f && dst.x + dst.w <= static_cast<float>(view.w) &&
        dst.y + dst.h <= static_cast<float>(view.h))
        return;
    const std::optional<Span> across = CropAxis(src.w, dst.x, dst.w, view.w);
    const std::optional<Span> down = CropAxis(src.h, dst.y, dst.h, view.h);
    if (!across && !down) return;
    const Span x = across.value_or(Span{0, src.w, std::trunc(dst.x), std::trunc(dst.w)});
    const Span y = down.value_or(Span{0, src.h, std::trunc(dst.y), std::trunc(dst.h)});
    dst = {x.at, y.at, x.length, y.length};
    src = {src.x + x.from, src.y + y.from, x.to - x.from, y.to - y.from};
}

SDL_Texture* Renderer::ScaledCopy(const Texture& texture, const SDL_Rect& src, int width, int height, Color tint)
{
    Texture::Scaled& scaled = texture._scaled;
    // A tinted picture gets a copy at its own size too: the copy carries the colour.
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255;
    if ((width == src.w && height == src.h && !tinted) || width <= 0 || height <= 0 || !KeepsScaledCopies()) return nullptr;
    const bool same = SDL_RectEquals(&scaled.src, &src) && scaled.width == width && scaled.height == height &&
                      scaled.r == tint.r && scaled.g == tint.g && scaled.b == tint.b;
    if (!same) {
        // Only a size asked for twice running is worth a copy: a size or colour that animates is not.
        texture.DropScaled();
        scaled.src = src;
        scaled.width = width;
        scaled.height = height;
        scaled.r = tint.r, scaled.g = tint.g, scaled.b = tint.b;
        return nullptr;
    }
    if (scaled.texture) return scaled.texture;
    Uint32 format = 0;
    SDL_QueryTexture(texture.Sdl(), &format, nullptr, nullptr, nullptr);
    // An opaque picture's copy is made in the screen's own format, so drawing it is a plain
    // copy of rows rather than a conversion of every pixel (a backdrop of three-byte pixels).
    if (texture.Opaque())
        if (const SDL_Surface* screen = SoftwareScreen()) format = screen->format->format;
    scaled.texture = SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!scaled.texture) return nullptr;
    SDL_SetTextureScaleMode(scaled.texture, SDL_ScaleModeLinear);
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, scaled.texture);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderClear(_renderer);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    // The tint's colour is multiplied in once here: a modulated copy each frame costs
    // several times a plain one, and multiplying first is what the software renderer does anyway.
    SDL_SetTextureColorMod(texture.Sdl(), tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture.Sdl(), 255);
    SDL_SetTextureBlendMode(texture.Sdl(), SDL_BLENDMODE_NONE);
    SDL_RenderCopy(_renderer, texture.Sdl(), &src, nullptr);
    SDL_SetRenderTarget(_renderer, previous);
    ApplyClip();
    return scaled.texture;
}

SDL_Surface* Renderer::SoftwareScreen()
{
    if (!KeepsScaledCopies() || SDL_GetRenderTarget(_renderer)) return nullptr;
    return _target ? _target : SDL_GetWindowSurface(_window);
}

// Only a software renderer filters every scaled copy pixel by pixel; a GPU scales for
// nothing, and under a software rasteriser its render targets cost far more memory.
bool Renderer::KeepsScaledCopies()
{
    if (!_scaledCopiesChecked) {
        _scaledCopiesChecked = true;
        SDL_RendererInfo info{};
        _keepsScaledCopies = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0 &&
                             SDL_RenderTargetSupported(_renderer) == SDL_TRUE;
    }
    return _keepsScaledCopies;
}

void Renderer::FillRect(const SDL_FRect& rect, Color color)
{
    if (Signed('R', rect.x, rect.y, rect.w, rect.h, color.r, color.g, color.b, color.a)) return;
    // On a software screen the colour is laid straight into its pixels: SDL's own blended
    // fill costs more than a blended picture.
    if (SDL_Surface* screen = SoftwareScreen(); screen && CanBlendColor(*screen)) {
        SDL_Rect area{static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.w), static_cast<int>(rect.h)};
        if (!_clips.empty() && !SDL_IntersectRect(&area, &_clips.back(), &area)) return;
        SDL_RenderFlush(_renderer);
        BlendColor(*screen, area, color);
        return;
    }
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(_renderer, &rect);
}

void Renderer::FillRoundedRect(const SDL_FRect& rect, float radius, Color color)
{
    FillRoundedRectGradient(rect, radius, color, color);
}

void Renderer::FillRoundedRectGradient(const SDL_FRect& rect, float radius, Color top, Color bottom)
{
    if (Signed('G', rect.x, rect.y, rect.w, rect.h, radius, top.r, top.g, top.b, top.a, bottom.r, bottom.g, bottom.b, bottom.a))
        return;
    const std::vector<SDL_FPoint> points = RoundedRectOutline(rect, radius);
    std::vector<Color> colors;
    for (const SDL_FPoint& p : points) colors.push_back(Color::Lerp(top, bottom, rect.h > 0.0f ? (p.y - rect.y) / rect.h : 0.0f));
    FillConvex(points, colors);
}

void Renderer::FillCircle(SDL_FPoint center, float radius, Color color)
{
    const std::vector<SDL_FPoint> points = CircleOutline(center, radius);
    FillConvex(points, std::vector<Color>(points.size(), color));
}

void Renderer::DrawPolyline(std::span<const SDL_FPoint> points, float width, Color color)
{
    if (points.empty() || color.a == 0) return;
    if (_signing) {
        Signed('L', width, color.r, color.g, color.b, color.a);
        for (const SDL_FPoint& p : points) Signed(p.x, p.y);
        return;
    }
    const float half = width * 0.5f;
    const float pad = half + 2.0f;
    float minX = points[0].x, minY = points[0].y, maxX = minX, maxY = minY;
    for (const SDL_FPoint& p : points) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    const int w = static_cast<int>(std::ceil(maxX - minX + 2 * pad));
    const int h = static_cast<int>(std::ceil(maxY - minY + 2 * pad));
    const SDL_FPoint origin{std::floor(minX - pad), std::floor(minY - pad)};

    const bool staged = w <= 4096 && h <= 4096 && EnsureLineTarget(w, h);
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    Color ink = color;
    SDL_FPoint shift{0.0f, 0.0f};
    if (staged) {
        SDL_SetRenderTarget(_renderer, _lineTarget);
        SDL_RenderSetClipRect(_renderer, nullptr);
        // Cleared to the line's own colour at zero alpha, so the soft edges keep their colour.
        const SDL_Rect area{0, 0, w, h};
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, 0);
        SDL_RenderFillRect(_renderer, &area);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        ink.a = 255;
        shift = {-origin.x, -origin.y};
    }
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const SDL_FPoint a = Add(points[i], shift), b = Add(points[i + 1], shift);
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float length = std::hypot(dx, dy);
        if (length <= 0.0f) continue;
        const SDL_FPoint normal{-dy / length * half, dx / length * half};
        const SDL_FPoint quad[4] = {Add(a, normal), Add(b, normal), Add(b, normal, -1.0f), Add(a, normal, -1.0f)};
        FillConvexPolygon(quad, ink);
    }
    for (const SDL_FPoint& p : points) FillCircle(Add(p, shift), half, ink);
    if (!staged) return;
    SDL_SetRenderTarget(_renderer, previous);
    ApplyClip();
    SDL_SetTextureAlphaMod(_lineTarget, color.a);
    const SDL_Rect src{0, 0, w, h};
    const SDL_FRect dst{origin.x, origin.y, static_cast<float>(w), static_cast<float>(h)};
    SDL_RenderCopyF(_renderer, _lineTarget, &src, &dst);
}

bool Renderer::EnsureLineTarget(int width, int height)
{
    if (_lineTarget && width <= _lineTargetWidth && height <= _lineTargetHeight) return true;
    if (_lineTarget) SDL_DestroyTexture(_lineTarget);
    _lineTargetWidth = std::max(width, _lineTargetWidth);
    _lineTargetHeight = std::max(height, _lineTargetHeight);
    _lineTarget =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, _lineTargetWidth, _lineTargetHeight);
    if (!_lineTarget) {
        _lineTargetWidth = _lineTargetHeight = 0;
        return false;
    }
    SDL_SetTextureBlendMode(_lineTarget, SDL_BLENDMODE_BLEND);
    return true;
}

void Renderer::FillConvexPolygon(std::span<const SDL_FPoint> points, Color color)
{
    FillConvex(points, std::vector<Color>(points.size(), color));
}

void Renderer::FillConvex(std::span<const SDL_FPoint> points, std::span<const Color> colors)
{
    const std::size_t n = points.size();
    if (n < 3) return;
    if (_signing) {
        Signed('P');
        for (std::size_t i = 0; i < n; ++i) Signed(points[i].x, points[i].y, colors[i].r, colors[i].g, colors[i].b, colors[i].a);
        return;
    }
    SDL_FPoint centroid{0.0f, 0.0f};
    for (const SDL_FPoint& p : points) centroid = Add(centroid, p, 1.0f / n);
    // Each point moves half a pixel in and out along its mitred normal; the
    // outer copy is transparent, which fades the edge over one pixel.
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        auto edgeNormal = [&](SDL_FPoint a, SDL_FPoint b) {
            const float dx = b.x - a.x, dy = b.y - a.y;
            const float length = std::max(std::hypot(dx, dy), 1e-6f);
            SDL_FPoint normal{dy / length, -dx / length};
            const SDL_FPoint mid{(a.x + b.x) * 0.5f - centroid.x, (a.y + b.y) * 0.5f - centroid.y};
            if (normal.x * mid.x + normal.y * mid.y < 0.0f) normal = {-normal.x, -normal.y};
            return normal;
        };
        const SDL_FPoint prev = points[(i + n - 1) % n], here = points[i], next = points[(i + 1) % n];
        const SDL_FPoint n1 = edgeNormal(prev, here), n2 = edgeNormal(here, next);
        const float scale = 0.5f / std::max(1.0f + n1.x * n2.x + n1.y * n2.y, 0.25f);
        const SDL_FPoint miter{(n1.x + n2.x) * scale, (n1.y + n2.y) * scale};
        const SDL_Color inner = ToSdl(colors[i]);
        SDL_Color outer = inner;
        outer.a = 0;
        vertices.push_back({Add(here, miter, -1.0f), inner, {0.0f, 0.0f}});
        vertices.push_back({Add(here, miter), outer, {0.0f, 0.0f}});
    }
    std::vector<int> inside, rim;
    for (std::size_t i = 1; i + 1 < n; ++i)
        inside.insert(inside.end(), {0, static_cast<int>(i * 2), static_cast<int>((i + 1) * 2)});
    for (std::size_t i = 0; i < n; ++i) {
        const int a = static_cast<int>(i * 2), b = static_cast<int>(((i + 1) % n) * 2);
        rim.insert(rim.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
    // The software rasteriser blends a triangle through a temporary picture the size of its
    // bounding box, and a fan's long triangles have large boxes; an opaque inside looks the
    // same copied as blended, so it is copied and only the soft rim is blended.
    const bool opaque = std::all_of(colors.begin(), colors.end(), [](const Color& c) { return c.a == 255; });
    if (opaque) {
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(_renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), inside.data(),
                           static_cast<int>(inside.size()));
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    } else {
        rim.insert(rim.begin(), inside.begin(), inside.end());
    }
    SDL_RenderGeometry(_renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), rim.data(),
                       static_cast<int>(rim.size()));
}

void Renderer::PushClip(const SDL_Rect& rect)
{
    SDL_Rect clip = rect;
    if (!_clips.empty() && !SDL_IntersectRect(&_clips.back(), &rect, &clip)) clip = {rect.x, rect.y, 0, 0};
    _clips.push_back(clip);
    ApplyClip();
}

void Renderer::PopClip()
{
    if (!_clips.empty()) _clips.pop_back();
    ApplyClip();
}

void Renderer::ApplyClip()
{
    const SDL_Rect clip = _clips.empty() ? SDL_Rect{-1, -1, -1, -1} : _clips.back();
    if (Signed('K', clip.x, clip.y, clip.w, clip.h)) return;
    SDL_RenderSetClipRect(_renderer, _clips.empty() ? nullptr : &_clips.back());
}

} // namespace engine
