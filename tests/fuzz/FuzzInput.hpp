#pragma once

// Included once by each fuzz target: quiet logging and a crash that names what broke.

#include "engine/core/Log.hpp"

#include <cstdio>
#include <cstdlib>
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

} // namespace fuzz

// libFuzzer calls this once before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Quiet();
    return 0;
}
