/*
 * Adds a decaying tail to stereo sound by feeding a mono mix of each frame to two filter banks,
 * one per side. Within a bank the combs run in parallel on the same input and their sum passes
 * through the all-passes in series. The delay buffers keep their contents between Apply calls, so
 * one clip's tail leaks into the next unless a new object is used.
 */
#include "engine/audio/Reverb.hpp"

namespace engine {
namespace {

// Must stay below 1, or the combs would never die away.
constexpr float Feedback = 0.78f;
constexpr float Damping = 0.25f;
constexpr float InputGain = 0.04f;
constexpr std::array<std::size_t, 4> CombLengths{1116, 1188, 1277, 1356};
constexpr std::array<std::size_t, 2> AllPassLengths{556, 441};
// The right side is slightly longer so the tail spreads in stereo.
constexpr std::size_t StereoSpread = 23;

} // namespace

float Reverb::Comb::Process(float input)
{
    const float out = buffer[index];
    // A one-pole low-pass inside the loop: high frequencies lose more on each pass, so the tail
    // grows duller as it fades.
    store = out * (1.0f - Damping) + store * Damping;
    buffer[index] = input + store * Feedback;
    if (++index == buffer.size()) index = 0;
    return out;
}

float Reverb::AllPass::Process(float input)
{
    const float delayed = buffer[index];
    buffer[index] = input + delayed * 0.5f;
    if (++index == buffer.size()) index = 0;
    return delayed - input;
}

float Reverb::Side::Process(float input)
{
    float sum = 0.0f;
    for (auto& comb : combs) sum += comb.Process(input);
    for (auto& pass : allPasses) sum = pass.Process(sum);
    return sum;
}

Reverb::Reverb()
{
    for (std::size_t side = 0; side < _sides.size(); ++side) {
        for (std::size_t i = 0; i < CombLengths.size(); ++i)
            _sides[side].combs[i].buffer.assign(CombLengths[i] + side * StereoSpread, 0.0f);
        for (std::size_t i = 0; i < AllPassLengths.size(); ++i)
            _sides[side].allPasses[i].buffer.assign(AllPassLengths[i] + side * StereoSpread, 0.0f);
    }
}

void Reverb::Apply(std::vector<float>& stereo, float wet)
{
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
        // Read before either channel is written, so the right side does not hear the left's wet
        // signal.
        const float input = (stereo[i] + stereo[i + 1]) * InputGain;
        stereo[i] += wet * _sides[0].Process(input);
        stereo[i + 1] += wet * _sides[1].Process(input);
    }
}

} // namespace engine
