// The rendering model allocates nothing per frame once warmed up: sprites crossing the view
// edges (so visibility flips every few frames), emitters spraying and bursting, a script that
// pulls particles towards a target through GetParticles/SetParticles, and animators on triggers.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "app/alloc_counter.h"
#include "render_fixture.h"

namespace rb::test {
namespace {

// Sweeps its object left and right across the right edge of the view.
class Sweeper : public Component {
public:
    void Update() override {
        phase += Time::deltaTime() * speed;
        Vec3 p = gameObject().position();
        gameObject().SetPosition({5.4f + 1.5f * std::sin(phase), p.y, p.z});
        gameObject().SetRotation(gameObject().rotation() + 1);
    }
    void OnBecameVisible() override { ++shown; }
    void OnBecameInvisible() override { ++hidden; }
    float phase = 0, speed = 3;
    int shown = 0, hidden = 0;
};

// Pulls the particles of its emitter onto a point, closing in as their lives run out.
class PullToTarget : public Component {
public:
    void Update() override {
        auto* ps = gameObject().GetComponent<ParticleSystem>();
        const int n = ps->GetParticles(buffer);
        for (int i = 0; i < n; ++i) {
            Particle& p = buffer[static_cast<std::size_t>(i)];
            const float k = p.remainingLifetime / p.startLifetime;
            p.position = p.position * k;
        }
        ps->SetParticles(buffer, n);
        ++ticks;
    }
    static inline std::array<Particle, 1000> buffer{};
    int ticks = 0;
};

using RenderSteadyStateTest = RenderTest;

class Poker : public Component {
public:
    void Update() override {
        if (++frame % 20 == 0) animator->SetTrigger("Touch");
    }
    Animator* animator = nullptr;
    int frame = 0;
};

TEST_F(RenderSteadyStateTest, TwoHundredMovingRenderersAndTenEmittersAllocateNothingPerFrame) {
    std::vector<Sweeper*> sweepers;
    for (int i = 0; i < 200; ++i) {
        GameObject* g = scene.CreateObject("rock");
        g->SetPosition({0, -9.0f + 0.09f * static_cast<float>(i), 0});
        if (i % 2 == 0) g->AddComponent<SpriteRenderer>(Sprites::Id("meteor_small"), Vec2{0.6f, 0.6f});
        else g->AddComponent<ShapeRenderer>()->SetRock(0.4f, 9, 0.3f, engine.random());
        auto* s = g->AddComponent<Sweeper>();
        s->speed = 2.0f + 0.01f * static_cast<float>(i);
        sweepers.push_back(s);
    }
    std::vector<ParticleSystem*> emitters;
    for (int i = 0; i < 10; ++i) {
        ParticleSettings s{.maxParticles = 120, .duration = 1, .startLifetime = {0.3f, 0.8f}, .startSpeed = {1, 3},
                           .gravityModifier = 0.2f, .rateOverTime = 40, .colorOverLifetimeEnabled = true,
                           .colorOverLifetime = {{1, 1, 0, 1}, {1, 0, 0, 0}}, .sprite = Sprites::Id("spark")};
        s.bursts[0].count = 15;
        if (i % 2) s.simulationSpace = SimulationSpace::World;
        GameObject* g = scene.CreateObject("sparks");
        g->SetPosition({static_cast<float>(i) - 5, 2, 0});
        emitters.push_back(g->AddComponent<ParticleSystem>(s));
        if (i < 3) g->AddComponent<PullToTarget>();
    }
    auto ctl = std::make_shared<AnimatorController>();
    int idle = ctl->AddState({.name = "Idle", .loop = true});
    int pulse = ctl->AddState({.name = "Touch", .duration = 0.2f,
                               .clip = {.scale = {{0, {1, 1, 1}}, {0.5f, {1.3f, 1.3f, 1}}, {1, {1, 1, 1}}}}});
    ctl->AddTransition(idle, pulse, "Touch");
    ctl->AddExitTransition(pulse, idle);
    for (int i = 0; i < 20; ++i) {
        GameObject* g = sweepers[static_cast<std::size_t>(i * 10)]->owner();
        auto* poker = g->AddComponent<Poker>();
        poker->animator = g->AddComponent<Animator>(ctl);
    }

    auto run = [&] {
        for (int frame = 0; frame < 600; ++frame) {
            // Part of the field switches off and on, as pooled objects do.
            sweepers[static_cast<std::size_t>(frame % 50)]->gameObject().SetActive(frame % 100 >= 50);
            engine.Step(kDt);
            (void)VisibilitySystem::Get().DrawList();  // what the drawing backend does each frame
        }
    };
    run();
    const uint64_t before = alloc::Count();
    int hiddenBefore = 0;
    for (auto* s : sweepers) hiddenBefore += s->hidden;
    run();
    EXPECT_EQ(alloc::Count() - before, 0u);

    int hidden = 0, live = 0;
    for (auto* s : sweepers) hidden += s->hidden;
    for (auto* e : emitters) live += e->particleCount();
    EXPECT_GT(hidden - hiddenBefore, 1000) << "the sweep did not flip visibility";
    EXPECT_GT(live, 100);
    EXPECT_GT(VisibilitySystem::Get().DrawList().size(), 50u);
}

}  // namespace
}  // namespace rb::test
