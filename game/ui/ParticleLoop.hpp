#pragma once

#include "engine/scene/Component.hpp"

namespace engine {
class ParticleBurst;
}

// Plays a particle effect now and then: first after `time` seconds, then every `rate`.
class ParticleLoop : public engine::Component {
public:
    engine::ParticleBurst* particle = nullptr;
    float time = 0;
    float rate = 0;

    void Start() override;
    void PlayParticle();
    int PlayCount() const { return _plays; }

private:
    void DrawTimes();
    engine::Routine Schedule(float first, float every);

    int _plays = 0;
};
