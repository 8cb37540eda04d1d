#pragma once

#include <string_view>

namespace engine {

enum class CharacterBrows { Calm, Raised, Angry, Worried };
enum class CharacterMouth { Smile, Grin, Round, Frown, Talk };

// One moment of a character figure. Lengths are fractions of the figure's
// height; limb angles are degrees from hanging straight down, positive towards
// the side the figure faces (+x).
struct CharacterPose {
    float hop = 0;   // the whole figure leaves the ground
    float bob = 0;   // the upper body rises or sinks over the legs
    float shake = 0; // sideways jitter
    float leftLeg = 0, rightLeg = 0;
    float leftArm = -6, rightArm = 6;
    CharacterBrows brows = CharacterBrows::Calm;
    CharacterMouth mouth = CharacterMouth::Smile;
    float mouthOpen = 0; // 0..1, for talking
};

// The named animations of the character figure.
class CharacterAnimations {
public:
    static bool Has(std::string_view name);
    // Seconds one play of the animation lasts; 0 for an unknown name.
    static float Duration(std::string_view name);
    // The pose time seconds into the animation (wrapped for loops by the caller).
    static CharacterPose Pose(std::string_view name, float time);

    // Poses are shown at a fixed rate, so one play is a short list of frames a cache
    // can keep: frame i is the pose at i / kFramesPerSecond seconds.
    static constexpr float kFramesPerSecond = 15;
    // Frames in one play (at least 1; 0 for an unknown name).
    static int FrameCount(std::string_view name);
    // The frame shown time seconds into one play.
    static int FrameAt(std::string_view name, float time);
    static CharacterPose FramePose(std::string_view name, int frame);
};

} // namespace engine
