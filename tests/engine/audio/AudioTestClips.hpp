/*
 * Supplies the audio tests with sine clips, WAV files and empty scratch folders. Sine builds
 * samples in the engine's mix format, WriteWav stores raw samples or a whole clip as 16-bit PCM
 * through PutLe, and FreshFolder gives them a place to go.
 */
#pragma once

#include "engine/audio/AudioClip.hpp"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace audio_test {

// A plain sine, loud enough to find in a mix.
inline engine::AudioClip Sine(double seconds, double hz = 440.0, double amplitude = 0.5)
{
    // The frame count is truncated to a whole number. Each frame holds two interleaved values,
    // left then right, and both get the same sample.
    const auto frames = static_cast<std::size_t>(seconds * engine::AudioClip::SampleRate);
    std::vector<std::int16_t> samples(frames * 2);
    for (std::size_t f = 0; f < frames; ++f) {
        const double t = static_cast<double>(f) / engine::AudioClip::SampleRate;
        const auto v = static_cast<std::int16_t>(amplitude * 32767.0 * std::sin(2.0 * 3.14159265358979 * hz * t));
        samples[2 * f] = samples[2 * f + 1] = v;
    }
    return engine::AudioClip("Sine", std::move(samples));
}

inline void PutLe(std::ofstream& out, std::uint32_t value, int bytes)
{
    // Writes the lowest byte first whatever the host's byte order: 0x1234 in two bytes becomes 34
    // 12.
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A 16-bit PCM WAV file of any rate and channel count.
inline void WriteWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples, int rate, int channels)
{
    std::ofstream out(file, std::ios::binary);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36. A second
    // of mono at 22050 Hz has 44100 data bytes and stores 44136.
    PutLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);
    PutLe(out, static_cast<std::uint32_t>(channels), 2);
    PutLe(out, static_cast<std::uint32_t>(rate), 4);
    PutLe(out, static_cast<std::uint32_t>(rate * channels * 2), 4);
    PutLe(out, static_cast<std::uint32_t>(channels * 2), 2);
    PutLe(out, 16, 2);
    out.write("data", 4);
    PutLe(out, dataBytes, 4);
    for (std::int16_t s : samples) PutLe(out, static_cast<std::uint16_t>(s), 2);
}

inline void WriteWav(const std::filesystem::path& file, const engine::AudioClip& clip)
{
    WriteWav(file, {clip.Samples().begin(), clip.Samples().end()}, engine::AudioClip::SampleRate, engine::AudioClip::Channels);
}

inline std::filesystem::path FreshFolder(const std::string& name)
{
    // One folder a process: test programs of several build trees may run at once.
    const auto folder = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    // Anything left under the same name is deleted, so a second call with that name in one process
    // also wipes what the first call's user wrote.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace audio_test
