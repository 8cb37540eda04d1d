#pragma once

#include "engine/core/Math.hpp"
#include "engine/draw/Drawer.hpp"
#include "engine/render/Color.hpp"

#include <string>
#include <vector>

namespace engine {

// Simple CPU particles that live in the world once emitted: each flies off from
// the object's position in a random direction of the cone, falls with gravity,
// and grows or shrinks and fades from its start to its end look over its life.
// Random values come from engine::Random, so a seeded run repeats exactly.
class ParticleBurst : public Drawer {
public:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
    };

    int burstCount = 24;    // emitted by each Play (and each loop)
    float emissionRate = 0; // more per second while playing
    float duration = 1.0f;  // seconds one play lasts
    bool loop = false;      // play again at the end of each duration
    bool playOnEnable = false;
    int maxParticles = 1000;

    float lifetimeMin = 0.6f, lifetimeMax = 1.2f; // seconds
    float speedMin = 1.5f, speedMax = 3.5f;       // world units per second
    float direction = 90;                         // degrees, 90 = up
    float spread = 360;                           // cone width in degrees around direction
    float emitRadius = 0;                         // start anywhere within this distance of the object
    Vec2 gravity{0, -5};
    float startSize = 0.3f, endSize = 0.05f; // world units
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0);
    std::string spriteName; // empty: a soft round light

    // Emits burstCount now and keeps emitting at emissionRate for duration.
    void Play();
    // Stops emitting; live particles finish their lives.
    void Stop();
    void Emit(int count);
    void Clear() { _particles.clear(); }
    bool IsPlaying() const { return _playing; }
    // Playing, or particles still alive.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    const std::vector<Particle>& Particles() const { return _particles; }

    void OnEnable() override;
    void Update() override;
    void Draw(const DrawContext& context) override;

    // Moves every particle and the emission on by dt seconds.
    void Advance(float dt);

private:
    std::vector<Particle> _particles;
    bool _playing = false;
    float _playTime = 0;
    float _emitDebt = 0;
};

} // namespace engine
