#pragma once
// A simple emitter simulated by the engine (late frame phase, the runtime's random source); the
// backend draws the read-only particle list. Positions are in world space once emitted.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Sprite;

struct ParticleBurst {
    float time = 0;  // seconds after Play within each cycle
    int count = 0;
};

struct Particle {
    Vec2 position;  // world
    Vec2 velocity;  // world units per second
    float age = 0, lifetime = 1;
    float size = 0.1f;  // world units
    float rotation = 0;
    Color startColor = Color::White();
    Color color = Color::White();  // start colour times colour over life, now
};

class ParticleSystem : public Component {
  public:
    ParticleSystem() = default;
    ~ParticleSystem() override;

    // Emitter settings.
    float duration = 1.0f;  // one cycle, seconds
    bool looping = true;
    bool playOnAwake = false;
    float rateOverTime = 10;  // particles per second while playing
    std::vector<ParticleBurst> bursts;
    float startLifetimeMin = 1, startLifetimeMax = 1;
    float startSpeedMin = 1, startSpeedMax = 1;
    float startSizeMin = 0.1f, startSizeMax = 0.1f;
    Color startColor = Color::White();
    // Colour over life: multiplied from `colorStart` at birth to `colorEnd` at death.
    Color colorStart = Color::White();
    Color colorEnd = Color::White();
    Vec2 gravity{0, 0};  // world units per second squared
    float angle = 90;    // emission direction, degrees counter-clockwise from +x
    float spread = 30;   // total cone width, degrees
    float radius = 0;    // emitted from a disc of this radius
    int maxParticles = 200;
    std::shared_ptr<Sprite> sprite;  // null: drawn as a soft square
    int sortingOrder = 0;

    void Play();
    // Stops emitting; with `clear` the live particles go too, else they finish their lives.
    void Stop(bool clear = false);
    void Clear() { _particles.clear(); }
    // Emitting, or still showing particles.
    bool isPlaying() const { return _emitting || !_particles.empty(); }
    bool isEmitting() const { return _emitting; }
    void Emit(int count);

    const std::vector<Particle>& particles() const { return _particles; }

    // The frame phase calls this with the frame time.
    void Simulate(float seconds);

    void OnEnable() override;
    void OnDisable() override;

  private:
    struct List;
    void Spawn();
    void EmitFor(float from, float to);  // bursts in (from, to] of the current cycle
    bool _emitting = false;
    float _time = 0;        // seconds into the current cycle
    float _burstFrom = -1;  // bursts after this time of the cycle are still due
    float _emitDebt = 0;    // fractional particles owed to the rate
    std::vector<Particle> _particles;
    std::weak_ptr<List> _list;
};

}  // namespace engine
