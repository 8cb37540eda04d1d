#pragma once

#include "engine/audio/AudioClip.hpp"

namespace engine {

class AudioDevice;

// One voice of the game, bound to its own mixer channel for its whole life:
// a clip, a volume, a mute flag and a loop flag, played and stopped on demand.
// The device must outlive it.
class AudioSource {
public:
    explicit AudioSource(AudioDevice& device);
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // Changing the clip stops whatever this source is playing.
    void SetClip(AudioClip clip);
    const AudioClip& Clip() const { return _clip; }

    // 0..1; applies at once, also to a clip already sounding.
    void SetVolume(float volume);
    float Volume() const { return _volume; }
    // A muted source keeps playing (and counts as playing), only unheard.
    void SetMute(bool mute);
    bool Mute() const { return _mute; }
    // Read by the next Play().
    void SetLoop(bool loop) { _loop = loop; }
    bool Loop() const { return _loop; }

    // Plays the clip from its start, cutting off what was playing; no clip, no sound.
    void Play();
    void Stop();
    bool IsPlaying() const;

    int Channel() const { return _channel; }

private:
    void ApplyVolume();

    AudioDevice& _device;
    int _channel;
    AudioClip _clip;
    float _volume = 1.0f;
    bool _mute = false;
    bool _loop = false;
};

} // namespace engine
