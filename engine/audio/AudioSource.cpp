/*
 * Forwards one voice's calls to the device channel it claims when built and releases when
 * destroyed, keeping the clip, loop flag, volume and mute flag itself.
 */
#include "engine/audio/AudioSource.hpp"

#include "engine/audio/AudioDevice.hpp"

#include <algorithm>

namespace engine {

AudioSource::AudioSource(AudioDevice& device) : _device(device), _channel(device.ClaimChannel())
{
    // A reused channel still carries its last owner's volume, so it is set here.
    ApplyVolume();
}

AudioSource::~AudioSource()
{
    _device.ReleaseChannel(_channel);
}

void AudioSource::SetClip(AudioClip clip)
{
    Stop();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume)
{
    _volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute)
{
    _mute = mute;
    ApplyVolume();
}

void AudioSource::Play()
{
    _device.Play(_channel, _clip, _loop);
}

void AudioSource::Stop()
{
    _device.Stop(_channel);
}

bool AudioSource::IsPlaying() const
{
    return _device.IsPlaying(_channel);
}

void AudioSource::ApplyVolume()
{
    _device.SetVolume(_channel, _mute ? 0.0f : _volume);
}

} // namespace engine
