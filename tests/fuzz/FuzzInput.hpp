#pragma once

// Included once by each fuzz target: quiet logging and a crash that names what broke.

#include "engine/core/Log.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

// The parsers log every fault they meet; at millions of runs a second that is only noise.
inline void Quiet()
{
    engine::Log::SetStderr(false);
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
}

// A property that must hold for every input: a failure is a finding.
inline void Require(bool holds, const char* what)
{
    if (holds) return;
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

// A folder of this run's own for targets that read a file, in memory where the system has
// such a folder, removed when the run ends.
inline std::filesystem::path ScratchFolder(const std::string& name)
{
    std::error_code error;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : std::filesystem::temp_directory_path();
    static std::filesystem::path folder;
    folder = base / ("zolan-fuzz-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder, error);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    return folder;
}

} // namespace fuzz

// libFuzzer calls this once before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Quiet();
    return 0;
}
