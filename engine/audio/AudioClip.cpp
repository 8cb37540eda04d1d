/*
 * Fills shared buffers of 16-bit stereo samples, either at once from a sound file or later from a
 * render function. Load picks the decoder by extension and hands finished samples to the
 * constructor. Deferred stores just the function and an estimate, and Data::Make runs it once,
 * called by Samples() or by the worker that MakeInBackground() starts. Make sets the ready flag
 * last, so whoever sees it set can read the samples without a lock.
 */
#include "engine/audio/AudioClip.hpp"

#include "engine/audio/AudioDevice.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Assets.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace engine {
namespace {

// Converts any PCM that SDL understands into the clip format, all in one pass
// (an audio stream here would hold back the last 1024 frames).
std::optional<std::vector<std::int16_t>> Convert(const SDL_AudioSpec& wav, const Uint8* bytes, Uint32 length)
{
    SDL_AudioCVT cvt;
    const int needed =
        SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, AudioClip::Channels, AudioClip::SampleRate);
    if (needed < 0) return std::nullopt;
    // SDL converts in place, so the buffer is sized for the largest stage, not just for the input.
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
    std::copy(bytes, bytes + length, buffer.begin());
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (needed > 0 && SDL_ConvertAudio(&cvt) != 0) return std::nullopt;
    // When needed is 0 the input already has the clip format and no conversion runs, so the input
    // length counts instead of len_cvt.
    const auto converted = needed > 0 ? static_cast<std::size_t>(cvt.len_cvt) : length;
    const auto* first = reinterpret_cast<const std::int16_t*>(buffer.data());
    return std::vector<std::int16_t>(first, first + converted / sizeof(std::int16_t));
}

std::optional<std::vector<std::int16_t>> LoadWav(const Path& file)
{
    SDL_AudioSpec wav{};
    Uint8* bytes = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close the opened stream, on failure too.
    if (!SDL_LoadWAV_RW(Assets::Open(file), 1, &wav, &bytes, &length)) return std::nullopt;
    auto samples = Convert(wav, bytes, length);
    SDL_FreeWAV(bytes);
    return samples;
}

// The mixer decodes straight into its own format, which is the clip format.
std::optional<std::vector<std::int16_t>> LoadThroughMixer(const Path& file)
{
    // A device still opening in the background is finished first.
    if (AudioDevice* device = AudioDevice::Current()) device->Backend();
    if (Mix_QuerySpec(nullptr, nullptr, nullptr) == 0) {
        // Load puts SDL_GetError() in its warning, so the reason is left there.
        SDL_SetError("the mixer is not open");
        return std::nullopt;
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(Assets::Open(file), 1);
    if (!chunk) return std::nullopt;
    const auto* first = reinterpret_cast<const std::int16_t*>(chunk->abuf);
    std::vector<std::int16_t> samples(first, first + chunk->alen / sizeof(std::int16_t));
    Mix_FreeChunk(chunk);
    return samples;
}

} // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples) : _data(std::make_shared<Data>())
{
    _data->name = std::move(name);
    _data->samples = std::move(samples);
}

AudioClip AudioClip::Deferred(std::string name, std::size_t estimatedFrames, Render render)
{
    AudioClip clip;
    clip._data = std::make_shared<Data>();
    clip._data->name = std::move(name);
    clip._data->render = std::move(render);
    clip._data->estimatedFrames = estimatedFrames;
    clip._data->ready = false;
    return clip;
}

// Whoever comes first makes the samples; the others wait for it.
void AudioClip::Data::Make()
{
    std::call_once(made, [this] {
        // If render throws, the once flag stays unset and the next caller tries again.
        if (render) samples = render();
        // Drops a trailing half frame, so 7 samples become 6 and left and right stay paired.
        samples.resize(samples.size() - samples.size() % Channels);
        render = nullptr;
        ready = true;
    });
}

bool AudioClip::IsEmpty() const
{
    return !_data || (_data->ready && _data->samples.empty());
}

bool AudioClip::IsReady() const
{
    return !_data || _data->ready;
}

void AudioClip::MakeInBackground() const
{
    if (IsReady()) return;
    // Copies share the data, so the lock keeps two threads from both finding no worker and
    // starting one each. The worker gets a bare pointer because, as the last owner, it would have
    // to wait for its own future.
    const std::lock_guard lock(_data->workerMutex);
    // The data outlives the worker: destroying the future waits for it.
    if (!_data->worker.valid()) _data->worker = std::async(std::launch::async, [data = _data.get()] { data->Make(); });
}

std::size_t AudioClip::EstimatedFrameCount() const
{
    if (!_data) return 0;
    return _data->ready ? _data->samples.size() / Channels : _data->estimatedFrames;
}

std::optional<AudioClip> AudioClip::Load(const Path& file)
{
    std::string extension = file.extension().string();
    // Lowercasing sends .WAV to LoadWav too; the unsigned char keeps tolower from getting a
    // negative value.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto samples = extension == ".wav" ? LoadWav(file) : LoadThroughMixer(file);
    if (!samples || samples->empty()) {
        Log::Warning("Audio clip not loaded: " + file.string() + " (" + SDL_GetError() + ")");
        return std::nullopt;
    }
    samples->resize(samples->size() - samples->size() % Channels);
    return AudioClip(file.stem().string(), std::move(*samples));
}

const std::string& AudioClip::Name() const
{
    static const std::string none;
    return _data ? _data->name : none;
}

// The span points into the shared buffer, so it is valid only while some copy of the clip lives.
std::span<const std::int16_t> AudioClip::Samples() const
{
    if (!_data) return {};
    if (!_data->ready) _data->Make();
    return _data->samples;
}

} // namespace engine
