// ParticleSystem: emits short-lived sprites from its object's position — a burst when it starts
// and `emissionRate` per second while it plays — and moves, tints and ages them on game time
// with the engine's Random, so a seed replays the same sparks. Effects created from templates
// (bomb blasts, chip crushes) carry one; the draw list shows each live particle.
#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Color.h"
#include "platform/NameCache.h"
#include "platform/Vector3.h"

namespace chipfall {

class DrawListBuilder;

struct Particle {
    Vector3 position;  // world space
    Vector3 velocity;  // world units per second
    float age = 0;
    float lifetime = 1;
    float size = 0.2f;  // world units
    Color color;
};

// Where the particles draw: the particle system is no Renderer itself, like the effects that
// set these two values on it expect.
struct ParticleSystemRenderer {
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
};

class ParticleSystem : public BehaviourOf<ParticleSystem> {
public:
    float duration = 1;  // seconds of emission per cycle
    bool loop = false;   // a looping system starts a new cycle, with a new burst, after each
    bool playOnAwake = true;
    float startLifetime = 1;
    float startSpeed = 2;
    float startSize = 0.2f;
    Color startColor;
    Color endColor{1, 1, 1, 0};  // the colour at the end of a particle's life
    float gravity = 0;           // downward acceleration, world units per second squared
    float emissionRate = 0;      // particles per second while emitting
    int burstCount = 10;         // particles at the start of each cycle
    // Directions are spread evenly over this angle, centred on the object's up (+y turned by
    // its rotation about z); 360 sends them every way.
    float spreadDegrees = 360;
    std::string sprite = "particle";
    int maxParticles = 1000;  // emission beyond this many live particles is dropped
    ParticleSystemRenderer renderer;

    // Starts a cycle. Its burst leaves at the start of the next Update, from where the object is
    // then: a copy made from a template plays in OnEnable, before its creator has placed it.
    // Playing a system that is already emitting changes nothing.
    void Play();
    // Ends emission; the particles already out live their lifetime.
    void Stop();
    // Removes every live particle.
    void Clear() { particles_.clear(); }
    // Emits `count` particles now, playing or not.
    void Emit(int count);

    // True while emitting or while any particle lives.
    bool IsPlaying() const { return emitting_ || !particles_.empty(); }
    bool IsEmitting() const { return emitting_; }
    // Seconds into the current cycle.
    float GetPlaybackTime() const { return playbackTime_; }
    const std::vector<Particle>& GetParticles() const { return particles_; }

protected:
    DrawableKind DrawsAs() const override { return DrawableKind::Particles; }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Simulate(float dt);
    void AdvanceEmission(float dt);

    friend class DrawListBuilder;
    mutable NameCache<int> layerIndex_;

    std::vector<Particle> particles_;
    float playbackTime_ = 0;
    float emissionDebt_ = 0;  // fractional particles owed by the rate
    bool emitting_ = false;
    bool burstPending_ = false;  // the burst of the cycle started by Play is still to leave
};

}  // namespace chipfall
