/*
 * Draws a character figure from circles, thick lines and convex polygons, in local units where the
 * figure stands on y = 0 and +y is up. Draw derives one sideways and one vertical offset from the
 * pose, then paints from back to front: shadow, back hair, legs, skirt, body, arms, head and face.
 * There is no depth test, so the order of calls alone decides what covers what. Pen maps each
 * local shape through the screen frame and applies the opacity, and outlines are larger copies
 * painted underneath the coloured shapes.
 */
#include "engine/draw/CharacterFigure.hpp"

#include "engine/render/Renderer.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {
namespace {

constexpr float kOutline = 0.014f;
constexpr float kFaceShift = 0.018f; // the face looks a little towards +x

// Local shapes turned into screen shapes through one frame.
class Pen {
public:
    // Radii and line widths scale with the vertical axis alone; the absolute value keeps them
    // positive when the frame flips y. The frame is held by reference and must outlive the pen.
    Pen(Renderer& renderer, const ScreenFrame& frame, float alpha)
        : _renderer(renderer), _frame(frame), _alpha(alpha), _unit(std::fabs(frame.scale.y))
    {
    }

    void Circle(Vec2 c, float r, Color color)
    {
        const Vec2 s = _frame.Apply(c);
        _renderer.FillCircle({s.x, s.y}, r * _unit, color.Faded(_alpha));
    }
    void Line(std::initializer_list<Vec2> points, float width, Color color)
    {
        // The buffer is shared by all lines and polygons of this pen, so it has to be emptied
        // before each shape.
        _points.clear();
        for (Vec2 p : points) Add(p);
        _renderer.DrawPolyline(_points, width * _unit, color.Faded(_alpha));
    }
    void Polygon(const std::vector<Vec2>& points, Color color)
    {
        _points.clear();
        for (Vec2 p : points) Add(p);
        _renderer.FillConvexPolygon(_points, color.Faded(_alpha));
    }

private:
    void Add(Vec2 p)
    {
        const Vec2 s = _frame.Apply(p);
        _points.push_back({s.x, s.y});
    }

    Renderer& _renderer;
    const ScreenFrame& _frame;
    float _alpha;
    float _unit;
    std::vector<SDL_FPoint> _points;
};

// Five points per corner, 20 in all, running counter-clockwise from the right side. The centers
// follow the same order, so corner 0 covers 0 to 90 degrees at the top right. r must not exceed
// half of the shorter side, or the corner centers cross and the outline is no longer convex.
std::vector<Vec2> RoundedBox(float x0, float y0, float x1, float y1, float r)
{
    std::vector<Vec2> points;
    const std::array<Vec2, 4> centers{Vec2{x1 - r, y1 - r}, Vec2{x0 + r, y1 - r}, Vec2{x0 + r, y0 + r}, Vec2{x1 - r, y0 + r}};
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= 4; ++i) {
            const float a = (corner * 90 + i * 22.5f) * kDegToRad;
            points.push_back({centers[corner].x + std::cos(a) * r, centers[corner].y + std::sin(a) * r});
        }
    return points;
}

// Points of an ellipse arc, degrees counter-clockwise from +x.
std::vector<Vec2> Arc(Vec2 c, float rx, float ry, float from, float to, int steps)
{
    std::vector<Vec2> points;
    for (int i = 0; i <= steps; ++i) {
        // Both ends are included, so there are steps + 1 points; a full 0 to 360 arc repeats its
        // first point at the end.
        const float a = Lerp(from, to, static_cast<float>(i) / steps) * kDegToRad;
        points.push_back({c.x + std::cos(a) * rx, c.y + std::sin(a) * ry});
    }
    return points;
}

// Zero degrees points straight down and 90 towards +x. A leg of length 0.26 at 24 degrees ends
// about 0.106 to the side and 0.238 below the hip.
Vec2 LimbEnd(Vec2 from, float length, float degrees)
{
    const float a = degrees * kDegToRad;
    return {from.x + std::sin(a) * length, from.y - std::cos(a) * length};
}

// Meant for f between 0 and 1: the products are cut to whole numbers, and a larger f could exceed
// what a byte holds.
Color Darker(Color c, float f)
{
    return {static_cast<uint8_t>(c.r * f), static_cast<uint8_t>(c.g * f), static_cast<uint8_t>(c.b * f), c.a};
}

void DrawFace(Pen& pen, Vec2 head, const CharacterLook& look, const CharacterPose& pose, bool blinking)
{
    const Color ink{58, 38, 36, 255};
    const float fx = head.x + kFaceShift;
    // Cheeks.
    pen.Circle({fx - 0.095f, head.y - 0.045f}, 0.03f, Color{244, 140, 140, 110});
    pen.Circle({fx + 0.095f, head.y - 0.045f}, 0.03f, Color{244, 140, 140, 110});
    // Eyes.
    const float eyeY = head.y + 0.0f;
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 eye{fx + side * 0.06f, eyeY};
        if (blinking) {
            pen.Line({{eye.x - 0.022f, eye.y}, {eye.x + 0.022f, eye.y}}, 0.012f, ink);
        } else {
            const float r = pose.mouth == CharacterMouth::Round ? 0.028f : 0.024f;
            pen.Circle(eye, r, ink);
            // The offset is the same for both eyes instead of mirrored, so the light seems to come
            // from one side.
            pen.Circle({eye.x + 0.008f, eye.y + 0.009f}, 0.008f, Color::White());
        }
    }
    // Brows: the inner end (towards the nose) tilts with the mood.
    float lift = 0.055f, inner = 0.0f;
    switch (pose.brows) {
    case CharacterBrows::Calm: break;
    case CharacterBrows::Raised:
        lift = 0.075f;
        inner = 0.004f;
        break;
    case CharacterBrows::Angry:
        lift = 0.05f;
        // A negative value pulls the end near the nose down: the outer end sits 0.05 above the eye
        // line and the inner one 0.028.
        inner = -0.022f;
        break;
    case CharacterBrows::Worried:
        lift = 0.055f;
        inner = 0.02f;
        break;
    }
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 outer{fx + side * 0.088f, eyeY + lift};
        const Vec2 in{fx + side * 0.035f, eyeY + lift + inner};
        pen.Line({outer, in}, 0.014f, Darker(look.hair, 0.8f));
    }
    // Mouth.
    const Vec2 m{fx, head.y - 0.07f};
    const Color lips{150, 52, 58, 255};
    switch (pose.mouth) {
    case CharacterMouth::Smile: {
        const auto arc = Arc({m.x, m.y + 0.018f}, 0.035f, 0.025f, 200, 340, 6);
        pen.Polygon(arc, lips); // fills a thin crescent-like smile
        // The seven points span 200 to 340 degrees, so index 3 is at 270, the lowest point of the
        // smile.
        pen.Line({arc.front(), arc[3], arc.back()}, 0.012f, ink);
        break;
    }
    case CharacterMouth::Grin: {
        auto mouth = Arc({m.x, m.y + 0.012f}, 0.05f, 0.045f, 180, 360, 10);
        pen.Polygon(mouth, lips);
        // This smaller half-ellipse reaches down to m.y - 0.03, just inside the mouth's lowest
        // point at m.y - 0.033.
        pen.Polygon(Arc({m.x, m.y - 0.018f}, 0.025f, 0.012f, 180, 360, 6), Color{236, 120, 120, 255});
        break;
    }
    case CharacterMouth::Round: pen.Polygon(Arc(m, 0.026f, 0.034f, 0, 360, 14), lips); break;
    case CharacterMouth::Frown: {
        // The arc covers the top of the ellipse, 30 to 150 degrees, so its ends hang below the
        // middle.
        const auto arc = Arc({m.x, m.y - 0.03f}, 0.035f, 0.025f, 30, 150, 6);
        pen.Line({arc.front(), arc[2], arc[3], arc[4], arc.back()}, 0.013f, ink);
        break;
    }
    // The base height of 0.008 leaves a thin slit when mouthOpen is 0; at 1 the vertical radius is
    // 0.038.
    case CharacterMouth::Talk: pen.Polygon(Arc(m, 0.032f, 0.008f + 0.03f * pose.mouthOpen, 0, 360, 14), lips); break;
    }
}

} // namespace

void CharacterFigure::Draw(Renderer& renderer, const ScreenFrame& frame, const CharacterLook& look, const CharacterPose& pose,
                           bool blinking, float alpha)
{
    if (alpha <= 0) return;
    Pen pen(renderer, frame, alpha);
    const Color line = look.outline;
    const float x = pose.shake;
    const float ground = pose.hop;
    // Every part except the shadow is placed from this height, so hop and bob simply add up.
    const float body = ground + pose.bob;

    // Soft shadow on the floor, which stays put when the figure hops.
    pen.Polygon(Arc({0, 0.005f}, 0.16f - pose.hop, 0.025f, 0, 360, 16), Color{40, 24, 16, 60});

    const Vec2 head{x, body + 0.745f};
    if (look.hairStyle == CharacterHair::Long) {
        pen.Polygon(RoundedBox(x - 0.2f - kOutline, body + 0.5f - kOutline, x + 0.2f + kOutline, head.y + 0.05f, 0.09f), line);
        pen.Polygon(RoundedBox(x - 0.2f, body + 0.5f, x + 0.2f, head.y + 0.05f, 0.08f), look.hair);
    } else if (look.hairStyle == CharacterHair::Bun) {
        // Painted before the head, which later hides the lower part of the bun.
        const Vec2 bun{x - 0.06f, head.y + 0.2f};
        pen.Circle(bun, 0.085f + kOutline, line);
        pen.Circle(bun, 0.085f, look.hair);
    }

    // Legs and shoes.
    for (auto [hipX, angle] : {std::pair{-0.055f, pose.leftLeg}, std::pair{0.055f, pose.rightLeg}}) {
        const Vec2 hip{x + hipX, body + 0.3f};
        const Vec2 foot = LimbEnd(hip, 0.26f, angle);
        const Vec2 toe{foot.x + 0.028f, foot.y - 0.008f};
        // Both outlines come before both fills; otherwise the shoe's outline would cut across the
        // finished leg. A line grows on both sides, hence twice kOutline, where a circle's radius
        // grows by one.
        pen.Line({hip, foot}, 0.085f + 2 * kOutline, line);
        pen.Line({foot, toe}, 0.06f + 2 * kOutline, line);
        pen.Line({hip, foot}, 0.085f, look.trousers);
        pen.Line({foot, toe}, 0.06f, look.shoes);
    }

    if (look.skirt) {
        // Growing by kOutline pushes all four corners outwards, so one shape serves as both the
        // outline and the fill. It is drawn over the legs and hides their upper ends.
        const auto skirt = [&](float grow) {
            return std::vector<Vec2>{{x - 0.125f - grow, body + 0.33f + grow},
                                     {x + 0.125f + grow, body + 0.33f + grow},
                                     {x + 0.19f + grow, body + 0.1f - grow},
                                     {x - 0.19f - grow, body + 0.1f - grow}};
        };
        pen.Polygon(skirt(kOutline), line);
        pen.Polygon(skirt(0), look.trousers);
        pen.Line({{x - 0.17f, body + 0.14f}, {x + 0.17f, body + 0.14f}}, 0.018f,
                 Color::Lerp(look.trousers, Color::White(), 0.3f));
    }

    // Body: trousers at the hips, shirt above.
    pen.Polygon(RoundedBox(x - 0.13f - kOutline, body + 0.25f - kOutline, x + 0.13f + kOutline, body + 0.58f + kOutline, 0.075f),
                line);
    // Reaches up to 0.36 while the shirt starts at 0.31; the overlap fills the gaps that the
    // shirt's rounded lower corners would leave.
    pen.Polygon(RoundedBox(x - 0.13f, body + 0.25f, x + 0.13f, body + 0.36f, 0.05f), look.trousers);
    pen.Polygon(RoundedBox(x - 0.13f, body + 0.31f, x + 0.13f, body + 0.58f, 0.07f), look.shirt);
    pen.Polygon(RoundedBox(x - 0.05f, body + 0.36f, x + 0.05f, body + 0.54f, 0.04f),
                Color::Lerp(look.shirt, Color::White(), 0.25f));

    // Arms: sleeves with a hand at the end.
    for (auto [shoulderX, angle] : {std::pair{-0.115f, pose.leftArm}, std::pair{0.115f, pose.rightArm}}) {
        const Vec2 shoulder{x + shoulderX, body + 0.53f};
        const Vec2 hand = LimbEnd(shoulder, 0.22f, angle);
        pen.Line({shoulder, hand}, 0.07f + 2 * kOutline, line);
        pen.Line({shoulder, hand}, 0.07f, look.shirt);
        // Painted after the sleeve, so the hand's outline also marks the edge where the sleeve
        // ends.
        pen.Circle(hand, 0.04f + kOutline, line);
        pen.Circle(hand, 0.04f, look.skin);
    }

    // Head: hair behind, face, then the fringe over the forehead.
    pen.Circle({head.x, head.y + 0.018f}, 0.19f + kOutline, line);
    pen.Circle({head.x, head.y + 0.018f}, 0.19f, look.hair);
    // The ears have to come after the hair and before the face: the face circle then covers their
    // inner parts and leaves the outer rims showing.
    pen.Circle({head.x - 0.168f, head.y - 0.01f}, 0.035f, look.skin);
    pen.Circle({head.x + 0.168f, head.y - 0.01f}, 0.035f, look.skin);
    pen.Circle({head.x, head.y - 0.012f}, 0.165f, look.skin);
    // The filled arc closes along a straight chord at about head.y + 0.064, so it covers the
    // forehead above that height and leaves the rest of the face free.
    std::vector<Vec2> fringe = Arc({head.x, head.y + 0.01f}, 0.18f, 0.175f, 18, 162, 16);
    pen.Polygon(fringe, look.hair);
    if (look.hairStyle == CharacterHair::Short) {
        // A tuft standing up over the forehead.
        pen.Polygon({{head.x - 0.02f, head.y + 0.17f}, {head.x + 0.09f, head.y + 0.26f}, {head.x + 0.07f, head.y + 0.15f}},
                    look.hair);
    }
    // The face is painted last so that no hair covers it. Its centre lies 0.02 below the head's,
    // which puts raised brows at most 0.059 above head.y, just under the fringe's edge.
    DrawFace(pen, {head.x, head.y - 0.02f}, look, pose, blinking);
}

} // namespace engine
