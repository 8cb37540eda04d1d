/*
 * Runs an endless routine that plays a particle effect after a first delay and then at a fixed
 * interval, both drawn at random in Start.
 */
#include "game/ui/ParticleLoop.hpp"

#include "engine/core/Random.hpp"
#include "engine/draw/ParticleBurst.hpp"

void ParticleLoop::Start()
{
    DrawTimes();
    StartRoutine(Schedule(time, rate));
}

void ParticleLoop::DrawTimes()
{
    time = static_cast<float>(engine::Random::Range(10, 15));
    rate = static_cast<float>(engine::Random::Range(10, 15));
}

engine::Routine ParticleLoop::Schedule(float first, float every)
{
    // The schedule is fixed when it starts; later draws only refresh the fields.
    co_await engine::WaitSeconds(first);
    for (;;) {
        PlayParticle();
        co_await engine::WaitSeconds(every);
    }
}

void ParticleLoop::PlayParticle()
{
    if (particle) particle->Play();
    // Counts rounds of the schedule, including those with no particle set.
    ++_plays;
    DrawTimes();
}
