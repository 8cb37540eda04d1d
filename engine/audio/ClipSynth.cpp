/*
 * Renders recipes, which are lists of tones, into stereo clips. Samples() runs one Voice per tone
 * into a shared float buffer, adds reverb, folds or trims the tail, and scales to 16 bits last,
 * because the earlier steps change the peak and loudness that the scaling measures. Effects and
 * music are handed out as deferred clips that carry a copy of their recipe and an estimated
 * length, so this work waits until the samples are needed.
 */
#include "engine/audio/ClipSynth.hpp"

#include "engine/audio/EffectRecipes.hpp"
#include "engine/audio/MusicRecipes.hpp"
#include "engine/audio/Reverb.hpp"

#include <algorithm>
#include <cstdint>
#include <numbers>

namespace engine {
namespace {

constexpr float SampleRate = static_cast<float>(AudioClip::SampleRate);
constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;
// Loudest 50 ms of every clip is brought to this RMS, unless that would push its peak past MaxPeak.
constexpr float TargetLoudness = 0.2f;
constexpr float MaxPeak = 0.89f;
constexpr float LoudnessWindow = 0.05f;
// Room for the reverb to ring out after the last tone; a loop folds it onto its start.
constexpr float TailSeconds = 1.0f;
constexpr float FadeSeconds = 0.005f;

// Attack and decay run inside the hold time, so they add nothing to the length.
float ToneEnd(const Tone& tone)
{
    return tone.start + tone.hold + tone.envelope.release;
}

// Per-frame factor that takes a value from 1 to `ratio` over `seconds`.
float StepFactor(float ratio, float seconds)
{
    // Halving over one second gives 0.5^(1/44100) per frame. The floor of one frame keeps zero
    // seconds from dividing by zero.
    return std::pow(ratio, 1.0f / std::max(seconds * SampleRate, 1.0f));
}

// One tone, frame by frame. Decays, glides and overtone fades are running
// products rather than exp/pow per frame: this is the hot loop of start-up.
class Voice {
public:
    // Keeps a reference to the tone, which must outlive the voice. The decay falls to e^-5, about
    // 0.007, over its set time. The second overtone loses e^-6 a second and the third e^-10, so
    // the higher one dies away sooner. A glideTo of 0 or less means a fixed pitch.
    Voice(const Tone& tone, std::uint32_t seed)
        : _tone(tone), _noise(seed), _attackFrames(std::max(tone.envelope.attack * SampleRate, 1.0f)),
          _holdFrames(static_cast<std::size_t>(tone.hold * SampleRate)),
          _releaseFrames(std::max(tone.envelope.release * SampleRate, 1.0f)),
          _decayStep(StepFactor(std::exp(-5.0f), std::max(tone.envelope.decay, 1e-4f))),
          _glideStep(tone.glideTo > 0.0f ? StepFactor(tone.glideTo / tone.frequency, tone.hold) : 1.0f),
          _secondStep(StepFactor(std::exp(-6.0f), 1.0f)), _thirdStep(StepFactor(std::exp(-10.0f), 1.0f)),
          _frequency(tone.frequency)
    {
    }

    float Next()
    {
        const float value = Wave() * Envelope();
        // The glide ends with the hold, so the release rings at the pitch reached.
        if (_frame < _holdFrames) _frequency *= _glideStep;
        ++_frame;
        return value;
    }

private:
    // Must be called once per frame, in order, since it advances the decay. The release starts
    // from the last held level, so a tone let go during its attack does not jump. With a hold of
    // zero frames that level stays 0 and the tone is silent.
    float Envelope()
    {
        const auto frame = static_cast<float>(_frame);
        if (_frame >= _holdFrames) {
            const float r = (frame - static_cast<float>(_holdFrames)) / _releaseFrames;
            // The fall is quadratic: halfway through the release a quarter of the level is left.
            return r >= 1.0f ? 0.0f : _releaseFrom * (1.0f - r) * (1.0f - r);
        }
        float level = 1.0f;
        if (frame < _attackFrames) {
            level = frame / _attackFrames;
        } else {
            level = _tone.envelope.sustain + (1.0f - _tone.envelope.sustain) * _decay;
            _decay *= _decayStep;
        }
        _releaseFrom = level;
        return level;
    }

    // Band-passed noise (a state-variable filter), or a tone with its overtones.
    float Wave()
    {
        float frequency = _frequency;
        if (_tone.vibrato > 0.0f) {
            const float t = static_cast<float>(_frame) / SampleRate;
            // Vibrato is a depth in semitones, swinging five times a second: a depth of 1 raises
            // the pitch at most by 2^(1/12), about 6 percent.
            frequency *= std::exp2(_tone.vibrato / 12.0f * std::sin(TwoPi * 5.0f * t));
        }
        if (_tone.wave == Wave::Noise) {
            // The 7000 Hz cap holds f below 0.96, since this form of filter becomes unstable at
            // high cutoffs.
            const float f = 2.0f * std::sin(std::numbers::pi_v<float> * std::min(frequency, 7000.0f) / SampleRate);
            _low += f * _band;
            const float high = _noise.Next() - _low - 0.7f * _band;
            _band += f * high;
            return _band;
        }
        _phase += frequency / SampleRate;
        // Keeping the phase within 0..1 stops long tones from losing float precision.
        _phase -= std::floor(_phase);
        const bool needsSine = _tone.wave == Wave::Sine || _tone.overtones > 0.0f;
        const float sine = needsSine ? std::sin(TwoPi * _phase) : 0.0f;
        // Without Wave::Sine this is a triangle: phase 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
        float value = _tone.wave == Wave::Sine ? sine : 4.0f * std::abs(_phase - 0.5f) - 1.0f;
        // The square root loses the cosine's sign, which is negative between phases 0.25 and 0.75:
        // at 0.3, 0.2 - 0.25 is below zero.
        if (_tone.overtones > 0.0f) {
            // sin 2x and sin 3x from sin x, without two more sin calls.
            const float cosine = std::copysign(std::sqrt(std::max(0.0f, 1.0f - sine * sine)), std::abs(_phase - 0.5f) - 0.25f);
            const float second = 2.0f * sine * cosine;
            const float third = sine * (3.0f - 4.0f * sine * sine);
            value += _tone.overtones * (0.5f * _second * second + 0.25f * _third * third);
            _second *= _secondStep;
            _third *= _thirdStep;
        }
        return value;
    }

    const Tone& _tone;
    SynthRandom _noise;
    const float _attackFrames;
    const std::size_t _holdFrames;
    const float _releaseFrames;
    const float _decayStep;
    const float _glideStep;
    const float _secondStep;
    const float _thirdStep;
    std::size_t _frame = 0;
    float _frequency;
    float _decay = 1.0f;
    float _releaseFrom = 0.0f;
    float _second = 1.0f;
    float _third = 1.0f;
    float _phase = 0.0f;
    float _low = 0.0f;
    float _band = 0.0f;
};

// Adds to what is already in the buffer, so tones may overlap. The tone's start must not be
// negative, as it becomes an unsigned frame index.
void MixTone(std::vector<float>& stereo, const Tone& tone, std::uint32_t seed)
{
    const std::size_t frames = stereo.size() / 2;
    const auto first = static_cast<std::size_t>(tone.start * SampleRate);
    const auto last = std::min(frames, static_cast<std::size_t>(ToneEnd(tone) * SampleRate) + 1);
    // Maps pan to a quarter circle so that the power stays equal: -1 is all left, 0 gives each
    // side 0.707, and 1 is all right.
    const float angle = (std::clamp(tone.pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    const float left = tone.gain * std::cos(angle);
    const float right = tone.gain * std::sin(angle);
    Voice voice(tone, seed);
    for (std::size_t frame = first; frame < last; ++frame) {
        const float value = voice.Next();
        stereo[2 * frame] += value * left;
        stereo[2 * frame + 1] += value * right;
    }
}

// Whatever rang past the loop's end belongs to its start.
void FoldIntoLoop(std::vector<float>& stereo, std::size_t loopFrames)
{
    // Wrapping by an even count keeps the sides apart: with 100 loop frames, index 203 lands on 3,
    // still a right sample.
    for (std::size_t i = 2 * loopFrames; i < stereo.size(); ++i) stereo[i % (2 * loopFrames)] += stereo[i];
    stereo.resize(2 * loopFrames);
}

// Cuts the inaudible end of the reverb tail and fades the last few milliseconds.
void TrimTail(std::vector<float>& stereo)
{
    float peak = 0.0f;
    for (float v : stereo) peak = std::max(peak, std::abs(v));
    // A silent buffer has a floor of 0, which nothing is below, so it keeps its length.
    const float floor = peak * 0.001f;
    std::size_t end = stereo.size();
    while (end >= 2 && std::abs(stereo[end - 1]) < floor && std::abs(stereo[end - 2]) < floor) end -= 2;
    stereo.resize(end);
    const auto fade = std::min(end / 2, static_cast<std::size_t>(FadeSeconds * SampleRate));
    // Counts back from the end, so i = 0 silences the very last frame.
    for (std::size_t i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        stereo[end - 2 - 2 * i] *= g;
        stereo[end - 1 - 2 * i] *= g;
    }
}

float LoudestWindowRms(const std::vector<float>& stereo)
{
    const auto window = static_cast<std::size_t>(LoudnessWindow * SampleRate);
    float loudest = 0.0f;
    // Windows overlap by half, so a burst across one window's edge falls further inside the next.
    for (std::size_t begin = 0; begin < stereo.size() / 2; begin += window / 2) {
        const std::size_t end = std::min(stereo.size() / 2, begin + window);
        double sum = 0.0;
        for (std::size_t f = begin; f < end; ++f) {
            const double mono = 0.5 * (stereo[2 * f] + stereo[2 * f + 1]);
            sum += mono * mono;
        }
        // Dividing by the full window counts missing frames as silence, so a very short clip
        // measures quieter than it peaks.
        loudest = std::max(loudest, static_cast<float>(std::sqrt(sum / static_cast<double>(window))));
    }
    return loudest;
}

std::vector<std::int16_t> Normalised(const std::vector<float>& stereo, float loudness)
{
    float peak = 0.0f;
    for (float v : stereo) peak = std::max(peak, std::abs(v));
    const float rms = LoudestWindowRms(stereo);
    // The smaller gain wins: an RMS of 0.1 asks for 2 at loudness 1, but a peak of 0.6 allows only
    // about 1.48. Silence gets 0 instead of a division by zero.
    const float gain = rms > 0.0f ? std::min(TargetLoudness * loudness / rms, MaxPeak / peak) : 0.0f;
    std::vector<std::int16_t> samples(stereo.size());
    std::transform(stereo.begin(), stereo.end(), samples.begin(), [gain](float v) {
        return static_cast<std::int16_t>(std::lround(std::clamp(v * gain, -1.0f, 1.0f) * 32767.0f));
    });
    return samples;
}

std::vector<std::int16_t> Samples(const SynthRecipe& recipe)
{
    float end = recipe.loopLength;
    for (const Tone& tone : recipe.tones) end = std::max(end, ToneEnd(tone));
    std::vector<float> stereo(2 * static_cast<std::size_t>((end + TailSeconds) * SampleRate), 0.0f);
    // Seeds follow the tone order, so noise tones differ from each other yet repeat on each
    // render; reordering the tones changes their noise.
    std::uint32_t seed = 1;
    for (const Tone& tone : recipe.tones) MixTone(stereo, tone, seed++);
    // Reverb comes before the fold, so its ringing past the loop's end also wraps onto the start.
    if (recipe.reverb > 0.0f) Reverb().Apply(stereo, recipe.reverb);
    if (recipe.loopLength > 0.0f)
        FoldIntoLoop(stereo, static_cast<std::size_t>(recipe.loopLength * SampleRate));
    else
        TrimTail(stereo);
    return Normalised(stereo, recipe.loudness);
}

// A loop lasts exactly its length; anything else at most its last tone plus the tail.
std::size_t EstimatedFrames(const SynthRecipe& recipe)
{
    if (recipe.loopLength > 0.0f) return static_cast<std::size_t>(recipe.loopLength * SampleRate);
    float end = 0.0f;
    for (const Tone& tone : recipe.tones) end = std::max(end, ToneEnd(tone));
    return static_cast<std::size_t>((end + TailSeconds) * SampleRate);
}

} // namespace

AudioClip ClipSynth::Render(const std::string& name, const SynthRecipe& recipe)
{
    return AudioClip(name, Samples(recipe));
}

AudioClip ClipSynth::RenderWhenNeeded(const std::string& name, const SynthRecipe& recipe)
{
    // The recipe is captured by value because the render may run after the caller's copy is gone.
    return AudioClip::Deferred(name, EstimatedFrames(recipe), [recipe] { return Samples(recipe); });
}

ClipBank ClipSynth::BuildEffects()
{
    ClipBank bank;
    for (const auto& effect : EffectRecipes()) {
        auto& variants = bank[effect.name];
        for (std::size_t i = 0; i < effect.variants.size(); ++i)
            variants.push_back(RenderWhenNeeded(effect.name + "-" + std::to_string(i + 1), effect.variants[i]));
    }
    return bank;
}

std::vector<AudioClip> ClipSynth::BuildMusic()
{
    return {RenderWhenNeeded("StoryMusic", StoryMusicRecipe()), RenderWhenNeeded("PuzzleMusic", PuzzleMusicRecipe())};
}

} // namespace engine
