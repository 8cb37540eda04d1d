/*
 * Plays music, voice lines and sound effects through separate audio sources and keeps two saved
 * toggles that mute music and effects. Template builds the clips once, the constructor makes the
 * sources, and Setup registers the shared instance, connects the toggles and applies their saved
 * state. Both Awake and Instance call Setup, so a manager can be used before it wakes, and the
 * _setUp flag makes the second call do nothing. Effects pass through SetOf, which rejects clips
 * without sound, and then PlayEffect, which picks a free channel.
 */
#include "game/services/AudioManager.hpp"

#include "game/persistence/SaveLoadHandler.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/ClipSynth.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/scene/World.hpp"

#include <algorithm>

namespace ZelvoTool::Client::Sound {

// Loads and shows the saved state without firing SetEvent, so the caller has to apply the effect
// itself, as ApplyToggles does.
void BtnController::Init()
{
    state = GetSavedState();
    Show();
}

void BtnController::ChangeState()
{
    state = !state;
    Show();
    SetSavedState(state);
    // Called last, when the new state is already shown and saved. The callback may be unset, in
    // which case only the display and the saved value change.
    if (SetEvent) SetEvent(state);
}

bool BtnController::GetSavedState() const
{
    // With nothing saved the toggle starts on. The name is part of the key, so it must be set
    // before Init, and renaming a button abandons its saved state.
    return SaveLoadHandler::GetBool("Btn_" + name, true);
}
void BtnController::SetSavedState(bool on) const
{
    SaveLoadHandler::SetBool("Btn_" + name, on);
}

void BtnController::Show() const
{
    if (animator) animator->SetBool("IsActive", state);
}

const AudioManager::Settings& AudioManager::Template()
{
    // Built on the first call and shared afterwards, so the sounds are synthesized only once.
    static const Settings settings = [] {
        Settings made;
        engine::ClipBank effects = engine::ClipSynth::BuildEffects();
        // Each set lands at the index equal to its ClipName value, which SetOf relies on. A name
        // without a sound is logged but still added as an empty set, because skipping it would
        // shift all later clips by one.
        for (std::size_t i = 0; i < SpecialData::ClipCount; ++i) {
            SoundClip set;
            set.name = std::string(SpecialData::Name(static_cast<SpecialData::ClipName>(i)));
            if (i != 0) {
                auto found = effects.find(set.name);
                if (found != effects.end())
                    set.clip = found->second;
                else
                    engine::Log::Error("AudioManager: no sound for " + set.name);
            }
            made.clips.push_back(std::move(set));
        }
        made.musics = engine::ClipSynth::BuildMusic();
        return made;
    }();
    return settings;
}

AudioManager::AudioManager(const Settings& settings) : musics(settings.musics), Clips(settings.clips)
{
    engine::AudioDevice* device = engine::AudioDevice::Current();
    if (!device) {
        // A device is created and owned here only when none is current; otherwise the sources
        // share the existing one.
        _ownDevice = std::make_unique<engine::AudioDevice>();
        device = _ownDevice.get();
    }
    musicAudioSource = std::make_unique<engine::AudioSource>(*device);
    musicAudioSource->SetLoop(true);
    dialogueAudioSource = std::make_unique<engine::AudioSource>(*device);
    // There is at least one effect channel, even if the settings ask for 0.
    for (int i = 0; i < std::max(settings.effectChannels, 1); ++i)
        soundsAudioSources.push_back(std::make_unique<engine::AudioSource>(*device));
    musicControllerButton.name = settings.musicButtonName;
    soundsControllerButton.name = settings.soundsButtonName;
}

// A manager found while inactive never wakes, so OnDestroy alone would leave it stored.
AudioManager::~AudioManager()
{
    if (_inctance == this) _inctance = nullptr;
}

AudioManager* AudioManager::Instance()
{
    if (_inctance) return _inctance;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    if (auto* found = world->FindComponent<AudioManager>(true)) {
        found->Setup();
        return found;
    }
    world->CreateObject("AudioManager").AddComponent<AudioManager>();
    // Returns what Setup stored, so this counts on Awake having run inside AddComponent.
    return _inctance;
}

void AudioManager::Awake()
{
    Setup();
}

void AudioManager::OnDestroy()
{
    // Cleared only while it still points here, so a manager going away does not unregister another
    // one.
    if (_inctance == this) _inctance = nullptr;
}

void AudioManager::Setup()
{
    if (_setUp) return;
    _setUp = true;
    GetWorld().DontDestroyOnLoad(Object());
    _inctance = this;
    // The counts are taken from the loaded variants; SetOf treats a count of 0 as no sound.
    for (auto& set : Clips) set.count = static_cast<int>(set.clip.size());
    musicControllerButton.SetEvent = [this](bool on) { SetVolumeMusic(on); };
    soundsControllerButton.SetEvent = [this](bool on) { SetVolumeSounds(on); };
    ApplyToggles();
}

void AudioManager::ApplyToggles()
{
    musicControllerButton.Init();
    soundsControllerButton.Init();
    // Applied by hand because Init does not fire SetEvent; without these calls a saved "off" would
    // show on the button but not mute anything.
    SetVolumeMusic(musicControllerButton.state);
    SetVolumeSounds(soundsControllerButton.state);
}

void AudioManager::Play(SpecialData::ClipName clipName)
{
    Play(clipName, EffectVolume);
}

void AudioManager::Play(SpecialData::ClipName clipName, float volume)
{
    const SoundClip* set = SetOf(clipName);
    if (set) PlayEffect(clipName, volume, engine::Random::Range(0, set->count));
}

void AudioManager::Play(SpecialData::ClipName clipName, int variant)
{
    const SoundClip* set = SetOf(clipName);
    // An out-of-range variant is pulled to the nearest one: with 3 variants, 7 plays index 2 and
    // -1 plays index 0. SetOf has already ruled out a count of 0, which would leave clamp with
    // crossed bounds.
    if (set) PlayEffect(clipName, EffectVolume, std::clamp(variant, 0, set->count - 1));
}

// Voice has a single source, so a new line takes the place of the one before. It obeys AllowPlay,
// but neither toggle mutes it.
void AudioManager::Play(const engine::AudioClip& voice, float volume)
{
    if (!AllowPlay) return;
    dialogueAudioSource->SetVolume(volume);
    dialogueAudioSource->SetClip(voice);
    dialogueAudioSource->Play();
}

// The variant must be a valid index into the clip's set, since it is not checked here; both
// callers go through SetOf first.
void AudioManager::PlayEffect(SpecialData::ClipName clipName, float volume, int variant)
{
    if (clipName == SpecialData::ClipName::None || !AllowPlay) return;
    engine::AudioSource* channel = FreeEffectChannel();
    // When all channels are busy the new effect is dropped and the playing ones are left alone.
    if (!channel) return;
    channel->SetVolume(volume);
    channel->SetClip(SetOf(clipName)->clip[static_cast<std::size_t>(variant)]);
    channel->Play();
}

// Null for None and for a name without recorded variants.
const SoundClip* AudioManager::SetOf(SpecialData::ClipName clipName) const
{
    const auto index = static_cast<std::size_t>(clipName);
    if (clipName == SpecialData::ClipName::None) return nullptr;
    // A negative enum value turns into a huge index after the cast, so this one upper bound
    // catches both ends.
    if (index >= Clips.size() || Clips[index].count <= 0) {
        engine::Log::Warning("AudioManager: no sound for clip " + std::to_string(index));
        return nullptr;
    }
    return &Clips[index];
}

// From the last channel to the first: the first one not playing.
engine::AudioSource* AudioManager::FreeEffectChannel() const
{
    for (auto it = soundsAudioSources.rbegin(); it != soundsAudioSources.rend(); ++it)
        if (!(*it)->IsPlaying()) return it->get();
    return nullptr;
}

void AudioManager::PlayMusics(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= musics.size()) {
        engine::Log::Warning("AudioManager: no music " + std::to_string(index));
        return;
    }
    // The volume goes back to MusicVolume with each new track, undoing an earlier SetMusicsVolume.
    // The loop flag from the constructor still holds.
    musicAudioSource->SetVolume(MusicVolume);
    musicAudioSource->SetClip(musics[static_cast<std::size_t>(index)]);
    musicAudioSource->Play();
}

void AudioManager::SetMusicsVolume(float volume)
{
    musicAudioSource->SetVolume(volume);
}

void AudioManager::StopAllAudioSources()
{
    musicAudioSource->Stop();
    dialogueAudioSource->Stop();
    for (auto& channel : soundsAudioSources) channel->Stop();
}

void AudioManager::StopDialogueAudioSource()
{
    dialogueAudioSource->Stop();
}

void AudioManager::SetVolumeMusic(bool on)
{
    // Muting leaves the volume setting untouched, so switching music back on does not need to know
    // the former level.
    musicAudioSource->SetMute(!on);
}

void AudioManager::SetVolumeSounds(bool on)
{
    for (auto& channel : soundsAudioSources) channel->SetMute(!on);
}

void AudioManager::ChangeMusicState()
{
    musicControllerButton.ChangeState();
}
void AudioManager::ChangeSoundsState()
{
    soundsControllerButton.ChangeState();
}

engine::Routine AudioManager::SetState()
{
    co_await engine::WaitSeconds(0.0001);
    // Reads the saved values again after the short wait, so a toggle changed in storage meanwhile
    // is picked up as well.
    ApplyToggles();
}

} // namespace ZelvoTool::Client::Sound
