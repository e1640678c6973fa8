#include "platform/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

namespace chipfall {

namespace {
// A looping cycle shorter than this would emit burst after burst within one frame.
constexpr float minimumCycle = 1e-3f;
constexpr float emissionRoundOff = 1e-4f;
}  // namespace

void ParticleSystem::Play() {
    if (emitting_) return;
    emitting_ = true;
    playbackTime_ = 0;
    emissionDebt_ = 0;
    // Room for one full generation, so the simulation reallocates nothing once warmed up.
    const float perLifetime = std::max(emissionRate, 0.0f) * std::max(startLifetime, 0.0f);
    const size_t expected =
        static_cast<size_t>(std::max(burstCount, 0)) + static_cast<size_t>(perLifetime) + 1;
    particles_.reserve(std::min(expected, static_cast<size_t>(std::max(maxParticles, 0))));
    burstPending_ = true;
}

void ParticleSystem::Stop() {
    emitting_ = false;
    burstPending_ = false;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    // A switched-off effect leaves nothing behind to resume when it comes back.
    Stop();
    Clear();
}

void ParticleSystem::Update() {
    Simulate(GetTime().GetDeltaTime());
}

void ParticleSystem::Simulate(float dt) {
    // The burst leaves at the start of the frame's time and ages with it; particles of the rate
    // are born at its end, at the emitter.
    if (burstPending_) {
        burstPending_ = false;
        Emit(burstCount);
    }
    std::erase_if(particles_, [dt](Particle& particle) {
        particle.age += dt;
        return particle.age >= particle.lifetime;
    });
    for (Particle& particle : particles_) {
        particle.velocity.y -= gravity * dt;
        particle.position += particle.velocity * dt;
        particle.color = Color::Lerp(startColor, endColor, particle.age / particle.lifetime);
    }
    AdvanceEmission(dt);
}

void ParticleSystem::AdvanceEmission(float dt) {
    const float cycle = std::max(duration, minimumCycle);
    while (emitting_ && dt > 0) {
        // Only the part of the frame inside the cycle counts, so a cycle emits rate × duration.
        const float span = std::min(dt, cycle - playbackTime_);
        emissionDebt_ += std::max(emissionRate, 0.0f) * span;
        // The allowance keeps round-off in the sum of frame times from losing the cycle's last one.
        const int due = static_cast<int>(emissionDebt_ + emissionRoundOff);
        emissionDebt_ -= static_cast<float>(due);
        Emit(due);
        playbackTime_ += span;
        dt -= span;
        if (playbackTime_ >= cycle) {
            if (loop) {
                playbackTime_ = 0;
                Emit(burstCount);
            } else {
                emitting_ = false;
            }
        }
    }
}

void ParticleSystem::Emit(int count) {
    const int room = maxParticles - static_cast<int>(particles_.size());
    count = std::min(count, room);
    if (count <= 0) return;
    const SceneObject& object = Object();
    const Vector3 origin = object.GetPosition();
    const float facing = object.GetEulerAngles().z;
    Random& random = GetRandom();
    for (int i = 0; i < count; ++i) {
        // Up is 90°: an angle of 0 off the object's up points along its +y.
        const float degrees = 90 + facing + random.Range(-spreadDegrees / 2, spreadDegrees / 2);
        const float radians = degrees * std::numbers::pi_v<float> / 180;
        Particle& particle = particles_.emplace_back();
        particle.position = origin;
        particle.velocity = Vector3{std::cos(radians), std::sin(radians), 0} * startSpeed;
        particle.age = 0;
        particle.lifetime = startLifetime;
        particle.size = startSize;
        particle.color = startColor;
    }
}

}  // namespace chipfall
