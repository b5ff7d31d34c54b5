// Our physics world against raw Box2D doing the same work: N moving bodies in a walled box,
// bumping into each other and through a row of trigger zones, plus three closest-hit ray casts
// per frame. Ours runs a whole engine frame (transform sync, write-back, our own trigger pass
// and its calls); raw Box2D reports the triggers through its contact listener. At the end the
// ratio ours / raw is printed for each N.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace {

// Builds one scene twice, through the engine and directly in Box2D, from shared wall, zone, start
// and ray definitions and equally seeded generators. Each side runs 120 untimed frames, clears its
// trigger count, then times frames that include three ray casts. The reporter stores the time per
// iteration under each benchmark's name while the runs go by. Only after all runs does main look
// up the pairs by name and print their ratios.
constexpr float kDt = 1.0f / 60.0f;
constexpr int kKickEvery = 30;

// A small generator so that both sides see the very same scene.
struct Lcg {
    // The fixed seed makes each run start the same sequence, since both benchmarks create their
    // own generator.
    uint32_t s = 12345;
    float Next() {  // in [-1, 1)
        s = s * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, so the result never rounds up to 1. From the seed,
        // s becomes 87628868, s >> 8 is 342300, and the result is about -0.959.
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
};

struct Wall { float x, y, w, h; };
// Centres and full sizes. The inner faces lie at -9.5 and 9.5, and the length of 21 closes the
// corners.
constexpr Wall kWalls[] = {{0, -10, 21, 1}, {0, 10, 21, 1}, {-10, 0, 1, 21}, {10, 0, 1, 21}};
constexpr int kZones = 5;

// Rows of 20, 0.9 apart, which leaves 0.3 between balls of radius 0.3. Ball 23 starts at (-6.3,
// -8.1), and 200 balls fill ten rows up to y = -0.9.
b2Vec2 Start(int i) { return {-9 + 0.9f * static_cast<float>(i % 20), -9 + 0.9f * static_cast<float>(i / 20)}; }
b2Vec2 RayDirection(int i) {
    const float a = 1.2f + 0.3f * static_cast<float>(i);
    return {std::cos(a), std::sin(a)};
}

class Kicker : public rb::Component {
public:
    // Borrowed from the benchmark and shared by all kickers. It must be set before the 30th
    // FixedUpdate, which is the first to use it.
    Lcg* rng = nullptr;
    void FixedUpdate() override {
        if (++steps_ % kKickEvery != 0) return;
        // Looked up at the first kick and kept, so later kicks skip the component search. The
        // object must have a Rigidbody2D.
        body_ = body_ ? body_ : gameObject().GetComponent<rb::Rigidbody2D>();
        body_->AddForce({rng->Next(), rng->Next()}, rb::ForceMode2D::Impulse);
    }

private:
    int steps_ = 0;
    rb::Rigidbody2D* body_ = nullptr;
};

// Placed on the zones only, so it hears each begin and end once, as the raw listener does.
class Counter : public rb::Component {
public:
    void OnTriggerEnter(rb::Collider2D&) override { ++events; }
    void OnTriggerExit(rb::Collider2D&) override { ++events; }
    // One total for all zones. Being static it outlives a run, so each run has to clear it before
    // measuring.
    static inline int64_t events = 0;
};

void BM_OurWorld(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    rb::Engine engine;
    rb::Scene& scene = engine.scene();
    Lcg rng;
    for (const Wall& w : kWalls) {
        auto* g = scene.CreateObject("wall");
        g->SetPosition({w.x, w.y, 0});
        g->AddComponent<rb::BoxCollider2D>(rb::Vec2{w.w, w.h});
    }
    for (int i = 0; i < n; ++i) {
        auto* g = scene.CreateObject("ball");
        g->SetPosition({Start(i).x, Start(i).y, 0});
        g->AddComponent<rb::CircleCollider2D>(0.3f);
        g->AddComponent<rb::Rigidbody2D>()->SetVelocity({3 * rng.Next(), 3 * rng.Next()});
        g->AddComponent<Kicker>()->rng = &rng;
    }
    for (int i = 0; i < kZones; ++i) {
        auto* g = scene.CreateObject("zone");
        g->SetPosition({-8 + 4.0f * static_cast<float>(i), 0, 0});
        g->AddComponent<rb::CircleCollider2D>(1.0f)->SetIsTrigger(true);
        g->AddComponent<Counter>();
    }
    rb::PhysicsWorld& world = rb::PhysicsWorld::Get();
    // Lets the regular starting grid break up and the first contacts form before anything is
    // timed.
    for (int i = 0; i < 120; ++i) engine.Step(kDt);
    Counter::events = 0;
    int64_t hits = 0;
    for (auto _ : state) {
        engine.Step(kDt);
        for (int r = 0; r < 3; ++r) {
            const b2Vec2 d = RayDirection(r);
            // The rays start inside the box and end below y = 8, short of the walls, so a hit is
            // never a wall.
            hits += static_cast<bool>(world.Raycast({0, -9}, {d.x, d.y}, 17));
        }
    }
    benchmark::DoNotOptimize(hits);
    // Divided by the iterations, this is the number of enter and exit calls per frame: 600 events
    // in 300 frames show as 2.
    state.counters["triggerCalls"] = benchmark::Counter(static_cast<double>(Counter::events), benchmark::Counter::kAvgIterations);
}

class RawListener final : public b2ContactListener {
public:
    // The condition adds 0 or 1, so a contact between two solid shapes is not counted.
    void BeginContact(b2Contact* c) override { events += c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor(); }
    void EndContact(b2Contact* c) override { events += c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor(); }
    int64_t events = 0;
};

class ClosestHit final : public b2RayCastCallback {
public:
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
        hit = f;
        // Box2D reports fixtures in no order of distance. Returning the fraction cuts the ray at
        // this hit, so a later report can only be nearer and the last one stored is the closest.
        return fraction;
    }
    b2Fixture* hit = nullptr;
};

void BM_RawBox2D(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    b2World world(b2Vec2(0, 0));
    RawListener listener;
    world.SetContactListener(&listener);
    Lcg rng;
    for (const Wall& w : kWalls) {
        b2BodyDef def;
        def.position.Set(w.x, w.y);
        b2PolygonShape box;
        // SetAsBox takes half sizes, while Wall holds full ones.
        box.SetAsBox(w.w / 2, w.h / 2);
        world.CreateBody(&def)->CreateFixture(&box, 0);
    }
    std::vector<b2Body*> bodies;
    for (int i = 0; i < n; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = Start(i);
        def.linearVelocity.Set(3 * rng.Next(), 3 * rng.Next());
        def.angularDamping = 0.05f;
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 0.3f;
        b2FixtureDef fd;
        fd.shape = &circle;
        fd.density = 1;
        fd.friction = 0.4f;
        body->CreateFixture(&fd);
        b2MassData md;
        body->GetMassData(&md);
        // The inertia must be divided by the old mass before that is overwritten. For radius 0.3
        // and density 1 the mass is about 0.283 and the inertia 0.0127, giving 0.045 at mass 1.
        md.I /= md.mass;
        md.mass = 1;
        body->SetMassData(&md);
        bodies.push_back(body);
    }
    for (int i = 0; i < kZones; ++i) {
        b2BodyDef def;
        def.position.Set(-8 + 4.0f * static_cast<float>(i), 0);
        b2CircleShape circle;
        circle.m_radius = 1;
        b2FixtureDef fd;
        fd.shape = &circle;
        fd.isSensor = true;
        world.CreateBody(&def)->CreateFixture(&fd);
    }
    int step = 0;
    auto frame = [&] {
        // The kick comes before the step so that it acts in the same frame. With mass 1, an
        // impulse changes the velocity by its own value.
        if (++step % kKickEvery == 0)
            for (b2Body* b : bodies) b->ApplyLinearImpulseToCenter(b2Vec2(rng.Next(), rng.Next()), true);
        world.Step(kDt, 8, 3);
    };
    for (int i = 0; i < 120; ++i) frame();
    listener.events = 0;
    int64_t hits = 0;
    for (auto _ : state) {
        frame();
        for (int r = 0; r < 3; ++r) {
            ClosestHit cb;
            const b2Vec2 d = RayDirection(r);
            // RayCast wants an end point, not a direction and length. The first ray, at 1.2
            // radians, ends near (6.16, 6.84).
            world.RayCast(&cb, b2Vec2(0, -9), b2Vec2(17 * d.x, -9 + 17 * d.y));
            hits += cb.hit != nullptr;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["triggerCalls"] = benchmark::Counter(static_cast<double>(listener.events), benchmark::Counter::kAvgIterations);
}

// The arguments become part of the names, as in BM_OurWorld/20. The list in main must match them,
// or that ratio is silently left out.
BENCHMARK(BM_OurWorld)->Arg(20)->Arg(200);
BENCHMARK(BM_RawBox2D)->Arg(20)->Arg(200);

// Prints as usual and keeps the time per iteration of each benchmark for the ratios (the median
// when there are repetitions).
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            const std::string name = r.run_name.str();
            // Once a median is stored, single runs of that name no longer replace it. Other
            // aggregates, such as the mean, are skipped.
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") medians_[name] = true;
            else if (r.run_type != Run::RT_Iteration || medians_.count(name)) continue;
            times[name] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;

private:
    std::map<std::string, bool> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* n : {"20", "200"}) {
        auto ours = reporter.times.find(std::string("BM_OurWorld/") + n);
        auto raw = reporter.times.find(std::string("BM_RawBox2D/") + n);
        // A benchmark that was filtered out or failed has no entry, so its pair is passed over.
        // The last test prevents a division by zero.
        if (ours == reporter.times.end() || raw == reporter.times.end() || raw->second <= 0) continue;
        std::printf("ours / raw Box2D at %s bodies: %.2f\n", n, ours->second / raw->second);
    }
    benchmark::Shutdown();
    return 0;
}
