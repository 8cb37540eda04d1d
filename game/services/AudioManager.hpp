#pragma once

#include "game/common/SpecialData.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/scene/Component.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animator;
class AudioDevice;
class AudioSource;
class World;
} // namespace engine

namespace ZelvoTool::Client::Sound {

// The recorded variants of one effect name.
struct SoundClip {
    std::string name;
    std::vector<engine::AudioClip> clip;
    int count = 0; // taken from clip when the manager is created
};

// An on/off toggle remembered under "Btn_" + name (on for a fresh install).
class BtnController {
public:
    std::string name;
    bool state = true;
    std::function<void(bool)> SetEvent;
    engine::Animator* animator = nullptr; // shows the state as "IsActive"

    // Reads the saved state.
    void Init();
    // Flips, shows, saves, then tells SetEvent.
    void ChangeState();
    bool GetSavedState() const;
    void SetSavedState(bool on) const;

private:
    void Show() const;
};

// All of the game's audio: one looping music channel, one voice channel for dialogues and
// a bank of effect channels. An effect asked for while every effect channel is busy is
// dropped. Plays on the open audio device, or on one of its own when none is open.
class AudioManager : public engine::Component {
public:
    // What the manager is built with; Template() is the game's stored template.
    struct Settings {
        std::vector<SoundClip> clips; // indexed by SpecialData::ClipName
        std::vector<engine::AudioClip> musics;
        int effectChannels = 8;
        std::string musicButtonName = "Music";
        std::string soundsButtonName = "Sounds";
    };
    // The synthesised effects and the two tracks (0 story, 1 puzzle), made once per run.
    static const Settings& Template();

    static constexpr float EffectVolume = 0.8f;
    static constexpr float MusicVolume = 0.12f;

    explicit AudioManager(const Settings& settings = Template());
    ~AudioManager() override;

    // The stored manager; else the first one in the world; else one made from the template.
    static AudioManager* Instance();
    static void SetInstance(AudioManager* manager) { _inctance = manager; }
    // Every play does nothing while false.
    static inline bool AllowPlay = true;

    void Awake() override;
    void OnDestroy() override;

    // An effect at 0.8 with a random variant.
    void Play(SpecialData::ClipName clipName);
    void Play(SpecialData::ClipName clipName, float volume);
    // The variant at this index (from 0); past the last variant the last one plays.
    void Play(SpecialData::ClipName clipName, int variant);
    // A voice line, cutting off the one still playing.
    void Play(const engine::AudioClip& voice, float volume);

    void PlayMusics(int index);
    void SetMusicsVolume(float volume);
    void StopAllAudioSources();
    void StopDialogueAudioSource();

    void SetVolumeMusic(bool on);
    void SetVolumeSounds(bool on);
    void ChangeMusicState();
    void ChangeSoundsState();
    // Re-reads both toggles from their saved states after a moment.
    engine::Routine SetState();

private:
    std::unique_ptr<engine::AudioDevice> _ownDevice; // before the sources: they need it to the end

public:
    std::unique_ptr<engine::AudioSource> musicAudioSource;
    std::unique_ptr<engine::AudioSource> dialogueAudioSource;
    std::vector<std::unique_ptr<engine::AudioSource>> soundsAudioSources;
    BtnController musicControllerButton;
    BtnController soundsControllerButton;
    std::vector<engine::AudioClip> musics;
    std::vector<SoundClip> Clips;

private:
    void Setup();
    void ApplyToggles();
    // The variant is an index into the set's clips.
    void PlayEffect(SpecialData::ClipName clipName, float volume, int variant);
    const SoundClip* SetOf(SpecialData::ClipName clipName) const;
    engine::AudioSource* FreeEffectChannel() const;

    bool _setUp = false;
    static inline AudioManager* _inctance = nullptr;
};

} // namespace ZelvoTool::Client::Sound
