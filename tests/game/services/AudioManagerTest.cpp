/*
 * Drives an AudioManager built from synthetic tones and checks which source plays which clip, at
 * what volume and whether it is muted. A test puts a manager into the world, asks it to play and
 * then looks at its music, effect and dialogue sources directly; Frame moves scene time and audio
 * time together so that tones run out. The world is dropped before the audio device, also where a
 * test swaps in a device of its own. The saved toggles and the static AllowPlay switch live
 * outside the manager, so they outlast it.
 */
#include "tests/support/PersistenceFixture.hpp"

#include "game/puzzle/BoardWheelScene.hpp"
#include "game/puzzle/WheelController.hpp"
#include "game/services/AudioManager.hpp"

#include "engine/camera/Camera.hpp"
#include "engine/ui/Button.hpp"

#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/scene/World.hpp"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <set>

using ZelvoTool::Client::Sound::AudioManager;
using Clip = SpecialData::ClipName;

namespace {

// A quiet tone of this length, so tests control how long a channel stays busy.
engine::AudioClip Tone(const std::string& name, double seconds)
{
    const auto frames = static_cast<std::size_t>(seconds * engine::AudioClip::SampleRate);
    std::vector<std::int16_t> samples(frames * engine::AudioClip::Channels);
    // i / 2 is an integer division, so samples 0 and 1 both take sin(0), samples 2 and 3 both
    // sin(0.05): the two channels of a stereo frame get the same value. The peak of 800 stays far
    // inside the 16-bit range.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(800 * std::sin(static_cast<double>(i / 2) * 0.05));
    return engine::AudioClip(name, std::move(samples));
}

// Builds one entry per clip name at the index of its enum value. Variant names count from 1 while
// variants are asked for from 0, so variant 0 of Shuffle is heard as "Shuffle1".
AudioManager::Settings SmallSettings(int effectChannels)
{
    AudioManager::Settings settings;
    settings.effectChannels = effectChannels;
    for (std::size_t i = 0; i < SpecialData::ClipCount; ++i) {
        ZelvoTool::Client::Sound::SoundClip set;
        set.name = std::string(SpecialData::Name(static_cast<Clip>(i)));
        if (i != 0)
            for (int k = 1; k <= 3; ++k) set.clip.push_back(Tone(set.name + std::to_string(k), 2.0));
        settings.clips.push_back(std::move(set));
    }
    settings.musics = {Tone("Story", 4.0), Tone("Puzzle", 4.0)};
    return settings;
}

class AudioManagerTest : public PersistenceFixture {
protected:
    void TearDown() override
    {
        world.reset();
        device.reset();
        PersistenceFixture::TearDown();
    }

    AudioManager& AddManager(int effectChannels = 4)
    {
        return world->CreateObject("AudioManager").AddComponent<AudioManager>(SmallSettings(effectChannels));
    }
    void Frame(double seconds = 1.0 / 60.0)
    {
        world->Step(engine::Clock::FromSeconds(seconds));
        device->Advance(seconds);
    }

    std::unique_ptr<engine::AudioDevice> device = std::make_unique<engine::AudioDevice>(engine::AudioSettings::Headless());
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
};

using AudioManagerMixer = AudioManagerTest;

// An idle source gives nullopt, so comparing it with a clip name fails whatever clip it was last
// given.
std::optional<std::string> Playing(const engine::AudioSource& source)
{
    if (!source.IsPlaying()) return std::nullopt;
    return source.Clip().Name();
}

TEST_F(AudioManagerTest, WithNoSoundCardTheGameStillPlays)
{
    world.reset();
    device.reset();
    engine::AudioSettings noCard;
    noCard.driver = "no-such-card";
    noCard.fallbackDriver = "no-such-fallback";
    device = std::make_unique<engine::AudioDevice>(noCard);
    world = std::make_unique<engine::World>();
    ASSERT_EQ(device->Backend(), engine::AudioBackend::Silent);

    auto& audio = AddManager();
    audio.PlayMusics(0);
    audio.Play(Clip::ClickButton);
    EXPECT_EQ(Playing(*audio.musicAudioSource), "Story");
    EXPECT_TRUE(audio.soundsAudioSources.back()->IsPlaying());
    // 2.5 seconds outlast the 2-second effect but not the 4-second music, so the music check does
    // not depend on looping.
    Frame(2.5);
    EXPECT_FALSE(audio.soundsAudioSources.back()->IsPlaying());
    EXPECT_TRUE(audio.musicAudioSource->IsPlaying());
}

TEST_F(AudioManagerTest, AFreshInstallStartsWithMusicAndEffectsOn)
{
    auto& audio = AddManager();
    EXPECT_TRUE(audio.musicControllerButton.state);
    EXPECT_TRUE(audio.soundsControllerButton.state);
    EXPECT_FALSE(audio.musicAudioSource->Mute());
    EXPECT_FALSE(audio.soundsAudioSources.front()->Mute());
    EXPECT_EQ(AudioManager::Instance(), &audio);
}

TEST_F(AudioManagerTest, TogglesAreRememberedUnderTheirButtonNames)
{
    AddManager().ChangeMusicState();
    EXPECT_EQ(engine::Preferences::GetInt("Btn_Music", -1), 0);
    EXPECT_FALSE(engine::Preferences::HasKey("Btn_Sounds"));
    // Preferences outlive the world, so the manager added to the new one starts from what the
    // first saved, as after a restart.
    world = std::make_unique<engine::World>();
    auto& audio = AddManager();
    EXPECT_FALSE(audio.musicControllerButton.state);
    EXPECT_TRUE(audio.musicAudioSource->Mute());
    EXPECT_FALSE(audio.soundsAudioSources.front()->Mute());
}

// With three channels the search runs 2, 1, 0. Shuffle, Applaud and Coin fill them in that order,
// so WrongInput finds none free and is dropped without cutting off a playing effect; once the
// tones have run out, the search begins at 2 again.
TEST_F(AudioManagerTest, EffectsScanFromTheLastChannelAndDropWhenAllAreBusy)
{
    auto& audio = AddManager(3);
    audio.Play(Clip::Shuffle, 0);
    EXPECT_EQ(Playing(*audio.soundsAudioSources[2]), "Shuffle1");
    audio.Play(Clip::Applaud, 1);
    EXPECT_EQ(Playing(*audio.soundsAudioSources[1]), "Applaud2");

    // One free channel, two effects in the same frame.
    audio.Play(Clip::Coin, 2);
    audio.Play(Clip::WrongInput, 0);
    EXPECT_EQ(Playing(*audio.soundsAudioSources[0]), "Coin3");
    EXPECT_EQ(Playing(*audio.soundsAudioSources[1]), "Applaud2");
    EXPECT_EQ(Playing(*audio.soundsAudioSources[2]), "Shuffle1");

    Frame(2.5);
    audio.Play(Clip::WrongInput, 0);
    EXPECT_EQ(Playing(*audio.soundsAudioSources[2]), "WrongInput1");
}

// The index is held to the range of the three variants: 16 ends at index 2, which is
// LetterSelect3, and -1 at index 0, which is LetterSelect1.
TEST_F(AudioManagerTest, AVariantIsTakenByItsIndexAndPastTheLastTheLastPlays)
{
    auto& audio = AddManager(1);
    const struct {
        int variant;
        const char* plays;
    } cases[] = {{0, "LetterSelect1"}, {1, "LetterSelect2"}, {2, "LetterSelect3"}, {16, "LetterSelect3"}, {-1, "LetterSelect1"}};
    for (const auto& c : cases) {
        // The one channel has to be freed first, or the next effect would be dropped as busy.
        audio.StopAllAudioSources();
        audio.Play(Clip::LetterSelect, c.variant);
        EXPECT_EQ(Playing(*audio.soundsAudioSources[0]), c.plays) << c.variant;
        EXPECT_FLOAT_EQ(audio.soundsAudioSources[0]->Volume(), AudioManager::EffectVolume);
    }
}

TEST_F(AudioManagerTest, RandomPlaysReachEveryVariantAtTheGivenVolume)
{
    auto& audio = AddManager(1);
    std::set<std::string> heard;
    for (int i = 0; i < 60; ++i) {
        audio.StopAllAudioSources();
        // A float as second argument is a volume and leaves the variant to chance; an int there
        // would pick the variant.
        audio.Play(Clip::Coin, 0.25f);
        heard.insert(audio.soundsAudioSources[0]->Clip().Name());
    }
    EXPECT_EQ(heard, (std::set<std::string>{"Coin1", "Coin2", "Coin3"}));
    EXPECT_FLOAT_EQ(audio.soundsAudioSources[0]->Volume(), 0.25f);
}

TEST_F(AudioManagerTest, NoneAndDisallowedPlaysAreSilent)
{
    auto& audio = AddManager(2);
    audio.Play(Clip::None);
    audio.Play(Clip::None, 2);
    EXPECT_FALSE(audio.soundsAudioSources[0]->IsPlaying());
    EXPECT_FALSE(audio.soundsAudioSources[1]->IsPlaying());

    // The switch is static, so it is turned back on before the checks; left off, it would silence
    // the tests that run later in the process.
    AudioManager::AllowPlay = false;
    audio.Play(Clip::ClickButton);
    audio.Play(Tone("Line", 1.0), 1.0f);
    AudioManager::AllowPlay = true;
    EXPECT_FALSE(audio.soundsAudioSources[1]->IsPlaying());
    EXPECT_FALSE(audio.dialogueAudioSource->IsPlaying());
}

TEST_F(AudioManagerTest, SetStateReadsTheSavedTogglesAgain)
{
    auto& audio = AddManager();
    engine::Preferences::SetInt("Btn_Sounds", 0);
    // The saved value is changed behind the manager's back, and starting the routine does not
    // apply it at once: the effects are still unmuted until frames have passed.
    audio.StartRoutine(audio.SetState());
    EXPECT_FALSE(audio.soundsAudioSources[0]->Mute());
    Frame();
    Frame();
    EXPECT_FALSE(audio.soundsControllerButton.state);
    EXPECT_TRUE(audio.soundsAudioSources[0]->Mute());
    EXPECT_FALSE(audio.musicAudioSource->Mute());
}

TEST_F(AudioManagerTest, TheTemplateHasEverySoundTheGameNames)
{
    const auto& game = AudioManager::Template();
    ASSERT_EQ(game.clips.size(), SpecialData::ClipCount);
    EXPECT_TRUE(game.clips[0].clip.empty());
    for (std::size_t i = 1; i < SpecialData::ClipCount; ++i) {
        EXPECT_EQ(game.clips[i].name, SpecialData::Name(static_cast<Clip>(i)));
        EXPECT_FALSE(game.clips[i].clip.empty()) << game.clips[i].name;
    }
    EXPECT_EQ(game.clips[static_cast<std::size_t>(Clip::LetterSelect)].clip.size(), 15u);
    EXPECT_EQ(game.musics.size(), 2u);
}

TEST_F(AudioManagerTest, InstanceMakesAManagerFromTheTemplateWhenThereIsNone)
{
    // Asking for the instance with no manager in the world creates one, on an object of its own
    // with the template's clips; asking again gives the same one.
    AudioManager* audio = AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->Object().Name(), "AudioManager");
    EXPECT_EQ(audio->Clips[static_cast<std::size_t>(Clip::LetterSelect)].count, 15);
    audio->PlayMusics(1);
    EXPECT_TRUE(audio->musicAudioSource->IsPlaying());
    EXPECT_EQ(AudioManager::Instance(), audio);
}

// On a real mixer (the dummy driver), so the mute is what the mixer is told.
TEST_F(AudioManagerMixer, EffectsOffMutesPlayingEffectsButNotVoiceLines)
{
    world.reset();
    device.reset();
    device = std::make_unique<engine::AudioDevice>(engine::AudioSettings{});
    world = std::make_unique<engine::World>();
    if (device->Backend() != engine::AudioBackend::Mixer) GTEST_SKIP() << "no mixer here";

    auto& audio = AddManager(2);
    audio.Play(Clip::CorrectInput);
    audio.Play(Tone("Line", 3.0), 1.0f);
    audio.ChangeSoundsState();

    const auto& effect = *audio.soundsAudioSources[1];
    EXPECT_TRUE(effect.IsPlaying());
    // Mix_Volume with -1 reads a channel's volume without changing it. The muted effect goes on
    // playing at 0 and keeps its channel.
    EXPECT_EQ(Mix_Volume(effect.Channel(), -1), 0);
    EXPECT_TRUE(audio.dialogueAudioSource->IsPlaying());
    EXPECT_EQ(Mix_Volume(audio.dialogueAudioSource->Channel(), -1), MIX_MAX_VOLUME);

    audio.Play(Clip::ClickButton);
    EXPECT_EQ(Mix_Volume(audio.soundsAudioSources[0]->Channel(), -1), 0);
    audio.ChangeSoundsState();
    // Unmuting brings back the effect volume, not the full one: at 0.5 it would be 64 of the
    // mixer's 128 steps.
    EXPECT_EQ(Mix_Volume(effect.Channel(), -1), static_cast<int>(std::lround(AudioManager::EffectVolume * MIX_MAX_VOLUME)));
}

} // namespace

// The wheel speaks through the manager: each picked letter its own step, the shuffle button its sound.
TEST_F(AudioManagerTest, TheWheelPlaysALetterStepPerPickAndTheShuffle)
{
    engine::Camera::SetScreenSize(1080, 1920);
    auto& audio = AddManager(4);
    const BoardWheelScene scene = BoardWheelScene::Build(*world, nullptr);
    scene.wheel->ManageInputCharacters("کتاب");
    Frame();
    ASSERT_TRUE(scene.wheel->playLetterSelect);
    scene.wheel->playLetterSelect(2);
    scene.shuffleButton->Click();
    // Both sounds overlap on different channels, so names are gathered from all of them. The
    // shuffle may use any variant, hence the match on the prefix alone.
    std::set<std::string> playing;
    for (const auto& source : audio.soundsAudioSources)
        if (const auto name = Playing(*source)) playing.insert(*name);
    EXPECT_TRUE(playing.contains("LetterSelect3"));
    EXPECT_EQ(std::count_if(playing.begin(), playing.end(), [](const std::string& n) { return n.starts_with("Shuffle"); }), 1);
}
