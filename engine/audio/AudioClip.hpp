#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A named piece of sound in the one format the mixer is opened with:
// 44.1 kHz, stereo, signed 16-bit, interleaved. Copies share the samples, so a
// clip handed to a channel keeps its buffer alive for as long as the channel needs it.
class AudioClip {
public:
    static constexpr int SampleRate = 44100;
    static constexpr int Channels = 2;

    AudioClip() = default;
    // `samples` holds interleaved left/right pairs.
    AudioClip(std::string name, std::vector<std::int16_t> samples);

    // WAV files load at any time; OGG and other formats need the mixer to be open
    // (its decoders are used). Nothing is returned when the file cannot be read.
    static std::optional<AudioClip> Load(const std::filesystem::path& file);

    bool IsEmpty() const { return !_data || _data->samples.empty(); }
    const std::string& Name() const;
    std::span<const std::int16_t> Samples() const;
    std::size_t FrameCount() const { return Samples().size() / Channels; }
    double Length() const { return static_cast<double>(FrameCount()) / SampleRate; }

    // Two clips are the same when they share one buffer.
    bool SharesSamplesWith(const AudioClip& other) const { return _data == other._data; }

private:
    struct Data {
        std::string name;
        std::vector<std::int16_t> samples;
    };
    std::shared_ptr<const Data> _data;
};

} // namespace engine
