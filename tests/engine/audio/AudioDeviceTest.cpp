/*
 * Checks which backend an AudioDevice ends on, how sources play on it and when deferred clips get
 * their samples. Time runs in two ways: the mixer plays in real time, so those tests poll with
 * WaitUntilSilent, while the silent backend moves only by Advance. SDL_mixer and
 * AudioDevice::Current are shared by the whole process, so each test has to close its device, by
 * leaving its scope, before another can take the mixer. The "disk" driver serves where the sound
 * itself has to be proved.
 */
#include "AudioTestClips.hpp"

#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <fstream>

using namespace engine;

namespace {

// A case's name from its drivers: "no-such-card" then "dummy" is NoSuchCardThenDummy.
std::string DriversName(const std::string& driver, const std::string& fallback)
{
    // Letters after a hyphen, and the first of each part, become capitals. The hyphens are dropped
    // because GoogleTest allows no such character in a case's name.
    std::string name;
    for (const std::string& text : {driver, std::string("then"), fallback}) {
        bool start = true;
        for (const char c : text) {
            if (c == '-') {
                start = true;
                continue;
            }
            // toupper is undefined for negative values, which a plain char may hold, hence the
            // cast to unsigned char.
            name += start ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            start = false;
        }
    }
    return name;
}

// The mixer keeps real time: wait for it, but never forever.
bool WaitUntilSilent(const AudioSource& source, int timeoutMs)
{
    // Polls every 10 ms, so a limit of 300 means up to 30 waits. The result tells whether the
    // source stopped in time.
    for (int waited = 0; waited < timeoutMs && source.IsPlaying(); waited += 10) SDL_Delay(10);
    return !source.IsPlaying();
}

// The first two fields are what the device is asked for, the last two what it has to end on.
struct OpenCase {
    const char* driver;
    const char* fallback;
    AudioBackend backend;
    const char* driverName;
};

class AudioDeviceOpen : public testing::TestWithParam<OpenCase> {};

} // namespace

TEST_P(AudioDeviceOpen, EndsOnAWorkingBackend)
{
    const OpenCase& c = GetParam();
    Log::Capture log;
    AudioDevice device({.driver = c.driver, .fallbackDriver = c.fallback});
    EXPECT_EQ(device.Backend(), c.backend);
    EXPECT_EQ(device.DriverName(), c.driverName);
    EXPECT_EQ(AudioDevice::Current(), &device);

    // Whatever it ended on, a source can play on it.
    AudioSource source(device);
    source.SetClip(audio_test::Sine(0.05));
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
}

// The three rows walk down the chain: the driver asked for opens, only the fallback opens, and
// neither opens, which leaves the silent backend.
INSTANTIATE_TEST_SUITE_P(AudioDevice, AudioDeviceOpen,
                         testing::Values(OpenCase{"dummy", "dummy", AudioBackend::Mixer, "dummy"},
                                         OpenCase{"no-such-driver", "dummy", AudioBackend::Mixer, "dummy"},
                                         OpenCase{"no-such-driver", "no-such-driver", AudioBackend::Silent, "silent"}),
                         [](const auto& info) { return DriversName(info.param.driver, info.param.fallback); });

TEST(AudioDevice, ClosesSoASecondDeviceCanOpen)
{
    {
        // The inner braces destroy the first device before the checks that follow.
        AudioDevice first({.driver = "dummy"});
    }
    EXPECT_EQ(AudioDevice::Current(), nullptr);
    // Mix_QuerySpec returns 0 when the mixer is not open, which shows that the library itself was
    // closed and not just Current cleared.
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
    AudioDevice second({.driver = "dummy"});
    EXPECT_EQ(second.Backend(), AudioBackend::Mixer);
}

TEST(AudioDevice, ASecondOpenDeviceStaysSilent)
{
    AudioDevice first({.driver = "dummy"});
    Log::Capture log;
    AudioDevice second({.driver = "dummy"});
    EXPECT_EQ(second.Backend(), AudioBackend::Silent);
    // The device that opened first stays the current one; the latecomer neither takes its place
    // nor disturbs its mixer.
    EXPECT_EQ(AudioDevice::Current(), &first);
    EXPECT_TRUE(log.Contains("second audio device"));
}

TEST(AudioDevice, DummyDriverPlaysAClipToItsEnd)
{
    AudioDevice device({.driver = "dummy"});
    AudioSource source(device);
    source.SetClip(audio_test::Sine(0.1));
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // The clip lasts 0.1 s; the 3 s limit only leaves room for a slow machine.
    EXPECT_TRUE(WaitUntilSilent(source, 3000));
}

TEST(AudioDevice, LoopingSourcePlaysUntilStopped)
{
    AudioDevice device({.driver = "dummy"});
    AudioSource source(device);
    source.SetClip(audio_test::Sine(0.05));
    source.SetLoop(true);
    source.Play();
    // 300 ms is six lengths of this clip, so it can still be playing only because it loops.
    EXPECT_FALSE(WaitUntilSilent(source, 300));
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioDevice, SilentBackendKeepsTimeOnTheAdvancedClock)
{
    AudioDevice device(AudioSettings::Headless());
    ASSERT_EQ(device.Backend(), AudioBackend::Silent);
    AudioSource effect(device);
    AudioSource music(device);
    effect.SetClip(audio_test::Sine(0.5));
    music.SetClip(audio_test::Sine(0.5));
    music.SetLoop(true);
    effect.Play();
    music.Play();

    device.Advance(0.3);
    EXPECT_TRUE(effect.IsPlaying());
    // 0.3 + 0.25 = 0.55 s passes the effect's end at 0.5 s. The looping music goes on, however far
    // the clock moves.
    device.Advance(0.25);
    EXPECT_FALSE(effect.IsPlaying());
    device.Advance(10.0);
    EXPECT_TRUE(music.IsPlaying());

    // A new clip cuts off the old one; Play starts it from its beginning.
    music.SetClip(audio_test::Sine(0.2));
    EXPECT_FALSE(music.IsPlaying());
    effect.Play();
    // The effect had run out, so it can be playing 0.3 s later only if Play began it again from
    // zero.
    device.Advance(0.3);
    EXPECT_TRUE(effect.IsPlaying());
}

TEST(AudioDevice, NothingPlaysWithoutAClip)
{
    AudioDevice device(AudioSettings::Headless());
    AudioSource source(device);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioDevice, SourcesBeyondTheChannelCountGetChannelsOfTheirOwn)
{
    // Two channels are asked for and three sources made, so the device has to grow to three
    // instead of sharing one.
    AudioDevice device({.driver = "dummy", .channels = 2});
    AudioSource a(device), b(device), c(device);
    EXPECT_EQ(device.ChannelCount(), 3);
    EXPECT_NE(c.Channel(), a.Channel());
    EXPECT_NE(c.Channel(), b.Channel());
    c.SetClip(audio_test::Sine(0.2));
    c.Play();
    EXPECT_TRUE(c.IsPlaying());
    EXPECT_FALSE(a.IsPlaying());
}

TEST(AudioDevice, VolumeAndMuteReachTheChannel)
{
    AudioDevice device({.driver = "dummy"});
    AudioSource source(device);
    source.SetClip(audio_test::Sine(1.0));
    source.SetLoop(true);
    source.Play();
    source.SetVolume(0.5f);
    // A volume of -1 makes Mix_Volume report the channel's volume without changing it.
    EXPECT_EQ(Mix_Volume(source.Channel(), -1), MIX_MAX_VOLUME / 2);
    source.SetMute(true);
    EXPECT_EQ(Mix_Volume(source.Channel(), -1), 0);
    EXPECT_TRUE(source.IsPlaying()); // muted, not stopped
    source.SetMute(false);
    // Muting leaves the source's own volume alone, so unmuting brings back the half and not the
    // full volume.
    EXPECT_EQ(Mix_Volume(source.Channel(), -1), MIX_MAX_VOLUME / 2);
    source.SetVolume(3.0f);
    // Volumes above 1 are held at 1.
    EXPECT_EQ(source.Volume(), 1.0f);
}

// The "disk" driver writes the mix to a file: proof a played clip reaches the output.
TEST(AudioDevice, PlayedClipReachesTheMix)
{
    const auto output = audio_test::FreshFolder("zolan-audio-disk") / "mix.raw";
    // Set before the device is made, since SDL reads the variable when it opens the disk driver.
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    {
        AudioDevice device({.driver = "disk"});
        ASSERT_EQ(device.DriverName(), "disk");
        AudioSource source(device);
        source.SetClip(audio_test::Sine(0.2, 440.0, 0.5));
        source.Play();
        ASSERT_TRUE(WaitUntilSilent(source, 3000));
    }
    unsetenv("SDL_DISKAUDIOFILE");

    // Read only after the block above has destroyed the device, so that the driver has finished
    // with the file.
    std::ifstream in(output, std::ios::binary);
    std::vector<std::int16_t> mix;
    // The loop ends at the first read that cannot fill a whole sample, so an odd byte at the end
    // is not kept.
    for (std::int16_t sample; in.read(reinterpret_cast<char*>(&sample), sizeof sample);) mix.push_back(sample);
    ASSERT_FALSE(mix.empty());
    int peak = 0;
    for (std::int16_t s : mix) peak = std::max(peak, std::abs(static_cast<int>(s)));
    // The sine was made at half strength, so the peak should be near 16384, give or take about
    // 1638. Silence or a clip at full volume would both fail.
    EXPECT_NEAR(peak, 0.5 * 32767, 0.05 * 32767);
}

namespace {

// A clip whose samples are made on demand, counting how often they are made.
AudioClip CountedClip(const char* name, std::atomic<int>& made)
{
    // The estimate is half a second of frames but the samples made last only 0.1 s, so a test can
    // tell which length is in use. The counter is atomic because a worker may make the samples,
    // and it is held by reference, so it has to outlive the clip's making.
    return AudioClip::Deferred(name, AudioClip::SampleRate / 2, [&made] {
        ++made;
        const AudioClip sine = audio_test::Sine(0.1);
        return std::vector<std::int16_t>(sine.Samples().begin(), sine.Samples().end());
    });
}

} // namespace

// Nobody hears the silent backend nor the dummy driver (where a machine with no sound card
// falls back): neither makes a deferred clip, and both count its estimate on the clock.
class AudioDeviceUnheard : public testing::TestWithParam<AudioSettings> {};

TEST_P(AudioDeviceUnheard, NeverMakesADeferredClipAndCountsItsEstimate)
{
    std::atomic<int> made = 0;
    AudioDevice device(GetParam());
    AudioSource source(device);
    AudioSource music(device);
    source.SetClip(CountedClip("Later", made));
    music.SetClip(CountedClip("Music", made));
    music.SetLoop(true);
    source.Play();
    music.Play();
    // 0.4 s is short of the 0.5 s estimate and 0.6 s is past it. Had the real 0.1 s clip been
    // used, the source would already have stopped here.
    device.Advance(0.4);
    EXPECT_TRUE(source.IsPlaying());
    device.Advance(0.2);
    EXPECT_FALSE(source.IsPlaying());
    device.Advance(10.0);
    EXPECT_TRUE(music.IsPlaying());
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    // Neither playing, looping nor stopping asked for the samples.
    EXPECT_EQ(made, 0);
}

INSTANTIATE_TEST_SUITE_P(AudioDevice, AudioDeviceUnheard,
                         testing::Values(AudioSettings::Headless(), AudioSettings{.driver = "dummy"},
                                         AudioSettings{.driver = "no-such-card", .fallbackDriver = "dummy"}),
                         [](const auto& info) {
                             // The headless settings are named by their silent flag, which keeps
                             // their case's name apart from the dummy driver's.
                             return info.param.silent ? std::string("Silent")
                                                      : DriversName(info.param.driver, info.param.fallbackDriver);
                         });

// The "disk" driver is heard (it writes the mix to a file), so a deferred clip is made for it.
TEST(AudioDevice, TheMixerStartsADeferredClipOnceAWorkerHasMadeIt)
{
    const auto output = audio_test::FreshFolder("zolan-audio-deferred") / "mix.raw";
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    std::atomic<int> made = 0;
    {
        AudioDevice device({.driver = "disk"});
        ASSERT_EQ(device.Backend(), AudioBackend::Mixer);
        ASSERT_EQ(device.DriverName(), "disk");
        AudioSource source(device);
        const AudioClip clip = CountedClip("Later", made);
        source.SetClip(clip);
        source.Play();
        EXPECT_TRUE(source.IsPlaying()); // waiting for its samples counts as playing
        for (int waited = 0; waited < 3000 && !clip.IsReady(); waited += 10) SDL_Delay(10);
        ASSERT_TRUE(clip.IsReady());
        // Comes after the samples are ready, so the device gets a turn to start the waiting clip
        // before the test waits for its end.
        device.Advance(0.016);
        EXPECT_TRUE(WaitUntilSilent(source, 3000));
        EXPECT_EQ(made, 1);
        // Once made, the clip reports its real length, 0.1 s, and no longer the half second it was
        // estimated at.
        EXPECT_EQ(clip.FrameCount(), audio_test::Sine(0.1).FrameCount());
    }
    unsetenv("SDL_DISKAUDIOFILE");
}

// Opened on a worker, a device ends on the backend a device opened at once ends on, and
// what was set while it opened reaches the mixer.
TEST(AudioDevice, ADeviceOpenedInTheBackgroundEndsWhereOneOpenedAtOnceDoes)
{
    std::string driver;
    AudioBackend backend;
    {
        // What the default settings open depends on the machine, so the outcome is recorded here
        // and not fixed. The block closes this device first; left open, it would force the later
        // one to be silent.
        AudioDevice now{AudioSettings{}};
        backend = now.Backend();
        driver = now.DriverName();
    }
    AudioSettings settings;
    settings.openInBackground = true;
    AudioDevice later(settings);
    AudioSource source(later);
    source.SetVolume(0.5f);
    // The background opening may still be under way at this point, yet the answer has to be the
    // final one.
    EXPECT_EQ(later.Backend(), backend);
    EXPECT_EQ(later.DriverName(), driver);
    if (backend == AudioBackend::Mixer) {
        // Channel 0 belongs to the only source, whose volume was set right after the device was
        // made. The silent backend has no mixer channel to ask.
        EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
    }
    source.SetClip(audio_test::Sine(0.05));
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
}
