/*
 * Emits, moves and draws short-lived particles. Play starts a run with a burst; Advance then moves
 * the live particles, drops the expired ones and, while playing, emits more until the duration is
 * over. Draw derives size and colour from each particle's age, so nothing but motion and age is
 * stored per particle.
 */
#include "engine/draw/ParticleBurst.hpp"

#include "engine/camera/Camera.hpp"
#include "engine/core/Random.hpp"
#include "engine/draw/ScreenFrame.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/scene/World.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

// Particles of an earlier run stay alive and count towards maxParticles.
void ParticleBurst::Play()
{
    _playing = true;
    _playTime = 0;
    _emitDebt = 0;
    Emit(burstCount);
}

void ParticleBurst::Stop()
{
    _playing = false;
}

void ParticleBurst::Emit(int count)
{
    const Vec2 origin = GetTransform().Position().XY();
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i) {
        Particle p;
        const float angle = (direction + Random::Range(-spread / 2, spread / 2)) * kDegToRad;
        const float speed = Random::Range(speedMin, speedMax);
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.position = origin;
        if (emitRadius > 0) {
            const float a = Random::Range(0.0f, 360.0f) * kDegToRad;
            // The square root spreads starts evenly over the disc: 0.25 gives half the radius,
            // which encloses a quarter of the area.
            const float r = emitRadius * std::sqrt(Random::Value());
            p.position += Vec2{std::cos(a) * r, std::sin(a) * r};
        }
        // Draw divides by the lifetime, so it must stay above zero.
        p.lifetime = std::max(Random::Range(lifetimeMin, lifetimeMax), 0.01f);
        _particles.push_back(p);
    }
}

void ParticleBurst::OnEnable()
{
    if (playOnEnable) Play();
}

void ParticleBurst::Update()
{
    Advance(GetWorld().GetClock().DeltaTime());
}

void ParticleBurst::Advance(float dt)
{
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before new ones are emitted, which frees their places under
    // maxParticles.
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!_playing) return;
    _playTime += dt;
    _emitDebt += emissionRate * dt;
    // Whole particles are emitted and the fraction is kept: at 30 per second and 0.02 s steps the
    // debt goes 0.6, then 1.2, which emits one and leaves 0.2.
    const int due = static_cast<int>(_emitDebt);
    _emitDebt -= due;
    Emit(due);
    if (_playTime >= duration) {
        if (loop) {
            _playTime = 0;
            Emit(burstCount);
        } else {
            _playing = false;
        }
    }
}

void ParticleBurst::Draw(const DrawContext& context)
{
    if (_particles.empty() || !context.camera) return;
    const float alpha = Alpha();
    if (alpha <= 0) return;
    const Camera& camera = *context.camera;
    const float ppu = camera.PixelsPerUnit();
    const Sprite* sprite = spriteName.empty() || !context.graphics.sprites ? nullptr : context.graphics.sprites->Find(spriteName);
    for (const Particle& p : _particles) {
        const float t = p.age / p.lifetime;
        const float size = Lerp(startSize, endSize, t);
        const Color c = Color::Lerp(startColor, endColor, t).Faded(alpha);
        if (c.a == 0 || size <= 0) continue;
        const Vec2 at = camera.WorldToScreen(p.position);
        if (sprite && sprite->texture && sprite->src.h > 0) {
            // Size is the height and the width follows the sprite's shape: a 64 by 32 source at
            // size 0.3 is 0.6 wide.
            const float h = size, w = size * sprite->src.w / sprite->src.h;
            const ScreenFrame frame{at, 0, {ppu, ppu}};
            frame.DrawTexture(context.renderer, *sprite->texture, sprite->src, {-w / 2, -h / 2, w, h}, c);
        } else {
            // A soft light: a faint halo around a bright core.
            const float r = size * ppu / 2;
            context.renderer.FillCircle({at.x, at.y}, r, c.Faded(0.35f));
            context.renderer.FillCircle({at.x, at.y}, r * 0.6f, c.Faded(0.6f));
            context.renderer.FillCircle({at.x, at.y}, r * 0.3f, c);
        }
    }
}

} // namespace engine
