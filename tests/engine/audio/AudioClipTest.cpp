/*
 * Checks that clips share their sample buffer when copied, that a WAV in another format is
 * converted on loading, and that a failed load gives an empty result plus a log entry.
 */
#include "AudioTestClips.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Log.hpp"

#include <gtest/gtest.h>

using namespace engine;

TEST(AudioClip, CopiesShareOneBuffer)
{
    const AudioClip clip = audio_test::Sine(0.5);
    const AudioClip copy = clip;
    EXPECT_TRUE(copy.SharesSamplesWith(clip));
    EXPECT_EQ(copy.Samples().data(), clip.Samples().data());
    EXPECT_DOUBLE_EQ(clip.Length(), 0.5);
    EXPECT_TRUE(AudioClip().IsEmpty());
}

TEST(AudioClip, WavOfAnotherFormatIsConvertedToTheMixFormat)
{
    const auto file = audio_test::FreshFolder("zolan-audio-clip") / "Knock.wav";
    std::vector<std::int16_t> mono(22050, 12000); // one second, mono, 22.05 kHz
    audio_test::WriteWav(file, mono, 22050, 1);

    const auto clip = AudioClip::Load(file);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "Knock");
    EXPECT_NEAR(clip->Length(), 1.0, 0.01);
    // The input is a constant 12000, so resampling and spreading mono over two channels should
    // leave that level. Reading the middle keeps clear of filter effects at either end.
    const auto middle = clip->Samples()[clip->Samples().size() / 2];
    EXPECT_NEAR(middle, 12000, 200);
}

TEST(AudioClip, UnreadableFilesAreReportedNotLoaded)
{
    const auto folder = audio_test::FreshFolder("zolan-audio-bad");
    std::ofstream(folder / "Broken.wav") << "not a wav";
    // The capture has to exist before the two loads, since it counts the message each of them
    // logs.
    Log::Capture log;
    EXPECT_FALSE(AudioClip::Load(folder / "Broken.wav"));
    EXPECT_FALSE(AudioClip::Load(folder / "Missing.ogg"));
    EXPECT_EQ(log.Count("Audio clip not loaded"), 2u);
}
