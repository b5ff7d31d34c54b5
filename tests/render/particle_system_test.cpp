// Particle systems: emission by rate and bursts, lifetimes, colours, capacity, live edits.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "render_fixture.h"

namespace rb::test {
namespace {

// Steps emitters at a fixed 60 frames a second and compares particle counts, and where needed
// positions, velocities and colours, with values worked out by hand. An emitter is filled by its
// rate, by bursts, by Emit or by SetParticles, and Step then ages, moves and removes what is
// there. Long lifetimes are used where only births are counted, so no death disturbs the sum.
// Asking for the draw list is what makes particles move and change colour, so the fixture does it
// first. The last two tests build their own engines to choose the seed and, in one, to leave the
// particles undrawn.
class RenderParticleTest : public RenderTest {
protected:
    // As a window does: a backend reads the draw list, so particles move and change colour.
    RenderParticleTest() { VisibilitySystem::Get().DrawList(); }

    ParticleSystem* MakeEmitter(const ParticleSettings& s, Vec3 at = {}) {
        GameObject* g = scene.CreateObject("emitter");
        // Set before the component is added, so the system already has its final position when it
        // starts.
        g->SetPosition(at);
        return g->AddComponent<ParticleSystem>(s);
    }
};

TEST_F(RenderParticleTest, RateEmitsItsCountPerSecondOfSimulatedTime) {
    struct Case {
        float rate;
        float simulationSpeed;
        int frames;
        int expected;
    };
    // Rate 7 adds only 7 / 60 = 0.117 of a particle a frame, so fractions must carry over or
    // nothing would ever appear. Rate 1000 gives 16.67 in one frame, of which the 16 whole ones
    // are born.
    const Case cases[] = {
        {10, 1, 60, 10}, {10, 1, 120, 20}, {7, 1, 60, 7}, {30, 1, 30, 15},
        {5, 2, 60, 10},  // twice the simulation speed: twice the particles
        {0, 1, 60, 0},   {1000, 1, 1, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << " frames " << c.frames);
        auto* ps = MakeEmitter({.maxParticles = 1000, .startLifetime = 100, .rateOverTime = c.rate});
        ps->SetSimulationSpeed(c.simulationSpeed);
        Step(c.frames);
        EXPECT_EQ(ps->particleCount(), c.expected);
        // Removed, with a step to complete it, so that emitters do not pile up from case to case.
        Destroy(&ps->gameObject());
        Step();
    }
}

TEST_F(RenderParticleTest, BurstsFireAtTheirTimesAndRepeatWithTheCycle) {
    // Expected totals: 30 at the start, 35 after 0.5 s, 40 after 0.7 s, then the next cycle adds
    // 30 at 1 s for 70 and 5 at 1.5 s for 75. Lifetime 100 means that none die in between.
    ParticleSettings s{.maxParticles = 500, .duration = 1, .startLifetime = 100, .rateOverTime = 0};
    s.bursts[0] = {.time = 0, .count = 30};
    s.bursts[1] = {.time = 0.5f, .count = 5, .cycles = 2, .interval = 0.2f};  // at 0.5 and 0.7
    auto* ps = MakeEmitter(s);
    // Frame n ends at n / 60 s; checkpoints sit a frame either side of each burst time.
    const std::pair<int, int> checkpoints[] = {{1, 30}, {29, 30}, {31, 35}, {41, 35}, {43, 40},
                                               {59, 40}, {61, 70}, {89, 70}, {91, 75}};
    int frame = 0;
    for (auto [at, expected] : checkpoints) {
        // Checkpoints are absolute frame numbers, so only the difference is stepped.
        Step(at - frame);
        frame = at;
        EXPECT_EQ(ps->particleCount(), expected) << "frame " << at;
    }
}

TEST_F(RenderParticleTest, AOneShotStopsByItselfAfterItsLastParticleDies) {
    // The burst fires at the start and no particle lives beyond 0.4 s, so the 0.5 s duration is
    // what ends last. Both must be over before the system reports that it stopped.
    ParticleSettings s{.duration = 0.5f, .loop = false, .startLifetime = {0.2f, 0.4f}, .rateOverTime = 0};
    s.bursts[0].count = 12;
    auto* ps = MakeEmitter(s);
    Step();
    EXPECT_EQ(ps->particleCount(), 12);
    EXPECT_TRUE(ps->isPlaying());
    Step(30);  // 0.52 s: emission over, every particle gone
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());

    // Re-activating the effect's object replays it, as the explosions rely on.
    ps->gameObject().SetActive(false);
    ps->gameObject().SetActive(true);
    Step();
    EXPECT_EQ(ps->particleCount(), 12);
}

TEST_F(RenderParticleTest, ColourAndSizeFollowTheLifetimeCurves) {
    // With playOnAwake off, the single particle from Emit is the only one, and Step still ages it
    // although Play was never called.
    ParticleSettings s{.playOnAwake = false, .startLifetime = 1, .startSize = 0.4f, .startColor = {1, 1, 1, 0.5f}};
    s.sizeAtEnd = 0;
    auto* ps = MakeEmitter(s);
    ps->SetColorOverLifetime({{1, 0, 0, 1}, {0, 0, 1, 1}});
    ps->Emit(1);
    Step(30);  // half of its life
    ASSERT_EQ(ps->particleCount(), 1);
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.remainingLifetime, 0.5f, 1e-4f);
    // Halfway from red to blue gives 0.5 of each. Alpha is the start value 0.5 times the
    // gradient's 1, and the size is halfway from 0.4 to 0, so 0.2.
    EXPECT_NEAR(p.color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(p.color.g, 0.0f, 1e-6f);
    EXPECT_NEAR(p.color.b, 0.5f, 1e-3f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);  // start colour times the gradient
    EXPECT_NEAR(p.size, 0.2f, 1e-3f);
    Step(31);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(RenderParticleTest, CapacityCapsEveryWayOfEmitting) {
    ParticleSettings s{.maxParticles = 50, .startLifetime = 100, .rateOverTime = 1000};
    s.bursts[0].count = 40;
    auto* ps = MakeEmitter(s);
    // The burst of 40 and the 16 from the rate already pass 50 in the first frame, so both are cut
    // by the same limit.
    Step(5);
    EXPECT_EQ(ps->particleCount(), 50);
    ps->Emit(100);
    EXPECT_EQ(ps->particleCount(), 50);
    std::vector<Particle> many(80);
    ps->SetParticles(many, 80);
    EXPECT_EQ(ps->particleCount(), 50);
    EXPECT_EQ(ps->capacity(), 50);
}

TEST_F(RenderParticleTest, SetParticlesReplacesWhatGetParticlesReturnsAndTheSimulationGoesOnFromIt) {
    auto* ps = MakeEmitter({.maxParticles = 20, .startLifetime = 5, .rateOverTime = 0});
    ps->Emit(6);
    std::array<Particle, 20> buf{};
    int n = ps->GetParticles(buf);
    ASSERT_EQ(n, 6);
    for (int i = 0; i < n; ++i) {
        buf[static_cast<std::size_t>(i)].position = {static_cast<float>(i), 2, 0};
        // At 60 frames a second a speed of 60 moves a particle by 1 each step, so y goes from 2 to
        // 3 below.
        buf[static_cast<std::size_t>(i)].velocity = {0, 60, 0};  // one unit per frame
    }
    buf[5].remainingLifetime = 0;  // killed: gone at the next step
    ps->SetParticles(buf, 6);

    std::array<Particle, 20> back{};
    // Still 6: a particle with no life left is counted until the next step removes it.
    ASSERT_EQ(ps->GetParticles(back), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(back[static_cast<std::size_t>(i)].position, (Vec3{static_cast<float>(i), 2, 0}));

    Step();
    ASSERT_EQ(ps->GetParticles(back), 5);
    // Only y is compared, so the check does not depend on the order in which the survivors are
    // kept.
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(back[static_cast<std::size_t>(i)].position.y, 3.0f, 1e-4f);

    std::array<Particle, 2> small{};
    EXPECT_EQ(ps->GetParticles(small), 2);  // a short buffer takes what fits
    ps->SetParticles(small, 0);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(RenderParticleTest, LocalParticlesRideWithTheEmitterAndWorldOnesStayBehind) {
    ParticleSettings s{.playOnAwake = false, .startLifetime = 10, .startSpeed = 0};
    auto* local = MakeEmitter(s, {1, 1, 0});
    s.simulationSpace = SimulationSpace::World;
    auto* world = MakeEmitter(s, {1, 1, 0});
    local->Emit(1);
    world->Emit(1);
    EXPECT_EQ(local->particles()[0].position, (Vec3{0, 0, 0}));
    EXPECT_EQ(world->particles()[0].position, (Vec3{1, 1, 0}));
    local->gameObject().SetPosition({4, 1, 0});
    world->gameObject().SetPosition({4, 1, 0});
    Step();
    // A local particle stores its offset from the emitter, here still (0, 0, 0), and the matrix
    // brings it to x = 4. A world particle stores its final place and needs no matrix.
    Vec3 localDrawn = local->worldMatrix().Apply(local->particles()[0].position);
    EXPECT_NEAR(localDrawn.x, 4.0f, 1e-5f);
    EXPECT_NEAR(world->particles()[0].position.x, 1.0f, 1e-5f);
}

TEST_F(RenderParticleTest, ConeTurnsWithTheEmitterAndGravityPullsDownInBothSpaces) {
    ParticleSettings s{.maxParticles = 200, .startLifetime = 10, .startSpeed = 3, .gravityModifier = 1,
                       .simulationSpace = SimulationSpace::World, .rateOverTime = 0,
                       .shape = ParticleShape::Cone, .shapeAngle = 20};
    auto* ps = MakeEmitter(s);
    ps->gameObject().SetRotation(-90);  // the cone points along +x
    ps->Emit(100);
    for (const Particle& p : ps->particles()) {
        // Half a degree of slack on the 20 degree cone: 3 x cos(20.5) is about 2.81, the least x
        // speed allowed.
        EXPECT_GT(p.velocity.x, 3 * std::cos(20.5f * kDeg2Rad));  // within 20 degrees of +x
        EXPECT_NEAR(p.velocity.Length(), 3, 1e-4f);
    }
    // The direction inside the cone is random, so the fall is measured from this particle's own
    // starting speed.
    const float vy = ps->particles()[0].velocity.y;

    s.simulationSpace = SimulationSpace::Local;
    s.startSpeed = 0;
    auto* local = MakeEmitter(s);
    local->gameObject().SetRotation(-90);
    local->Emit(1);
    Step(60);
    EXPECT_NEAR(ps->particles()[0].velocity.y, vy - 9.81f, 1e-2f);
    // The velocity is stored in the emitter's turned frame, where falling runs along +x. Turning
    // it back gives the world direction to compare.
    Vec2 localFall = local->worldMatrix().ApplyVector(local->particles()[0].velocity.xy());
    EXPECT_NEAR(localFall.x, 0, 1e-3f);
    EXPECT_NEAR(localFall.y, -9.81f, 1e-2f) << "gravity is world -y for a turned local emitter too";
}

TEST_F(RenderParticleTest, StopPauseAndPlayControlEmission) {
    auto* ps = MakeEmitter({.startLifetime = 10, .rateOverTime = 0});
    ps->Emit(100);
    // Changes the running system through its live settings. The rate must have no effect while
    // stopped and must count once Play is called.
    ps->settings().rateOverTime = 50;
    ps->Stop();
    Step(10);
    EXPECT_EQ(ps->particleCount(), 100) << "stopping ends emission, not the live particles";
    ps->Stop(StopBehavior::Clear);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    Step(60);
    EXPECT_EQ(ps->particleCount(), 50);
    ps->Pause();
    Step(60);
    EXPECT_EQ(ps->particleCount(), 50);
    // One second from Play to Pause: the clock starts again at zero on Play and stands still
    // through the 60 paused frames.
    EXPECT_NEAR(ps->time(), 1.0f, 1e-3f);
}

TEST_F(RenderParticleTest, TheManagerStepsOnlyEmittersInPlay) {
    auto* a = MakeEmitter({.startLifetime = 100, .rateOverTime = 60});
    auto* b = MakeEmitter({.startLifetime = 100, .rateOverTime = 60});
    // The count is compared with itself, so the check does not depend on how many other emitters
    // are active.
    const std::size_t active = ParticleSystemManager::Get().activeCount();
    b->SetEnabled(false);
    EXPECT_EQ(ParticleSystemManager::Get().activeCount(), active - 1);
    Step(10);
    EXPECT_EQ(a->particleCount(), 10);
    EXPECT_EQ(b->particleCount(), 0);
    engine.SetTimeScale(0);  // game time frozen: no simulation
    Step(10);
    EXPECT_EQ(a->particleCount(), 10);
}

TEST(RenderParticleDeterminismTest, TheSameSeedGivesTheSameParticles) {
    auto run = [](uint64_t seed) {
        Engine engine(EngineSettings{.seed = seed});
        ParticleSettings s{.maxParticles = 64, .startLifetime = {0.5f, 2}, .startSpeed = {1, 4},
                           .startSize = {0.1f, 0.3f}, .rateOverTime = 40, .shape = ParticleShape::Circle,
                           .shapeRadius = 1};
        auto* ps = engine.scene().CreateObject("e")->AddComponent<ParticleSystem>(s);
        VisibilitySystem::Get().DrawList();
        for (int i = 0; i < 90; ++i) engine.Step(kDt);
        // Copied out because the engine, and the emitter with it, is gone when the lambda returns.
        return std::vector<Particle>(ps->particles().begin(), ps->particles().end());
    };
    auto a = run(7), b = run(7), c = run(8);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Exact equality without tolerance: the same seed must repeat every random draw and every
        // sum.
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].size, b[i].size);
    }
    bool differs = a.size() != c.size();
    for (std::size_t i = 0; !differs && i < a.size(); ++i) differs = !(a[i].position == c[i].position);
    EXPECT_TRUE(differs);
}

// Nobody draws a headless run: its particles only live and die, but they must live and die (and
// draw random numbers) exactly as the drawn ones, or a run would play differently in a window.
TEST(RenderParticleHeadlessTest, UndrawnParticlesLiveAndDieAsDrawnOnesButStayWhereTheyWereBorn) {
    struct Run {
        std::vector<int> counts;
        std::vector<Particle> last;
        float nextRandom = 0;
    };
    auto run = [](bool drawn) {
        Engine engine(EngineSettings{.seed = 3});
        ParticleSettings s{.maxParticles = 64, .startLifetime = {0.2f, 1.5f}, .startSpeed = {1, 4},
                           .gravityModifier = 1, .rateOverTime = 30, .shape = ParticleShape::Circle,
                           .shapeRadius = 1};
        s.bursts[0] = {0.5f, 12};
        auto* ps = engine.scene().CreateObject("e")->AddComponent<ParticleSystem>(s);
        if (drawn) VisibilitySystem::Get().DrawList();
        Run r;
        // 150 frames are 2.5 s, longer than the longest life of 1.5 s, so the counts cover births,
        // the burst and deaths.
        for (int i = 0; i < 150; ++i) {
            engine.Step(kDt);
            r.counts.push_back(ps->particleCount());
        }
        r.last.assign(ps->particles().begin(), ps->particles().end());
        // One more draw after the run. It matches only if both runs have used up the same amount
        // of random numbers, which the counts alone would not show.
        r.nextRandom = Rand::Value();
        return r;
    };
    const Run drawn = run(true), undrawn = run(false);
    EXPECT_EQ(drawn.counts, undrawn.counts);
    EXPECT_EQ(drawn.nextRandom, undrawn.nextRandom);
    ASSERT_EQ(drawn.last.size(), undrawn.last.size());
    ASSERT_FALSE(drawn.last.empty());
    bool moved = false;
    for (std::size_t i = 0; i < drawn.last.size(); ++i) {
        EXPECT_EQ(drawn.last[i].remainingLifetime, undrawn.last[i].remainingLifetime);
        moved = moved || !(drawn.last[i].position == undrawn.last[i].position);
    }
    EXPECT_TRUE(moved);  // the drawn ones flew off; the undrawn ones did not
}

}  // namespace
}  // namespace rb::test
