#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

// What ClipSynth renders: tones placed in time, mixed, given a little room.
enum class Wave { Sine, Triangle, Noise };

// Attack and release are linear-ish ramps; decay falls towards the sustain level.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.6f;
    float release = 0.15f;
};

struct Tone {
    Wave wave = Wave::Sine;
    float start = 0.0f;       // seconds into the clip
    float hold = 0.1f;        // seconds from start until the release begins
    float frequency = 440.0f; // Hz; for noise, the centre of its band
    float glideTo = 0.0f;     // Hz reached when the release begins; 0 keeps the pitch
    float gain = 1.0f;
    float pan = 0.0f;       // -1 left .. 1 right
    float overtones = 0.0f; // 0 pure .. 1 bell-like (2nd and 3rd harmonics that fade fast)
    float vibrato = 0.0f;   // depth in semitones, at 5 Hz
    Envelope envelope;
};

struct SynthRecipe {
    std::vector<Tone> tones;
    float reverb = 0.15f;    // wet share, 0 dry .. 1 very roomy
    float loopLength = 0.0f; // seconds; above 0 the clip is exactly this long and loops seamlessly
    float loudness = 1.0f;   // relative to the common level every clip is brought to
};

// The same numbers on every run and every compiler (xorshift).
class SynthRandom {
public:
    explicit SynthRandom(std::uint32_t seed) : _state(seed * 2654435761u + 1u) {}
    // Uniform in [-1, 1).
    float Next()
    {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<float>(_state) / 2147483648.0f - 1.0f;
    }
    float Between(float low, float high) { return low + (Next() + 1.0f) * 0.5f * (high - low); }

private:
    std::uint32_t _state;
};

inline float MidiToHz(float note)
{
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

} // namespace engine
