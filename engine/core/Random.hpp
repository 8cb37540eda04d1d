#pragma once

#include <cstdint>
#include <random>

namespace engine {

// Injectable random numbers: the command line and tests set the seed.
class Random {
public:
    static void Seed(std::uint64_t seed) { Engine().seed(seed); }
    // Integer range excludes the maximum.
    static int Range(int minInclusive, int maxExclusive)
    {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Engine());
    }
    // Float range includes the maximum.
    static float Range(float minInclusive, float maxInclusive)
    {
        if (maxInclusive <= minInclusive) return minInclusive;
        return std::uniform_real_distribution<float>(minInclusive, std::nextafter(maxInclusive, maxInclusive + 1.0f))(Engine());
    }
    static float Value() { return Range(0.0f, 1.0f); }
    static std::mt19937_64& Engine()
    {
        static std::mt19937_64 engine(20261223u);
        return engine;
    }
};

} // namespace engine
