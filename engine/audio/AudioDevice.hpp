#pragma once

#include "engine/audio/AudioClip.hpp"

#include <cstdint>
#include <future>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

enum class AudioBackend {
    Mixer,  // SDL_mixer on a real, "dummy" or "disk" driver
    Silent, // no SDL audio at all; channels only keep time
};

struct AudioSettings {
    // Driver tried first; empty means SDL's own choice (SDL_AUDIODRIVER).
    std::string driver;
    // Driver tried when the first one cannot be opened (no sound card).
    std::string fallbackDriver = "dummy";
    // Mixer channels made at open; sources beyond them add channels.
    int channels = 16;
    int bufferFrames = 1024;
    // Nothing is opened; channels keep time on the clock the game advances.
    bool silent = false;
    // The first driver is tried on a worker thread, so a slow sound system never holds up
    // the window; the device is finished when it is first used (or asked about).
    bool openInBackground = false;

    // What headless runs use, so they repeat exactly.
    static AudioSettings Headless()
    {
        AudioSettings settings;
        settings.silent = true;
        return settings;
    }
};

// The one sound output of the process: opens the mixer at 44.1 kHz stereo and
// falls back to the fallback driver, then to the silent backend, so the game
// always has somewhere to play. Closes on destruction; every AudioSource made
// on it must be gone by then. Only one device may be open at a time.
//
// Silent backend: a channel counts as playing until its clip's length has
// passed on the clock that Advance() moves (the game calls it once a frame with
// the frame time); looping channels play until stopped. It never makes a
// deferred clip's samples: their estimated length is what it counts.
//
// Mixer backend: a deferred clip not made yet is made on a worker thread and
// starts at the first Advance() after it is ready; the channel counts as playing
// meanwhile, so a long track never stalls a frame. On the "dummy" driver, which
// plays into nothing, such a clip is never made: its channel keeps time as on the
// silent backend.
class AudioDevice {
public:
    explicit AudioDevice(const AudioSettings& settings = {});
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The open device, or null; for components that need it without being handed it.
    static AudioDevice* Current() { return _current; }

    AudioBackend Backend() const;
    // "pulseaudio", "alsa", "dummy", "disk" ... or "silent".
    const std::string& DriverName() const;
    int ChannelCount() const { return static_cast<int>(_channels.size()); }

    // Moves the silent backend's clock (the mixer backend keeps real time by itself)
    // and starts the clips that have become ready.
    void Advance(double seconds);

private:
    friend class AudioSource;

    struct Channel {
        bool claimed = false;
        AudioClip clip; // keeps the samples the mixer reads alive
        Mix_Chunk* chunk = nullptr;
        bool loop = false;
        bool playing = false; // kept on the advanced clock: silent backend, or a clip nobody hears
        bool waiting = false; // mixer backend: started once the clip is ready
        float volume = 1.0f;
        std::int64_t startFrame = 0;
    };

    // What trying one driver gave; its lines are logged on the main thread.
    struct Attempt {
        bool opened = false;
        std::vector<std::string> warnings;
    };
    static Attempt OpenMixer(const std::string& driver, int bufferFrames);
    // Takes the worker's attempt (or makes it), falls back, and readies the mixer.
    void Finish() const;
    void AddChannels(int count);

    int ClaimChannel();
    void ReleaseChannel(int channel);
    void Play(int channel, const AudioClip& clip, bool loop);
    void StartMixer(int channel);
    void Stop(int channel);
    bool IsPlaying(int channel) const;
    void SetVolume(int channel, float volume);

    static inline AudioDevice* _current = nullptr;
    // Settled by Finish(), which const questions may call.
    mutable AudioSettings _settings;
    mutable std::future<Attempt> _opening;
    mutable bool _finished = false;
    mutable AudioBackend _backend = AudioBackend::Silent;
    mutable std::string _driverName = "silent";
    std::vector<Channel> _channels;
    std::int64_t _silentClock = 0; // in sample frames, so waits add up exactly
};

} // namespace engine
