/*
 * Runs ParticleBurst in small throwaway worlds and checks that it repeats for a given seed, how
 * its particles move and die, and how looping emission adds up. Time passes only through Advance,
 * so positions and counts follow from the steps.
 */
#include "engine/draw/ParticleBurst.hpp"
#include "engine/core/Random.hpp"
#include "engine/scene/World.hpp"

#include <gtest/gtest.h>

using namespace engine;

namespace {

std::vector<ParticleBurst::Particle> BurstWithSeed(std::uint64_t seed)
{
    World world;
    SceneObject& o = world.CreateObject("Sparks");
    o.GetTransform().localPosition = {2, 3, 0};
    auto& burst = o.AddComponent<ParticleBurst>();
    // The generator is shared, so it is seeded right before Play; otherwise the particles would
    // depend on whatever drew numbers earlier.
    Random::Seed(seed);
    burst.Play();
    burst.Advance(0.3f);
    return burst.Particles();
}

TEST(ParticleBurst, SameSeedSameParticles)
{
    const auto a = BurstWithSeed(7), b = BurstWithSeed(7), c = BurstWithSeed(8);
    ASSERT_EQ(a.size(), 24u);
    ASSERT_EQ(b.size(), a.size());
    bool anyDiffers = false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        anyDiffers |= !(a[i].position == c[i].position);
    }
    EXPECT_TRUE(anyDiffers);
}

TEST(ParticleBurst, ParticlesFlyFallAndDie)
{
    World world;
    auto& burst = world.CreateObject("Sparks").AddComponent<ParticleBurst>();
    burst.spread = 0;
    burst.direction = 0; // all to the right
    burst.speedMin = burst.speedMax = 2;
    burst.lifetimeMin = burst.lifetimeMax = 1;
    burst.gravity = {0, -10};
    burst.Emit(3);
    burst.Advance(0.5f);
    ASSERT_EQ(burst.Particles().size(), 3u);
    // Speed 2 for 0.5 s gives x = 1. Gravity alone gives y = -1.25 in the exact formula, and the
    // looser bound below leaves room for stepwise integration.
    EXPECT_NEAR(burst.Particles()[0].position.x, 1.0f, 1e-4f);
    EXPECT_LT(burst.Particles()[0].position.y, -1.0f);
    // The age reaches 1.1 s, past the lifetime of 1.
    burst.Advance(0.6f);
    EXPECT_TRUE(burst.Particles().empty());
    EXPECT_FALSE(burst.IsAlive());
}

TEST(ParticleBurst, LoopingEmitsEachCycleUntilStopped)
{
    World world;
    auto& burst = world.CreateObject("Fountain").AddComponent<ParticleBurst>();
    burst.burstCount = 5;
    burst.emissionRate = 10;
    burst.duration = 1;
    burst.loop = true;
    // Outlasts the whole test, so no particle dies and the count equals the number emitted.
    burst.lifetimeMin = burst.lifetimeMax = 10;
    burst.Play();
    for (int i = 0; i < 15; ++i) burst.Advance(0.1f);
    // 5 at the start, 10 a second for 1.5 s, 5 more when the loop came round.
    EXPECT_NEAR(static_cast<int>(burst.Particles().size()), 25, 1);
    burst.Stop();
    burst.Advance(0.5f);
    // Had emission gone on, 0.5 s at 10 a second would have added 5.
    EXPECT_NEAR(static_cast<int>(burst.Particles().size()), 25, 1);
    EXPECT_TRUE(burst.IsAlive());
}

} // namespace
