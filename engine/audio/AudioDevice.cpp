#include "engine/audio/AudioDevice.hpp"

#include "engine/core/Log.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// An empty driver name leaves the choice to SDL (and SDL_AUDIODRIVER).
bool InitAudioSubsystem(const std::string& driver)
{
    if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    const bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return ok;
}

} // namespace

AudioDevice::AudioDevice(const AudioSettings& settings) : _settings(settings)
{
    if (_current) {
        Log::Error("A second audio device was asked for; it stays silent");
        _settings.silent = true;
    } else {
        _current = this;
        // Only a first try with SDL's own choice goes to the worker: naming a driver sets
        // a hint, and hints must not change while the main thread reads them.
        if (!_settings.silent && _settings.openInBackground && _settings.driver.empty())
            _opening = std::async(std::launch::async, [frames = _settings.bufferFrames] {
                Attempt attempt = OpenMixer("", frames);
                SDL_TLSCleanup(); // SDL keeps its error text per thread; this one is not SDL's own
                return attempt;
            });
    }
    AddChannels(std::max(_settings.channels, 1));
    if (!_opening.valid()) Finish();
}

AudioDevice::~AudioDevice()
{
    Finish();
    if (_backend == AudioBackend::Mixer) {
        Mix_HaltChannel(-1);
        for (auto& channel : _channels) Mix_FreeChunk(channel.chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (_current == this) _current = nullptr;
}

void AudioDevice::Finish() const
{
    if (_finished) return;
    _finished = true;
    if (!_settings.silent) {
        Attempt first = _opening.valid() ? _opening.get() : OpenMixer(_settings.driver, _settings.bufferFrames);
        for (const std::string& line : first.warnings) Log::Warning(line);
        if (!first.opened && _settings.fallbackDriver != _settings.driver) {
            const Attempt fallback = OpenMixer(_settings.fallbackDriver, _settings.bufferFrames);
            for (const std::string& line : fallback.warnings) Log::Warning(line);
            first.opened = fallback.opened;
        }
        if (first.opened) {
            _backend = AudioBackend::Mixer;
            _driverName = SDL_GetCurrentAudioDriver();
            Mix_Init(MIX_INIT_OGG);
            Mix_AllocateChannels(static_cast<int>(_channels.size()));
            for (std::size_t i = 0; i < _channels.size(); ++i)
                Mix_Volume(static_cast<int>(i), static_cast<int>(std::lround(_channels[i].volume * MIX_MAX_VOLUME)));
        }
    }
    Log::Info("Audio: " + _driverName + ", " + std::to_string(ChannelCount()) + " channels");
}

AudioBackend AudioDevice::Backend() const
{
    Finish();
    return _backend;
}

const std::string& AudioDevice::DriverName() const
{
    Finish();
    return _driverName;
}

AudioDevice::Attempt AudioDevice::OpenMixer(const std::string& driver, int bufferFrames)
{
    const std::string shown = driver.empty() ? "default" : driver;
    Attempt attempt;
    if (!InitAudioSubsystem(driver)) {
        attempt.warnings.push_back("Audio driver " + shown + " not available: " + SDL_GetError());
        return attempt;
    }
    // No format changes allowed: SDL converts for the hardware, so every clip
    // can be handed to the mixer as it is.
    if (Mix_OpenAudioDevice(AudioClip::SampleRate, AUDIO_S16SYS, AudioClip::Channels, bufferFrames, nullptr, 0) != 0) {
        attempt.warnings.push_back("Audio device not opened on " + shown + ": " + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return attempt;
    }
    attempt.opened = true;
    return attempt;
}

void AudioDevice::AddChannels(int count)
{
    _channels.resize(_channels.size() + static_cast<std::size_t>(count));
    // Still opening: Finish() allocates them all.
    if (_finished && _backend == AudioBackend::Mixer) Mix_AllocateChannels(ChannelCount());
}

void AudioDevice::Advance(double seconds)
{
    if (seconds > 0) _silentClock += std::llround(seconds * AudioClip::SampleRate);
    // Nothing plays before the device is finished.
    if (!_finished) return;
    for (std::size_t i = 0; i < _channels.size(); ++i)
        if (_channels[i].waiting && _channels[i].clip.IsReady()) StartMixer(static_cast<int>(i));
}

int AudioDevice::ClaimChannel()
{
    auto free = std::find_if(_channels.begin(), _channels.end(), [](const Channel& c) { return !c.claimed; });
    if (free == _channels.end()) {
        AddChannels(1);
        free = _channels.end() - 1;
    }
    free->claimed = true;
    return static_cast<int>(free - _channels.begin());
}

void AudioDevice::ReleaseChannel(int channel)
{
    Stop(channel);
    _channels[channel].claimed = false;
}

void AudioDevice::Play(int channel, const AudioClip& clip, bool loop)
{
    Finish();
    Stop(channel);
    if (clip.IsEmpty()) return;
    Channel& state = _channels[channel];
    state.clip = clip;
    state.loop = loop;
    // Nobody hears the dummy driver (a machine with no sound card): a clip not made yet is
    // never made for it, and keeps time as on the silent backend.
    if (_backend == AudioBackend::Silent || (!clip.IsReady() && _driverName == "dummy")) {
        state.playing = true;
        state.startFrame = _silentClock;
        return;
    }
    if (!clip.IsReady()) {
        clip.MakeInBackground();
        state.waiting = true;
        return;
    }
    StartMixer(channel);
}

void AudioDevice::StartMixer(int channel)
{
    Channel& state = _channels[channel];
    const AudioClip& clip = state.clip;
    state.waiting = false;
    if (clip.IsEmpty()) return;
    // The mixer only reads the buffer; the clip held above keeps it alive.
    auto* bytes = const_cast<Uint8*>(reinterpret_cast<const Uint8*>(clip.Samples().data()));
    state.chunk = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(clip.Samples().size_bytes()));
    if (!state.chunk || Mix_PlayChannel(channel, state.chunk, state.loop ? -1 : 0) < 0)
        Log::Warning("Audio clip " + clip.Name() + " not played: " + Mix_GetError());
}

void AudioDevice::Stop(int channel)
{
    Finish();
    Channel& state = _channels[channel];
    if (_backend == AudioBackend::Mixer) {
        Mix_HaltChannel(channel);
        // Halting waits for the mixer thread, so the chunk is no longer in use.
        Mix_FreeChunk(state.chunk);
        state.chunk = nullptr;
    }
    state.playing = false;
    state.waiting = false;
    state.clip = AudioClip();
}

bool AudioDevice::IsPlaying(int channel) const
{
    Finish();
    const Channel& state = _channels[channel];
    if (state.playing)
        return state.loop || _silentClock - state.startFrame < static_cast<std::int64_t>(state.clip.EstimatedFrameCount());
    return _backend == AudioBackend::Mixer && (state.waiting || (state.chunk && Mix_Playing(channel) != 0));
}

void AudioDevice::SetVolume(int channel, float volume)
{
    _channels[channel].volume = std::clamp(volume, 0.0f, 1.0f);
    if (_finished && _backend == AudioBackend::Mixer)
        Mix_Volume(channel, static_cast<int>(std::lround(_channels[channel].volume * MIX_MAX_VOLUME)));
}

} // namespace engine
