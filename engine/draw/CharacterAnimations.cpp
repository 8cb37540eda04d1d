/*
 * Computes the pose of a named character animation at a given time from sine curves, so no
 * keyframes are stored. A table maps each name to a duration, a motion and a facial expression;
 * several names may share one motion. Pose looks up the row, copies the expression and sets the
 * limbs, while the frame functions sample the same curves at a fixed rate. Everything is a
 * function of name and time, which is what lets a caller cache frames.
 */
#include "engine/draw/CharacterAnimations.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

enum class Motion { Idle, Walk, Run, Bounce, Startle, Stomp, Droop, Talk };

struct Animation {
    std::string_view name;
    float duration;
    Motion motion;
    CharacterBrows brows;
    CharacterMouth mouth;
};

// The moods come in both the short names and the names the dialogues use.
constexpr std::array kAnimations{
    Animation{"normal-idle", 2.0f, Motion::Idle, CharacterBrows::Calm, CharacterMouth::Smile},
    Animation{"walk", 0.8f, Motion::Walk, CharacterBrows::Calm, CharacterMouth::Smile},
    Animation{"run", 0.5f, Motion::Run, CharacterBrows::Raised, CharacterMouth::Grin},
    Animation{"happy-idle", 0.9f, Motion::Bounce, CharacterBrows::Raised, CharacterMouth::Grin},
    Animation{"surprised", 1.2f, Motion::Startle, CharacterBrows::Raised, CharacterMouth::Round},
    Animation{"surprise-idle", 1.2f, Motion::Startle, CharacterBrows::Raised, CharacterMouth::Round},
    Animation{"angry", 1.0f, Motion::Stomp, CharacterBrows::Angry, CharacterMouth::Frown},
    Animation{"angry-idle", 1.0f, Motion::Stomp, CharacterBrows::Angry, CharacterMouth::Frown},
    Animation{"sad", 2.4f, Motion::Droop, CharacterBrows::Worried, CharacterMouth::Frown},
    Animation{"sad-idle", 2.4f, Motion::Droop, CharacterBrows::Worried, CharacterMouth::Frown},
    Animation{"talk", 0.5f, Motion::Talk, CharacterBrows::Calm, CharacterMouth::Talk},
};

// Exact, case-sensitive match. The pointer refers to the constant table, so it stays valid for the
// whole program.
const Animation* Find(std::string_view name)
{
    for (const Animation& a : kAnimations)
        if (a.name == name) return &a;
    return nullptr;
}

} // namespace

bool CharacterAnimations::Has(std::string_view name)
{
    return Find(name) != nullptr;
}

float CharacterAnimations::Duration(std::string_view name)
{
    const Animation* a = Find(name);
    return a ? a->duration : 0.0f;
}

int CharacterAnimations::FrameCount(std::string_view name)
{
    const Animation* a = Find(name);
    // The run animation lasts 0.5 s, which is 7.5 frames and rounds to 8: frames 0 to 7.
    return a ? std::max(1, static_cast<int>(std::lround(a->duration * kFramesPerSecond))) : 0;
}

int CharacterAnimations::FrameAt(std::string_view name, float time)
{
    const int count = FrameCount(name);
    if (count == 0) return 0;
    // Times outside the play hold the nearest end: one second into the run gives index 15, clamped
    // to 7.
    return std::clamp(static_cast<int>(std::floor(time * kFramesPerSecond)), 0, count - 1);
}

CharacterPose CharacterAnimations::FramePose(std::string_view name, int frame)
{
    return Pose(name, static_cast<float>(frame) / kFramesPerSecond);
}

CharacterPose CharacterAnimations::Pose(std::string_view name, float time)
{
    CharacterPose pose;
    const Animation* a = Find(name);
    // An unknown name yields the default standing pose, before its missing duration would be
    // needed as a divisor.
    if (!a) return pose;
    pose.brows = a->brows;
    pose.mouth = a->mouth;
    // One play is one full turn, so the curves built on s meet their starting values at the end
    // and loop without a jump.
    const float phase = 2.0f * std::numbers::pi_v<float> * time / a->duration;
    const float s = std::sin(phase);
    switch (a->motion) {
    case Motion::Idle:
        pose.bob = 0.008f * s;
        pose.leftArm = -6 - 2 * s;
        pose.rightArm = 6 + 2 * s;
        break;
    case Motion::Walk:
        pose.leftLeg = 24 * s;
        pose.rightLeg = -24 * s;
        // Each arm swings against the leg on its own side.
        pose.leftArm = -20 * s;
        pose.rightArm = 20 * s;
        // The absolute cosine gives two hops per play, highest when the legs pass each other and
        // zero at full stride.
        pose.hop = 0.015f * std::fabs(std::cos(phase));
        break;
    case Motion::Run:
        pose.leftLeg = 42 * s;
        pose.rightLeg = -42 * s;
        pose.leftArm = -60 * s;
        pose.rightArm = 60 * s;
        pose.hop = 0.035f * std::fabs(std::cos(phase));
        break;
    case Motion::Bounce:
        pose.hop = 0.04f * std::fabs(s);
        pose.leftArm = -145 - 15 * s;
        // s is subtracted for both arms, so they sway in the same direction: at s = 1 they stand
        // at -160 and 130.
        pose.rightArm = 145 - 15 * s;
        break;
    case Motion::Startle:
        // A start at the beginning, then a held pose that trembles.
        pose.hop = time < 0.25f ? 0.05f * std::sin(std::numbers::pi_v<float> * time / 0.25f) : 0.0f;
        // Six cycles in a 1.2 s play make a quick tremble of 4 degrees around the held angle.
        pose.leftArm = -115 - 4 * std::sin(phase * 6);
        pose.rightArm = 115 + 4 * std::sin(phase * 6);
        pose.leftLeg = -6;
        pose.rightLeg = 6;
        break;
    case Motion::Stomp:
        pose.shake = 0.006f * std::sin(phase * 4);
        pose.leftArm = -28;
        pose.rightArm = 28;
        pose.leftLeg = -8;
        pose.rightLeg = 8;
        // The negated absolute value only ever sinks the body, twice per play.
        pose.bob = -0.01f * std::fabs(s);
        break;
    case Motion::Droop:
        pose.bob = -0.02f + 0.005f * s;
        pose.leftArm = 2;
        pose.rightArm = -2;
        break;
    case Motion::Talk:
        pose.bob = 0.005f * s;
        pose.leftArm = -8;
        pose.rightArm = 40 + 15 * s;
        // Doubling the phase and folding the sine opens the mouth four times per play, always
        // within 0 to 1.
        pose.mouthOpen = std::fabs(std::sin(phase * 2));
        break;
    }
    return pose;
}

} // namespace engine
