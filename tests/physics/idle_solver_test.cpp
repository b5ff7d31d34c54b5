// The rigid-body solver is left out of steps in which it would change nothing (no dynamic body,
// no awake kinematic body carrying colliders, no contact, nothing done to bodies or fixtures
// since its last step). A world that idles so must play on exactly as one kept busy by a
// kinematic body gliding far away: rocks fly, triggers come and go while it idles, and dynamic
// balls dropped later bounce, settle and cross a trigger bit for bit alike.
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace {

using rb::GameObject;
using rb::Vec2;
using rb::Vec3;

std::string Bits(float f) { return std::to_string(std::bit_cast<uint32_t>(f)); }

struct Played {
    std::vector<std::string> trace;
    int64_t steps = 0, solverSteps = 0;
    float keeperX = 0, seconds = 0;
};

Played Play(bool keepBusy) {
    rb::Engine engine;
    rb::PhysicsLayers::Register(rbtest::kTestLayers);
    rb::PhysicsWorld& world = rb::PhysicsWorld::Get();
    world.SetGravity({0, -10});
    rb::Scene& scene = engine.scene();
    std::vector<std::string> log;
    Played out;

    auto object = [&](const std::string& name, Vec2 at, GameObject* parent = nullptr) {
        GameObject* g = scene.CreateObject(name, parent);
        g->SetPosition({at.x, at.y, 0});
        g->AddComponent<rbtest::TriggerLog>(&log);
        return g;
    };
    object("floor", {0, -5})->AddComponent<rb::BoxCollider2D>(Vec2{20, 1});
    object("zone", {0.5f, -2})->AddComponent<rb::BoxCollider2D>(Vec2{3, 1})->SetIsTrigger(true);
    // Far away and alone; still, a kinematic body with a collider keeps the solver at work
    // while it moves, and lets it idle once it has slept.
    GameObject* keeper = object("keeper", {500, 0});
    keeper->AddComponent<rb::CircleCollider2D>(0.5f);
    auto* keeperBody = keeper->AddComponent<rb::Rigidbody2D>();
    keeperBody->SetBodyType(rb::RigidbodyType2D::Kinematic);
    keeperBody->SetVelocity({keepBusy ? 1.0f : 0.0f, 0});
    // Rocks as meteors are built: a fixtureless kinematic root, the trigger hull on a child.
    std::vector<GameObject*> rocks;
    for (int i = 0; i < 3; ++i) {
        GameObject* root = object("root" + std::to_string(i), {-4.0f + 4.0f * static_cast<float>(i), 6});
        auto* body = root->AddComponent<rb::Rigidbody2D>();
        body->SetBodyType(rb::RigidbodyType2D::Kinematic);
        body->SetVelocity({0.3f * static_cast<float>(i - 1), -1.5f});
        body->SetAngularVelocity(40);
        GameObject* hull = object("rock" + std::to_string(i), {0, 0}, root);
        hull->SetPosition(root->position());
        hull->AddComponent<rb::CircleCollider2D>(0.7f)->SetIsTrigger(true);
        rocks.push_back(root);
    }

    GameObject* ball = nullptr;
    GameObject* flash = nullptr;
    for (int frame = 0; frame < 600; ++frame) {
        // Triggers made and destroyed while nothing else needs the solver.
        if (frame % 25 == 5) {
            if (flash) scene.Destroy(flash);
            flash = object("flash" + std::to_string(frame), {-3.0f + 0.01f * static_cast<float>(frame), 1});
            flash->AddComponent<rb::CircleCollider2D>(1.0f)->SetIsTrigger(true);
        }
        if (frame == 150 || frame == 400) {
            ball = object("ball" + std::to_string(frame), {0.25f, 3});
            ball->AddComponent<rb::CircleCollider2D>(0.4f);
            auto* body = ball->AddComponent<rb::Rigidbody2D>();
            body->SetVelocity({0.7f, 0});
        }
        if (frame == 320 && ball) {
            scene.Destroy(ball);
            ball = nullptr;
        }
        engine.Step(engine.fixedDeltaTime());
        std::string line = std::to_string(frame);
        for (GameObject* r : rocks) {
            const Vec3 p = r->position();
            line.append(" ").append(Bits(p.x)).append(",").append(Bits(p.y)).append(",").append(Bits(r->rotation()));
        }
        if (ball) {
            const Vec3 p = ball->position();
            const Vec2 v = ball->GetComponent<rb::Rigidbody2D>()->velocity();
            line += " ball " + Bits(p.x) + "," + Bits(p.y) + "," + Bits(ball->rotation()) + "," + Bits(v.x) + "," +
                    Bits(v.y);
        }
        out.trace.push_back(line);
        for (const std::string& l : log) out.trace.push_back(std::to_string(frame) + " " + l);
        log.clear();
    }
    out.keeperX = keeper->position().x;
    out.seconds = 600 * engine.fixedDeltaTime();
    out.steps = world.stepCount();
    out.solverSteps = world.solverStepCount();
    return out;
}

TEST(IdleSolverTest, AWorldWhoseSolverIdlesPlaysOnAsABusyOne) {
    const Played busy = Play(true);
    const Played idle = Play(false);
    EXPECT_EQ(busy.solverSteps, busy.steps);
    EXPECT_NEAR(busy.keeperX, 500 + busy.seconds, 0.01f);  // moved by the solver all along
    // Idle before the first ball (once the keeper sleeps) and between the two balls, apart from
    // the steps after a trigger was made or destroyed.
    EXPECT_LT(idle.solverSteps, idle.steps - 150);
    ASSERT_EQ(idle.trace.size(), busy.trace.size());
    for (std::size_t i = 0; i < busy.trace.size(); ++i) ASSERT_EQ(idle.trace[i], busy.trace[i]) << "line " << i;
    // The balls did meet the floor and the zone.
    int zone = 0;
    for (const std::string& l : busy.trace) zone += l.find("ball400 enter zone") != std::string::npos;
    EXPECT_EQ(zone, 1);
}

}  // namespace
