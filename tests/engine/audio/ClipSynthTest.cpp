/*
 * Judges the synthesized effects and music by measuring their samples. The tests read two shared
 * banks, Effects() and Music(), and pass clips through Measure for peak and loudness or through
 * Pitch for a rough frequency. Samples are interleaved stereo: frame f has its left value at 2 * f
 * and its right value at 2 * f + 1, and the index arithmetic in the helpers and the loop test
 * rests on that.
 */
#include "AudioTestClips.hpp"

#include "engine/audio/ClipSynth.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <numeric>

using namespace engine;

namespace {

struct Levels {
    double peak = 0;    // 0..1
    double loudest = 0; // RMS of the loudest 50 ms, 0..1
};

// Slides a 50 ms window along the clip and keeps the highest RMS, so a short sound followed by a
// long tail is judged by its loud part and not by an average. A clip shorter than one window never
// enters the loop and reports a loudest of 0.
Levels Measure(const AudioClip& clip)
{
    const auto samples = clip.Samples();
    Levels levels;
    // The sample is widened to int before abs, so -32768 does not overflow and gives a peak of
    // exactly 1.0.
    for (std::int16_t s : samples) levels.peak = std::max(levels.peak, std::abs(s) / 32768.0);
    const std::size_t window = AudioClip::SampleRate / 20;
    // Windows overlap by half, so a burst that straddles the end of one window still falls well
    // inside the next.
    for (std::size_t begin = 0; begin + window <= clip.FrameCount(); begin += window / 2) {
        double sum = 0;
        for (std::size_t f = begin; f < begin + window; ++f) {
            // Dividing the sum of both sides by 65536 averages them and scales to -1..1 in one
            // step: 16384 on each side gives 0.5.
            const double mono = (samples[2 * f] + samples[2 * f + 1]) / 65536.0;
            sum += mono * mono;
        }
        levels.loudest = std::max(levels.loudest, std::sqrt(sum / window));
    }
    return levels;
}

// Zero crossings per second of the left channel over the first 100 ms: a rough pitch.
double Pitch(const AudioClip& clip)
{
    const auto samples = clip.Samples();
    // A clip under 100 ms is measured over the frames it has, and the result is divided by that
    // same length.
    const std::size_t frames = std::min<std::size_t>(clip.FrameCount(), AudioClip::SampleRate / 10);
    int count = 0;
    // Zero counts as positive, so a wave that touches zero and turns back up adds no crossing.
    for (std::size_t f = 1; f < frames; ++f) count += (samples[2 * f - 2] < 0) != (samples[2 * f] < 0);
    // A wave crosses zero twice per cycle, hence the half: 88 crossings in 0.1 s give 440.
    return count / 2.0 / (static_cast<double>(frames) / AudioClip::SampleRate);
}

// Shared by the tests: synthesis is deterministic, so one bank serves them all.
const ClipBank& Effects()
{
    // Built on the first call and kept until the program ends, so references and clip pointers
    // taken from it stay valid throughout a test.
    static const ClipBank bank = ClipSynth::BuildEffects();
    return bank;
}

const std::vector<AudioClip>& Music()
{
    static const std::vector<AudioClip> music = ClipSynth::BuildMusic();
    return music;
}

} // namespace

TEST(ClipSynth, EveryEffectNameHasItsVariants)
{
    const std::pair<const char*, std::size_t> expected[] = {
        {"LetterSelect", 15},   {"Congratulation", 1}, {"ClickButton", 1}, {"Coin", 1},        {"CorrectInput", 1},
        {"WrongInput", 1},      {"ExtraInput", 1},     {"ItemSelect", 1},  {"Shuffle", 1},     {"SetItemSprite01", 1},
        {"SetItemSprite02", 1}, {"ClickHint", 1},      {"Applaud", 1},     {"WinGamePlay", 1}, {"ShowEndPanel", 1},
    };
    // Equal sizes together with every listed name being present leave no room for an unlisted one,
    // so a new effect also needs an entry above.
    EXPECT_EQ(Effects().size(), std::size(expected));
    for (const auto& [name, atLeast] : expected) {
        ASSERT_TRUE(Effects().contains(name)) << name;
        EXPECT_GE(Effects().at(name).size(), atLeast) << name;
    }
    // Variant names count from 1, so index 2 carries the suffix 3.
    EXPECT_EQ(Effects().at("LetterSelect").at(2).Name(), "LetterSelect-3");
}

TEST(ClipSynth, EffectsAreShortAudibleAndUnclipped)
{
    for (const auto& [name, variants] : Effects())
        for (const AudioClip& clip : variants) {
            const Levels levels = Measure(clip);
            EXPECT_GT(clip.Length(), 0.03) << clip.Name();
            EXPECT_LT(clip.Length(), 3.5) << clip.Name();
            // Measure needs one full 50 ms window to report anything above 0, so this check also
            // fails a clip shorter than that.
            EXPECT_GT(levels.loudest, 0.05) << clip.Name();
            EXPECT_LT(levels.peak, 1.0) << clip.Name();
            // A clip ends faded out, so stopping on its last sample never clicks.
            EXPECT_LT(std::abs(clip.Samples().back()), 200) << clip.Name();
        }
}

TEST(ClipSynth, RenderIsDeterministicAndHasTheRecipeLength)
{
    // Noise shows most clearly whether random state is carried from one render to the next: the
    // second clip would then differ.
    const SynthRecipe recipe{
        .tones = {{.wave = Wave::Noise, .hold = 0.5f, .frequency = 1000.0f, .envelope = {0.01f, 0.1f, 0.8f, 0.1f}}},
        .reverb = 0.0f};
    const AudioClip first = ClipSynth::Render("Hiss", recipe);
    const AudioClip second = ClipSynth::Render("Hiss", recipe);
    // The clip is expected to run about 0.1 s beyond its hold of 0.5.
    EXPECT_NEAR(first.Length(), 0.6, 0.02);
    // Passing both ends of both ranges makes clips of different length unequal instead of reading
    // past the shorter one.
    EXPECT_TRUE(std::equal(first.Samples().begin(), first.Samples().end(), second.Samples().begin(), second.Samples().end()));
}

TEST(ClipSynth, DifferentNamesSoundDifferent)
{
    std::vector<const AudioClip*> firsts;
    for (const auto& [name, variants] : Effects()) firsts.push_back(&variants.front());
    for (std::size_t i = 0; i < firsts.size(); ++i)
        for (std::size_t j = i + 1; j < firsts.size(); ++j) {
            const auto a = firsts[i]->Samples(), b = firsts[j]->Samples();
            EXPECT_FALSE(std::equal(a.begin(), a.end(), b.begin(), b.end())) << firsts[i]->Name() << " and " << firsts[j]->Name();
        }
}

TEST(ClipSynth, LetterSelectRisesWithEveryLetter)
{
    const auto& notes = Effects().at("LetterSelect");
    // One crossing more in 100 ms is a step of 5 in Pitch, so neighbouring notes must lie far
    // enough apart to change the count.
    for (std::size_t k = 1; k < notes.size(); ++k) EXPECT_GT(Pitch(notes[k]), Pitch(notes[k - 1])) << "variant " << k + 1;
}

TEST(ClipSynth, MusicTracksLoopWithoutAClick)
{
    // Fatal on a mismatch, because both tracks are indexed at the end of the test.
    ASSERT_EQ(Music().size(), 2u);
    for (const AudioClip& track : Music()) {
        EXPECT_GE(track.Length(), 20.0) << track.Name();
        EXPECT_LE(track.Length(), 30.0) << track.Name();
        const Levels levels = Measure(track);
        EXPECT_GT(levels.loudest, 0.05) << track.Name();
        EXPECT_LT(levels.peak, 1.0) << track.Name();

        // The step from the last sample back to the first is no bigger than the
        // largest step anywhere inside the track.
        const auto s = track.Samples();
        int largestStep = 0;
        // Values two apart belong to the same side, so left is never compared with right.
        for (std::size_t i = 2; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 2]));
        for (int side = 0; side < 2; ++side) EXPECT_LE(std::abs(s[side] - s[s.size() - 2 + side]), largestStep) << track.Name();
    }
    EXPECT_FALSE(std::equal(Music()[0].Samples().begin(), Music()[0].Samples().begin() + 44100, Music()[1].Samples().begin()));
}

// We cannot listen here, so levels are judged by measurement: no clip may stand
// far above or below the others. Every clip is also written as a WAV for a listen.
TEST(ClipSynth, LevelsAreBalanced)
{
    const auto folder = audio_test::FreshFolder("zolan-audio-levels");
    std::vector<AudioClip> all;
    for (const auto& [name, variants] : Effects()) all.insert(all.end(), variants.begin(), variants.end());
    all.insert(all.end(), Music().begin(), Music().end());

    double quietest = 1.0, loudest = 0.0;
    std::printf("%-18s %7s %7s %7s\n", "clip", "seconds", "peak", "loud");
    for (const AudioClip& clip : all) {
        const Levels levels = Measure(clip);
        std::printf("%-18s %7.2f %7.3f %7.3f\n", clip.Name().c_str(), clip.Length(), levels.peak, levels.loudest);
        audio_test::WriteWav(folder / (clip.Name() + ".wav"), clip);
        quietest = std::min(quietest, levels.loudest);
        loudest = std::max(loudest, levels.loudest);
    }
    std::printf("written to %s\n", folder.c_str());
    // With the quietest clip at 0.1 the loudest must stay under 0.3. A silent clip has loudness 0
    // and fails here as well, since the ratio becomes infinite.
    EXPECT_LT(loudest / quietest, 3.0);
}
