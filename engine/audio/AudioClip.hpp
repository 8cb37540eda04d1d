#pragma once

#include "engine/platform/Files.hpp"

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A named piece of sound in the one format the mixer is opened with:
// 44.1 kHz, stereo, signed 16-bit, interleaved. Copies share the samples, so a
// clip handed to a channel keeps its buffer alive for as long as the channel needs it.
// A deferred clip makes its samples the first time they are needed (or on a worker
// thread when asked to), so a silent device never pays for them.
class AudioClip {
public:
    static constexpr int SampleRate = 44100;
    static constexpr int Channels = 2;
    using Render = std::function<std::vector<std::int16_t>()>;

    AudioClip() = default;
    // `samples` holds interleaved left/right pairs.
    AudioClip(std::string name, std::vector<std::int16_t> samples);
    // Samples made by render on first use; until then the clip is taken to last
    // estimatedFrames (what a silent device counts).
    static AudioClip Deferred(std::string name, std::size_t estimatedFrames, Render render);

    // WAV files load at any time; OGG and other formats need the mixer to be open
    // (its decoders are used). Nothing is returned when the file cannot be read.
    static std::optional<AudioClip> Load(const Path& file);

    // A deferred clip not made yet counts as not empty.
    bool IsEmpty() const;
    const std::string& Name() const;
    // Makes a deferred clip's samples first (waiting for a worker already at it).
    std::span<const std::int16_t> Samples() const;
    std::size_t FrameCount() const { return Samples().size() / Channels; }
    double Length() const { return static_cast<double>(FrameCount()) / SampleRate; }

    // True once the samples exist (always, for a clip made from samples).
    bool IsReady() const;
    // Starts making a deferred clip's samples on a worker thread; nothing when ready or started.
    void MakeInBackground() const;
    // The frame count when ready, else the estimate; never makes the samples.
    std::size_t EstimatedFrameCount() const;

    // Two clips are the same when they share one buffer.
    bool SharesSamplesWith(const AudioClip& other) const { return _data == other._data; }

private:
    struct Data {
        std::string name;
        std::vector<std::int16_t> samples;
        // Deferred clips only: emptied once the samples are made.
        Render render;
        std::size_t estimatedFrames = 0;
        std::once_flag made;
        std::atomic<bool> ready{true};
        std::mutex workerMutex;
        std::future<void> worker; // its destruction waits for the worker to finish

        void Make();
    };
    std::shared_ptr<Data> _data;
};

} // namespace engine
