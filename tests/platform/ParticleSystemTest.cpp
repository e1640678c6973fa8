/*
 * Steps particle systems frame by frame and checks how many particles exist, where they are and
 * when the system stops. A system starts playing when its object becomes active, but emits nothing
 * until the next frame, so it can still be configured or moved in between. Each frame advances a
 * playback time that drives bursts and steady emission, and ages the particles until they die.
 * Expected counts come from converting seconds to frames of 1/60 s, with most checks placed a
 * little away from the exact boundary so that rounding cannot decide them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "backends/headless/HeadlessEngine.h"
#include "platform/ParticleSystem.h"

namespace chipfall {
namespace {

// Length of one default engine step in seconds, used to work out how far and how long a particle
// has gone after one frame.
constexpr float frame = 1.0f / 60;

class ParticleSystems : public ::testing::Test {
protected:
    HeadlessEngine engine;
    Scene& scene = engine.GetScene();

    // A system configured before it goes live, as a template copy would be.
    ParticleSystem& MakeSystem(void (*configure)(ParticleSystem&), Vector3 position = {}) {
        // Configure is a plain function pointer, so the lambdas passed in cannot capture anything.
        SceneObject& object = scene.CreateObject("Sparks");
        // Made inactive before the behaviour is added, so that settings such as playOnAwake are in
        // place when the system wakes.
        object.SetActive(false);
        object.SetLocalPosition(position);
        auto& system = object.AddBehaviour<ParticleSystem>();
        configure(system);
        object.SetActive(true);
        return system;
    }
};

// The burst waits for the first frame, so it leaves from the position given after Instantiate and
// not from where the template stood.
TEST_F(ParticleSystems, ABurstLeavesFromWhereTheObjectIsOnItsFirstFrame) {
    SceneObject& templ = scene.CreateObject("Blast");
    templ.SetActive(false);
    auto& configured = templ.AddBehaviour<ParticleSystem>();
    configured.burstCount = 12;
    configured.startSpeed = 3;
    configured.startSize = 0.5f;
    configured.startColor = {1, 0, 0, 1};

    SceneObject& copy = scene.Instantiate(templ);
    copy.SetPosition({4, 5, 0});  // placed by its creator after the copy went live
    const auto& system = *copy.GetBehaviour<ParticleSystem>();
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_TRUE(system.GetParticles().empty());

    engine.StepFrame();
    ASSERT_EQ(system.GetParticles().size(), 12u);
    for (const Particle& p : system.GetParticles()) {
        EXPECT_NEAR(p.velocity.Magnitude(), 3, 1e-5f);
        // New particles also move in the frame that emits them: at speed 3 they are 3/60 = 0.05
        // away from the object, with an age of one frame.
        EXPECT_NEAR(Vector3::Distance(p.position, {4, 5, 0}), 3 * frame, 1e-5f);
        EXPECT_FLOAT_EQ(p.age, frame);
        EXPECT_FLOAT_EQ(p.size, 0.5f);
        EXPECT_FLOAT_EQ(p.lifetime, 1);
    }
    EXPECT_TRUE(configured.GetParticles().empty()) << "the template stays dormant";
}

// A lifetime of 0.5 s is 30 frames. After 15 the colour is halfway to its end value, after 29 all
// five still live, and after 31 they are gone. Frame 30 is left out because the summed age may
// fall on either side of the limit there.
TEST_F(ParticleSystems, ParticlesAgeFadeAndDieAfterTheirLifetime) {
    auto& system = MakeSystem([](ParticleSystem& s) {
        s.burstCount = 5;
        s.startLifetime = 0.5f;
        s.startColor = {1, 1, 1, 1};
        s.endColor = {0, 0, 0, 0};
    });
    engine.StepFrames(15);
    ASSERT_EQ(system.GetParticles().size(), 5u);
    EXPECT_NEAR(system.GetParticles()[0].color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(system.GetParticles()[0].color.r, 0.5f, 1e-4f);
    engine.StepFrames(14);
    EXPECT_EQ(system.GetParticles().size(), 5u);
    engine.StepFrames(2);
    EXPECT_TRUE(system.GetParticles().empty());
}

// The count is rate times the time emitted, which ends at the duration: 30 per second for 1 s
// gives 15 after 30 frames, 30 after 60, and still 30 after 120.
TEST_F(ParticleSystems, EmissionRateEmitsOverTheDurationOnly) {
    struct Case {
        float rate;
        float duration;
        int frames;
        size_t expected;
        double step = HeadlessEngine::defaultStep;
    };
    for (Case c : {Case{30, 1, 30, 15}, Case{30, 1, 60, 30}, Case{30, 1, 120, 30}, Case{60, 0.25f, 60, 15},
                   Case{7, 2, 60, 7}, Case{0, 1, 60, 0},
                   // 2.5 in the first long frame, 0.5 in the 0.05 s left of the second.
                   Case{10, 0.3f, 4, 3, 0.25}}) {
        // Each case has its own engine, since the step length is fixed when the engine is made.
        HeadlessEngine run(1, c.step);
        SceneObject& object = run.GetScene().CreateObject("Smoke");
        auto& system = object.AddBehaviour<ParticleSystem>();
        // Without a burst and with a lifetime far beyond the run, the number of living particles
        // equals the number emitted.
        system.burstCount = 0;
        system.startLifetime = 100;
        system.emissionRate = c.rate;
        system.duration = c.duration;
        run.StepFrames(c.frames);
        EXPECT_EQ(system.GetParticles().size(), c.expected)
            << c.rate << "/s for " << c.duration << " s, after " << c.frames << " frames";
    }
}

// Emission lasts 0.5 s and the last particles live up to 0.25 s longer, so playing ends at 0.75 s.
// The checks at 0.55, 0.7 and 0.8 s fall in the three stretches this creates.
TEST_F(ParticleSystems, OneShotStopsPlayingAfterDurationPlusLifetime) {
    auto& system = MakeSystem([](ParticleSystem& s) {
        s.duration = 0.5f;
        s.startLifetime = 0.25f;
        s.emissionRate = 20;
        s.burstCount = 3;
    });
    engine.StepFrames(33);  // 0.55 s
    EXPECT_FALSE(system.IsEmitting());
    EXPECT_TRUE(system.IsPlaying()) << "the last particles still live";
    engine.StepFrames(9);  // 0.7 s
    EXPECT_TRUE(system.IsPlaying());
    engine.StepFrames(6);  // 0.8 s
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_TRUE(system.GetParticles().empty());
}

// One cycle is 0.5 s, or 30 frames, and the 6 + 14 + 10 steps add up to exactly that, so every
// pass looks at the same points of the cycle. A burst lives 0.2 s, or 12 frames: it is there at
// frame 6 and gone at frame 20.
TEST_F(ParticleSystems, LoopingSystemBurstsEveryCycleAndNeverStops) {
    auto& system = MakeSystem([](ParticleSystem& s) {
        s.loop = true;
        s.duration = 0.5f;
        s.startLifetime = 0.2f;
        s.burstCount = 4;
    });
    for (int cycle = 0; cycle < 6; ++cycle) {
        engine.StepFrames(6);  // 0.1 s into the cycle: its burst lives
        EXPECT_EQ(system.GetParticles().size(), 4u) << cycle;
        engine.StepFrames(14);  // the burst has died, the next has not left
        EXPECT_TRUE(system.GetParticles().empty()) << cycle;
        EXPECT_TRUE(system.IsPlaying());
        engine.StepFrames(10);
    }
}

TEST_F(ParticleSystems, StopEndsEmissionAndDeactivationClears) {
    auto& system = MakeSystem([](ParticleSystem& s) {
        s.loop = true;
        s.emissionRate = 60;
        s.burstCount = 0;
    });
    engine.StepFrames(10);
    const size_t out = system.GetParticles().size();
    // 60 per second over 10 frames of 1/60 s is one particle per frame.
    EXPECT_EQ(out, 10u);
    // Stop only ends emission. The default lifetime is 1 s, so after 10 more frames no particle
    // has died yet, and the system counts as playing while any remain.
    system.Stop();
    engine.StepFrames(10);
    EXPECT_EQ(system.GetParticles().size(), out);
    EXPECT_TRUE(system.IsPlaying());

    // Deactivating is harsher than Stop: it ends playback at once, and waking again starts from
    // time 0 instead of resuming.
    system.Object().SetActive(false);
    EXPECT_FALSE(system.IsPlaying());
    system.Object().SetActive(true);  // plays on awake again
    EXPECT_TRUE(system.IsEmitting());
    EXPECT_EQ(system.GetPlaybackTime(), 0);
}

TEST_F(ParticleSystems, WithoutPlayOnAwakeNothingHappensUntilPlay) {
    auto& system = MakeSystem([](ParticleSystem& s) { s.playOnAwake = false; });
    engine.StepFrames(5);
    EXPECT_FALSE(system.IsPlaying());
    system.Play();
    engine.StepFrame();
    // Ten is the default burst count, as the configuration leaves it alone.
    EXPECT_EQ(system.GetParticles().size(), 10u);
    system.Play();  // already playing: no second burst
    engine.StepFrame();
    EXPECT_EQ(system.GetParticles().size(), 10u);
}

TEST_F(ParticleSystems, DirectionsSpreadAroundTheObjectsUpAndGravityPullsDown) {
    struct Case {
        float turn;
        float spread;
        // Turning is anticlockwise about z, so 90 degrees takes up, (0, 1), to (-1, 0).
        Vector3 centre;  // the middle direction
    };
    for (Case c : {Case{0, 0, {0, 1}}, Case{90, 0, {-1, 0}}, Case{0, 90, {0, 1}}, Case{180, 60, {0, -1}}}) {
        HeadlessEngine run;
        SceneObject& object = run.GetScene().CreateObject("Jet");
        object.SetLocalEulerAngles({0, 0, c.turn});
        auto& system = object.AddBehaviour<ParticleSystem>();
        system.spreadDegrees = c.spread;
        system.burstCount = 50;
        run.StepFrame();
        // The spread is the full angle of the cone, so a direction may lie at most half of it from
        // the centre. The dot product of two unit vectors is the cosine of the angle between them,
        // so it must not fall below the cosine of that half: about 0.87 for a spread of 60. The
        // extra 0.01 degrees allows for rounding.
        const float limit = std::cos((c.spread / 2 + 0.01f) * 3.14159265f / 180);
        for (const Particle& p : system.GetParticles()) {
            const Vector3 direction = p.velocity.Normalized();
            EXPECT_GE(direction.x * c.centre.x + direction.y * c.centre.y, limit)
                << "turn " << c.turn << " spread " << c.spread;
        }
    }

    auto& falling = MakeSystem([](ParticleSystem& s) {
        s.gravity = 6;
        s.spreadDegrees = 0;
        s.startSpeed = 1;
        s.burstCount = 1;
    });
    engine.StepFrames(30);
    ASSERT_EQ(falling.GetParticles().size(), 1u);
    // Thirty frames are 0.5 s, so gravity takes 6 * 0.5 = 3 from the upward speed of 1 and leaves
    // -2.
    EXPECT_NEAR(falling.GetParticles()[0].velocity.y, 1 - 6 * 0.5f, 1e-4f);
}

// The engine's seed decides the random directions, so equal seeds must give equal positions, and a
// different seed shows that it has an effect.
TEST_F(ParticleSystems, SameSeedSameParticles) {
    auto run = [](uint64_t seed) {
        HeadlessEngine engine(seed);
        SceneObject& object = engine.GetScene().CreateObject("Sparks");
        auto& system = object.AddBehaviour<ParticleSystem>();
        system.loop = true;
        system.emissionRate = 25;
        engine.StepFrames(40);
        std::vector<Vector3> positions;
        for (const Particle& p : system.GetParticles()) positions.push_back(p.position);
        return positions;
    };
    const auto first = run(7);
    // Two empty lists would also be equal and prove nothing.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
}

TEST_F(ParticleSystems, SteadyStateAllocatesNothingAndTheCapHolds) {
    auto& steady = MakeSystem([](ParticleSystem& s) {
        s.loop = true;
        s.emissionRate = 120;
        s.startLifetime = 0.5f;
        s.burstCount = 10;
    });
    // One second is twice the lifetime, so particles are already dying as fast as they are emitted
    // and the storage has reached its working size.
    engine.StepFrames(60);
    const Particle* storage = steady.GetParticles().data();
    const size_t capacity = steady.GetParticles().capacity();
    engine.StepFrames(300);
    // An unchanged address and capacity over 300 frames show that dead particles make room for new
    // ones without the vector growing again.
    EXPECT_EQ(steady.GetParticles().data(), storage);
    EXPECT_EQ(steady.GetParticles().capacity(), capacity);

    auto& capped = MakeSystem([](ParticleSystem& s) {
        s.burstCount = 50;
        s.maxParticles = 20;
    });
    engine.StepFrame();
    // The cap cuts the burst of 50 short at 20.
    EXPECT_EQ(capped.GetParticles().size(), 20u);
}

TEST_F(ParticleSystems, FrozenByAZeroTimeScale) {
    auto& system = MakeSystem([](ParticleSystem& s) { s.burstCount = 3; });
    engine.StepFrame();
    const Vector3 before = system.GetParticles()[0].position;
    engine.GetEngine().GetTime().SetTimeScale(0);
    // At normal speed 200 frames would be over 3 s, enough to end particles that live for 1 s.
    engine.StepFrames(200);
    ASSERT_EQ(system.GetParticles().size(), 3u);
    EXPECT_EQ(system.GetParticles()[0].position, before);
    EXPECT_TRUE(system.IsEmitting());
}

}  // namespace
}  // namespace chipfall
