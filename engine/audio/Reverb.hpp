#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace engine {

// A small Schroeder room (four damped combs into two all-passes per side),
// enough to give synthesised clips a soft tail.
class Reverb {
public:
    Reverb();
    // Adds the wet signal, scaled by `wet`, to the interleaved stereo buffer in place.
    void Apply(std::vector<float>& stereo, float wet);

private:
    struct Comb {
        std::vector<float> buffer;
        std::size_t index = 0;
        float store = 0.0f;
        float Process(float input);
    };
    struct AllPass {
        std::vector<float> buffer;
        std::size_t index = 0;
        float Process(float input);
    };
    struct Side {
        std::array<Comb, 4> combs;
        std::array<AllPass, 2> allPasses;
        float Process(float input);
    };
    std::array<Side, 2> _sides;
};

} // namespace engine
