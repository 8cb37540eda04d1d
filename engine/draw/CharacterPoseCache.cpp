#include "engine/draw/CharacterPoseCache.hpp"

#include "engine/render/Renderer.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// Local reach of any pose around the feet, in figure heights, and pixels more for
// the soft edges and the line caps.
constexpr Rect kReach{-0.6f, -0.15f, 1.2f, 1.5f};
constexpr float kEdgePixels = 3;
constexpr int kLargest = 2048;
// A pose not drawn for this many draws may make room for a new one.
constexpr std::uint64_t kStale = 120;

Vec2 Fraction(Vec2 p)
{
    return {p.x - std::floor(p.x), p.y - std::floor(p.y)};
}

} // namespace

void CharacterPoseCache::Draw(Renderer& renderer, const ScreenFrame& frame, const CharacterLook& look,
                              const std::string& animation, int poseFrame, bool blinking, float alpha)
{
    ++_tick;
    const Vec2 fraction = Fraction(frame.origin);
    const bool sameSize = !_drawn || (frame.scale.x == _last.scale.x && frame.scale.y == _last.scale.y);
    const bool still = sameSize && (!_drawn || (fraction.x == _lastFraction.x && fraction.y == _lastFraction.y));
    _drawn = true;
    _last = frame;
    _lastFraction = fraction;
    // A figure that walks lands on a new sub-pixel placing almost every frame, so while it
    // moves its poses are kept and put at whole pixels: at most half a pixel off, and only
    // in motion. A figure that zooms shows each size once and is drawn from polygons.
    Vec2 origin = frame.origin, placing = fraction;
    if (!still) {
        origin = {std::floor(frame.origin.x + 0.5f), std::floor(frame.origin.y + 0.5f)};
        placing = {0, 0};
    }
    Pose* cached = nullptr;
    if (sameSize && frame.rotation == 0)
        cached =
            Find(renderer, frame, look, {animation, poseFrame, blinking, frame.scale.x, frame.scale.y, placing.x, placing.y});
    if (!cached) {
        CharacterFigure::Draw(renderer, frame, look, CharacterAnimations::FramePose(animation, poseFrame), blinking, alpha);
        return;
    }
    cached->lastUsed = _tick;
    TextureDraw draw;
    draw.position = {std::floor(origin.x) - cached->feet.x, std::floor(origin.y) - cached->feet.y};
    draw.pivot = {0, 0};
    draw.tint = Color::White().Faded(alpha);
    renderer.DrawTexture(cached->picture, draw);
}

void CharacterPoseCache::Clear()
{
    _poses.clear();
    _bytes = _lastBytes = 0;
    _drawn = false;
}

std::size_t CharacterPoseCache::Budget(const Renderer& renderer)
{
    const std::size_t screen = static_cast<std::size_t>(std::max(renderer.Width(), 0)) * std::max(renderer.Height(), 0) * 4;
    return std::max<std::size_t>(16u << 20, 4 * screen);
}

bool CharacterPoseCache::MakeRoom(std::size_t bytes, std::size_t budget)
{
    for (auto it = _poses.begin(); it != _poses.end() && _bytes + bytes > budget;) {
        if (it->second.lastUsed + kStale < _tick) {
            _bytes -= it->second.bytes;
            it = _poses.erase(it);
        } else {
            ++it;
        }
    }
    return _bytes + bytes <= budget;
}

CharacterPoseCache::Pose* CharacterPoseCache::Find(Renderer& renderer, const ScreenFrame& frame, const CharacterLook& look,
                                                   const Key& key)
{
    if (_renderer != &renderer || !(_look == look)) {
        _poses.clear();
        _bytes = 0;
        _renderer = &renderer;
        _look = look;
    }
    if (auto found = _poses.find(key); found != _poses.end()) return &found->second;

    // The reach in pixels around the feet, which keep their place within a pixel.
    const Vec2 a{kReach.x * frame.scale.x, -kReach.y * frame.scale.y};
    const Vec2 b{(kReach.x + kReach.w) * frame.scale.x, -(kReach.y + kReach.h) * frame.scale.y};
    const Vec2 low{std::min(a.x, b.x) - kEdgePixels, std::min(a.y, b.y) - kEdgePixels};
    const Vec2 high{std::max(a.x, b.x) + kEdgePixels, std::max(a.y, b.y) + kEdgePixels};
    const int width = static_cast<int>(std::ceil(high.x - low.x));
    const int height = static_cast<int>(std::ceil(high.y - low.y));
    if (width > kLargest || height > kLargest) return nullptr;
    // A full cache paints nothing: the figure is drawn from polygons anyway, and painting a
    // pose that then finds no room would cost the figure twice.
    const std::size_t budget = Budget(renderer);
    if (!MakeRoom(_lastBytes, budget)) return nullptr;
    const Vec2 corner{std::floor(-low.x), std::floor(-low.y)};

    auto canvas = Renderer::CreateOffscreen(width, height);
    if (!canvas) return nullptr;
    ScreenFrame local = frame;
    local.origin = {corner.x + std::get<5>(key), corner.y + std::get<6>(key)};
    CharacterFigure::Draw(*canvas, local, look, CharacterAnimations::FramePose(std::get<0>(key), std::get<1>(key)),
                          std::get<2>(key), 1.0f);
    const std::vector<uint8_t> pixels = canvas->ReadPixels();
    if (pixels.empty()) return nullptr;

    // Only the painted part is kept.
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (pixels[(static_cast<std::size_t>(y) * width + x) * 4 + 3]) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 < 0) return nullptr;
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    const std::size_t bytes = static_cast<std::size_t>(w) * h * 4;
    if (!MakeRoom(bytes, budget)) return nullptr;
    // Blending onto clear pixels leaves colour times coverage; the picture is blended
    // again when it is copied, so its colour is divided back out.
    std::vector<uint8_t> kept(bytes);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* from = &pixels[(static_cast<std::size_t>(y + y0) * width + x + x0) * 4];
            uint8_t* to = &kept[(static_cast<std::size_t>(y) * w + x) * 4];
            const unsigned alpha = from[3];
            for (int c = 0; c < 3; ++c)
                to[c] = alpha == 0 || alpha == 255 ? from[c]
                                                   : static_cast<uint8_t>(std::min(255u, (from[c] * 255u + alpha / 2) / alpha));
            to[3] = from[3];
        }
    Texture picture = Texture::FromPixels(renderer, kept.data(), w, h);
    if (!picture.Valid()) return nullptr;
    _bytes += bytes;
    _lastBytes = bytes;
    const Vec2 feet{corner.x - x0, corner.y - y0};
    return &_poses.emplace(key, Pose{std::move(picture), feet, bytes, _tick}).first->second;
}

} // namespace engine
