/*
 * Simulates an emitter: each step ages and moves the live particles, then spawns new ones from
 * timed bursts and a steady rate. Play resets the cycle clock that Simulate advances, and both
 * emission sources go through Emit, which enforces the particle cap. Stopping ends emission only,
 * so remaining particles keep being simulated, while disabling also discards them.
 */
#include "engine/world/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/world/SteppedList.h"

namespace engine {

// Every particle system of a runtime, simulated together in the late phase.
struct ParticleSystem::List : SteppedList<ParticleSystem, &ParticleSystem::Simulate> {};

namespace {
float Between(float a, float b) {
    // Accepts the bounds in either order; equal bounds use up no random number.
    return a == b ? a : Random::Range(std::min(a, b), std::max(a, b));
}
Color MixColor(const Color& a, const Color& b, float t) {
    return {LerpF(a.r, b.r, t), LerpF(a.g, b.g, t), LerpF(a.b, b.b, t), LerpF(a.a, b.a, t)};
}
constexpr float kPi = 3.14159265358979f;
}  // namespace

ParticleSystem::~ParticleSystem() {
    List::Leave(this, _list);
}

void ParticleSystem::OnEnable() {
    List::Join(this, _list, FramePhase::Late);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    _emitting = false;
    _particles.clear();
}

void ParticleSystem::Play() {
    // Calling Play while already emitting does not restart the cycle.
    if (_emitting) return;
    _emitting = true;
    _time = 0;
    _emitDebt = 0;
    _burstFrom = -1;  // a burst at time 0 goes off on the first step
}

void ParticleSystem::Stop(bool clear) {
    _emitting = false;
    if (clear) _particles.clear();
}

void ParticleSystem::Emit(int count) {
    // Particles beyond the cap are dropped, not queued for later.
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    Particle p;
    Vec2 origin = gameObject() ? transform().position().xy() : Vec2{};
    float base = angle + (gameObject() ? transform().rotation() : 0.0f);
    if (radius > 0) {
        // The square root spreads points evenly over the disc's area: a draw of 0.25 gives half
        // the radius, which encloses a quarter of the area.
        float a = Random::Range(0.0f, 2 * kPi), r = radius * std::sqrt(Random::Range(0.0f, 1.0f));
        origin += Vec2{std::cos(a) * r, std::sin(a) * r};
    }
    float dir = (base + Random::Range(-spread / 2, spread / 2)) * kPi / 180.0f;
    float speed = Between(startSpeedMin, startSpeedMax);
    p.position = origin;
    p.velocity = {std::cos(dir) * speed, std::sin(dir) * speed};
    // The minimum keeps the age / lifetime division in Simulate away from zero.
    p.lifetime = std::max(0.001f, Between(startLifetimeMin, startLifetimeMax));
    p.size = Between(startSizeMin, startSizeMax);
    p.startColor = startColor;
    p.color = startColor * colorStart;
    _particles.push_back(p);
}

void ParticleSystem::EmitFor(float from, float to) {
    for (const ParticleBurst& b : bursts)
        if (b.time > from && b.time <= to) Emit(b.count);
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) return;
    // Age what is there first, so the newly emitted start at age 0.
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.color = p.startColor * MixColor(colorStart, colorEnd, Clamp01(p.age / p.lifetime));
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!_emitting) return;

    const float cycle = duration > 0 ? duration : 1.0f;
    float remaining = dt;
    // One pass per cycle the step runs through (bounded: a tiny duration cannot spin a frame).
    for (int pass = 0; _emitting && remaining > 0 && pass < 16; ++pass) {
        // Stops at the cycle's end so that bursts are checked against one cycle at a time; the
        // rest of the step goes to the next pass.
        float step = std::min(remaining, cycle - _time);
        float to = _time + step;
        EmitFor(_burstFrom, to);
        _emitDebt += rateOverTime * step;
        // Carries the fraction between steps: at 10 per second and steps of 0.016 s the debt grows
        // by 0.16, so the seventh step reaches 1.12, emits one and keeps 0.12.
        int n = static_cast<int>(_emitDebt);
        _emitDebt -= static_cast<float>(n);
        Emit(n);
        _burstFrom = to;
        _time = to;
        remaining -= step;
        if (_time >= cycle) {
            if (looping) {
                _time = 0;
                // The burst interval excludes its start, so restarting from 0 would miss bursts
                // timed at 0.
                _burstFrom = -1;
            } else {
                _emitting = false;
            }
        }
    }
}

}  // namespace engine
