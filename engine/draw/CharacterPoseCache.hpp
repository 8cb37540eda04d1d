#pragma once

#include "engine/draw/CharacterFigure.hpp"
#include "engine/render/Texture.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

namespace engine {

// Each pose a figure shows, painted once at the size and sub-pixel placing it is
// drawn at and copied after, because polygons cost far more than one copy on a
// software renderer.
class CharacterPoseCache {
public:
    // Draws the figure as CharacterFigure::Draw does. A figure that moved since the view's
    // last draw (a walk) is put at the nearest whole pixel; a turned frame, or one that
    // changed size (a zoom), is drawn from polygons.
    void Draw(Renderer& renderer, const ScreenFrame& frame, const CharacterLook& look, const std::string& animation,
              int poseFrame, bool blinking, float alpha);

    std::size_t KeptBytes() const { return _bytes; }
    // Lets every pose go (a figure put away); the next draw paints again.
    void Clear();
    // Past this, poses not drawn lately make room; when none is stale, new poses are drawn
    // from polygons. Four screens' worth of pixels and at least 16 MB: a figure drawn large
    // on a large screen keeps a whole loop of poses, as a small one does on a small screen.
    static std::size_t Budget(const Renderer& renderer);

private:
    struct Pose {
        Texture picture;
        Vec2 feet; // pixel of the picture over the whole pixel under the frame's origin
        std::size_t bytes = 0;
        std::uint64_t lastUsed = 0;
    };
    // Animation, frame, blinking, scale and the origin's sub-pixel fraction.
    using Key = std::tuple<std::string, int, bool, float, float, float, float>;

    Pose* Find(Renderer& renderer, const ScreenFrame& frame, const CharacterLook& look, const Key& key);
    bool MakeRoom(std::size_t bytes, std::size_t budget);

    std::map<Key, Pose> _poses;
    std::size_t _bytes = 0;
    std::size_t _lastBytes = 0; // the last pose kept, a guess at the next one's room
    std::uint64_t _tick = 0;
    Renderer* _renderer = nullptr;
    CharacterLook _look;
    bool _drawn = false;
    ScreenFrame _last;
    Vec2 _lastFraction;
};

} // namespace engine
