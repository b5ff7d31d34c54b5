// The whole core loop with the simulated player at the wheel, two ways:
//
//   BM_AutoplayGameSeconds   game seconds per wall second of a headless autoplay game. Each
//                            iteration plays one game minute.
//   BM_GameFrame             one frame of that game, warmed up, all three guns firing
//   BM_Box2DSameBodies       Box2D alone doing that frame's physics: the very bodies and shapes
//                            the game's physics world held at the end of the warm-up (meteors,
//                            beam end caps, whatever else), moving as they moved, stepped with the
//                            game's settings, and the three 17-unit beam ray casts of a frame
//                            from where the beams then were.
// At the end the ratio game frame / Box2D frame is printed. The README's performance section
// gives the figures and their targets.
//
// The saved state is kept in memory and the analytics log goes to a temporary folder: what is
// measured is the game, not the disk's flush time.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/alloc_counter.h"
#include "app/autoplay.h"
#include "guns/luch_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/launch_options.h"
#include "platform/store/prefs.h"
#include "platform/store/prefs_store.h"
#include "scene/game_scene.h"
#include "scene/gun_objects.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kMinute = 3600;
constexpr int kWarmUpFrames = 120 * 60;

// One autoplay game, on an in-memory store and a temporary data folder.
class Game {
public:
    explicit Game(uint64_t seed) {
        char tmpl[] = "/tmp/rockbeam-bench-XXXXXX";
        if (mkdtemp(tmpl)) dir_ = tmpl;
        store_.OpenInMemory();
        rb::Prefs::Install(&store_);
        options_.headless = true;
        options_.autoplay = true;
        options_.seed = seed;
        options_.dataDir = dir_;
        scope_ = std::make_unique<rb::LaunchOptions::Scope>(options_);
        rb::EngineSettings settings;
        settings.seed = seed;
        engine_ = std::make_unique<rb::Engine>(settings);
        rb::game::BuildGameScene(*engine_, options_);
        rb::app::StartAutoplay(*engine_, options_);
    }
    ~Game() {
        engine_.reset();
        scope_.reset();
        rb::Prefs::Install(nullptr);
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) engine_->Step(kDt);
    }
    rb::Engine& engine() { return *engine_; }

private:
    std::filesystem::path dir_;
    rb::PrefsStore store_;
    rb::LaunchOptions options_;
    std::unique_ptr<rb::LaunchOptions::Scope> scope_;
    std::unique_ptr<rb::Engine> engine_;
};

void BM_AutoplayGameSeconds(benchmark::State& state) {
    Game game(7);
    game.Step(kMinute);  // start-up, the first meteors, pools filling
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = rb::alloc::Count();
        game.Step(kMinute);
        allocations += rb::alloc::Count() - before;
    }
    state.counters["game_seconds_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 60.0, benchmark::Counter::kIsRate);
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() * kMinute);
}
BENCHMARK(BM_AutoplayGameSeconds)->Unit(benchmark::kMillisecond)->MinTime(3);

// --- the physics of one game frame, copied out of the game ---

struct BodyCopy {
    rb::RigidbodyType2D type = rb::RigidbodyType2D::Static;
    rb::Vec2 position, velocity;
    float angle = 0, angularVelocity = 0;  // radians, radians per second
    struct Shape {
        bool circle = false, sensor = false;
        rb::Vec2 center;  // circle, in the body's frame
        float radius = 0;
        std::vector<rb::Vec2> points;  // polygon, in the body's frame
    };
    std::vector<Shape> shapes;
};
struct Ray {
    rb::Vec2 origin, direction;
};
struct Snapshot {
    std::vector<BodyCopy> bodies;
    std::vector<Ray> rays;
    int velocityIterations = 8, positionIterations = 3;
    std::size_t colliders = 0;
};

// Every collider in the world, grouped by the body it moves with (a collider without one is a
// body of its own, static or moved by its object as the game's are); world units throughout.
Snapshot Copy(rb::Engine& engine) {
    Snapshot snap;
    rb::PhysicsWorld& world = rb::PhysicsWorld::Get();
    snap.velocityIterations = world.velocityIterations;
    snap.positionIterations = world.positionIterations;
    std::map<const void*, std::size_t> bodyOf;
    for (rb::Collider2D* c : engine.scene().FindObjectsOfTypeAll<rb::Collider2D>()) {
        if (!c->inWorld()) continue;
        ++snap.colliders;
        rb::Rigidbody2D* rb = c->attachedRigidbody();
        const rb::GameObject& owner = rb ? rb->gameObject() : c->gameObject();
        auto [it, fresh] = bodyOf.emplace(&owner, snap.bodies.size());
        if (fresh) {
            BodyCopy b;
            b.position = owner.position().xy();
            b.angle = owner.rotation() * rb::kDeg2Rad;
            if (rb) {
                b.type = rb->bodyType();
                b.velocity = rb->velocity();
                b.angularVelocity = rb->angularVelocity() * rb::kDeg2Rad;
            } else {
                // Moved with its object (a beam's end cap): a kinematic body at rest stands for it.
                b.type = rb::RigidbodyType2D::Kinematic;
            }
            snap.bodies.push_back(b);
        }
        BodyCopy& body = snap.bodies[it->second];
        // A point of the collider's own space in the body's frame (Box2D bodies have no scale).
        const rb::Affine2 toWorld = c->gameObject().LocalToWorld();
        const float cs = std::cos(-body.angle), sn = std::sin(-body.angle);
        auto inBody = [&](rb::Vec2 local) {
            const rb::Vec2 d = toWorld.Apply(rb::Vec3{local}).xy() - body.position;
            return rb::Vec2{cs * d.x - sn * d.y, sn * d.x + cs * d.y};
        };
        BodyCopy::Shape s;
        s.sensor = c->isTrigger();
        const rb::Vec3 scale = c->gameObject().lossyScale();
        if (auto* circle = dynamic_cast<rb::CircleCollider2D*>(c)) {
            s.circle = true;
            s.center = inBody(c->offset());
            s.radius = circle->radius() * std::max(std::fabs(scale.x), std::fabs(scale.y));
            body.shapes.push_back(s);
        } else if (auto* box = dynamic_cast<rb::BoxCollider2D*>(c)) {
            const rb::Vec2 h = box->size() * 0.5f, o = c->offset();
            for (rb::Vec2 p : {rb::Vec2{-h.x, -h.y}, rb::Vec2{h.x, -h.y}, rb::Vec2{h.x, h.y}, rb::Vec2{-h.x, h.y}})
                s.points.push_back(inBody(p + o));
            body.shapes.push_back(s);
        } else if (auto* poly = dynamic_cast<rb::PolygonCollider2D*>(c)) {
            const auto& pieces = poly->pieces();
            std::size_t at = 0;
            for (int count : pieces.counts) {
                BodyCopy::Shape piece = s;
                for (int k = 0; k < count; ++k) piece.points.push_back(inBody(pieces.points[at + static_cast<std::size_t>(k)] + c->offset()));
                at += static_cast<std::size_t>(count);
                body.shapes.push_back(piece);
            }
        }
    }
    for (const char* gun : {rb::game::kMainGunName, rb::game::kLeftGunName, rb::game::kRightGunName}) {
        rb::GameObject* g = engine.scene().FindIncludingInactive(gun);
        rb::GameObject* origin = g ? g->FindChild(rb::game::kBeamName) : nullptr;
        if (origin) snap.rays.push_back({origin->position().xy(), origin->up()});
    }
    return snap;
}

bool Busy(rb::Engine& engine) {
    int beams = 0;
    for (const char* gun : {rb::game::kMainGunName, rb::game::kLeftGunName, rb::game::kRightGunName}) {
        rb::GameObject* g = engine.scene().FindIncludingInactive(gun);
        rb::GameObject* origin = g ? g->FindChild(rb::game::kBeamName) : nullptr;
        auto* beam = origin ? origin->GetComponent<rb::game::LuchController>() : nullptr;
        beams += beam && beam->enabledBeam();
    }
    return beams == 3 && rb::PhysicsWorld::Get().colliderCount() >= 7;
}

// The game, played to the snapshot once per benchmark run; both benchmarks below use it. Ended
// in main(), before the statics it leans on go away.
std::unique_ptr<Game> g_game;
Snapshot g_snapshot;

Game& WarmGame(Snapshot* snapshot = nullptr) {
    if (!g_game) {
        g_game = std::make_unique<Game>(7);
        g_game->Step(kWarmUpFrames);
        // Copied at a busy moment: the three beams out and meteors in play (within a minute).
        for (int i = 0; i < kMinute && !Busy(g_game->engine()); ++i) g_game->Step(1);
        g_snapshot = Copy(g_game->engine());
    }
    if (snapshot) *snapshot = g_snapshot;
    return *g_game;
}

// Kept out of line so that an instruction counter can be told to count only the played frames.
[[gnu::noinline]] void PlayFrame(Game& game) { game.Step(1); }

void BM_GameFrame(benchmark::State& state) {
    Game& game = WarmGame();
    for (auto _ : state) PlayFrame(game);
}
BENCHMARK(BM_GameFrame)->MinTime(2);

class ClosestHit final : public b2RayCastCallback {
public:
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
        hit = f;
        return fraction;
    }
    b2Fixture* hit = nullptr;
};

void BM_Box2DSameBodies(benchmark::State& state) {
    Snapshot snap;
    WarmGame(&snap);
    b2World world(b2Vec2(0, 0));
    for (const BodyCopy& b : snap.bodies) {
        b2BodyDef def;
        def.type = b.type == rb::RigidbodyType2D::Dynamic     ? b2_dynamicBody
                   : b.type == rb::RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                              : b2_staticBody;
        def.position.Set(b.position.x, b.position.y);
        def.angle = b.angle;
        def.linearVelocity.Set(b.velocity.x, b.velocity.y);
        def.angularVelocity = b.angularVelocity;
        b2Body* body = world.CreateBody(&def);
        for (const BodyCopy::Shape& s : b.shapes) {
            b2FixtureDef fd;
            fd.isSensor = s.sensor;
            fd.density = 1;
            b2CircleShape circle;
            b2PolygonShape polygon;
            if (s.circle) {
                circle.m_p.Set(s.center.x, s.center.y);
                circle.m_radius = s.radius;
                fd.shape = &circle;
            } else {
                std::vector<b2Vec2> pts;
                for (rb::Vec2 p : s.points) pts.emplace_back(p.x, p.y);
                if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices) continue;
                polygon.Set(pts.data(), static_cast<int>(pts.size()));
                fd.shape = &polygon;
            }
            body->CreateFixture(&fd);
        }
    }
    int64_t hits = 0;
    for (auto _ : state) {
        world.Step(kDt, snap.velocityIterations, snap.positionIterations);
        for (const Ray& r : snap.rays) {
            ClosestHit cb;
            world.RayCast(&cb, b2Vec2(r.origin.x, r.origin.y),
                          b2Vec2(r.origin.x + 17 * r.direction.x, r.origin.y + 17 * r.direction.y));
            hits += cb.hit != nullptr;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["bodies"] = static_cast<double>(snap.bodies.size());
    state.counters["colliders"] = static_cast<double>(snap.colliders);
    state.counters["rays"] = static_cast<double>(snap.rays.size());
}
BENCHMARK(BM_Box2DSameBodies)->MinTime(2);

// Prints as usual and keeps the time per iteration of each benchmark for the ratio.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration) times[r.run_name.str()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    // --frames N: warm the game up as BM_GameFrame does, play N frames and stop. The same frames
    // every time, for an instruction count that the machine's speed does not move:
    //   valgrind --tool=callgrind --toggle-collect='*PlayFrame*' game_loop_bench --frames 20000
    if (argc == 3 && std::string(argv[1]) == "--frames") {
        char* end = nullptr;
        const long frames = std::strtol(argv[2], &end, 10);
        if (!end || *end != '\0' || frames <= 0) {
            std::fprintf(stderr, "--frames wants a positive whole number, not '%s'\n", argv[2]);
            return 2;
        }
        Game& game = WarmGame();
        for (long i = 0; i < frames; ++i) PlayFrame(game);
        g_game.reset();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto frame = reporter.times.find("BM_GameFrame/min_time:2.000");
    const auto raw = reporter.times.find("BM_Box2DSameBodies/min_time:2.000");
    if (frame != reporter.times.end() && raw != reporter.times.end() && raw->second > 0)
        std::printf("game frame / Box2D alone with the same bodies and ray casts: %.2f\n", frame->second / raw->second);
    g_game.reset();
    benchmark::Shutdown();
    return 0;
}
