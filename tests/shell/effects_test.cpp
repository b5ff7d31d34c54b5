// The three effect components: particles drawn onto a target (the shared 1000-particle buffer, an
// emitter-less component, local and world emitters), animators switched off out of view (the
// delay floor, a quick return that keeps the animator on), and the debris burst (only active
// pieces thrown and shrunk, every piece back at rest when enabled).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "frame/frame_fixture.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/render/animator.h"
#include "platform/render/animator_controller.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/visibility_system.h"
#include "shell/animator_visible_off.h"
#include "shell/explosion_bricks.h"
#include "shell/particle_to_target.h"
#include "support/step_seconds.h"

namespace rb::game {
namespace {

class EffectsTest : public frame_test::FrameTest {
protected:
    // An emitter that does not move its particles by itself, with `n` particles at `at` (in its
    // own space) with half their life left.
    ParticleSystem* StillEmitter(GameObject* go, int n, Vec3 at, SimulationSpace space = SimulationSpace::Local) {
        auto* fx = go->AddComponent<ParticleSystem>(ParticleSettings{
            .maxParticles = n, .startSpeed = {0.0f}, .simulationSpeed = 0, .simulationSpace = space, .rateOverTime = 0});
        std::vector<Particle> ps(static_cast<std::size_t>(n));
        for (Particle& p : ps) p.position = at, p.startLifetime = 2, p.remainingLifetime = 1;
        fx->SetParticles(ps, n);
        return fx;
    }
};

TEST_F(EffectsTest, ParticlesCloseOnTheTargetByTheirRemainingLifeAndOnlyAThousandMove) {
    VisibilitySystem::Get().DrawList();  // a window draws the sparks
    GameObject* target = scene().CreateObject("Target");
    target->SetLocalPosition({10, 0, 0});
    GameObject* go = scene().CreateObject("Sparks");
    go->SetLocalPosition({2, 0, 0});
    ParticleSystem* fx = StillEmitter(go, 1200, {0, 4, 0});
    auto* pull = go->AddComponent<ParticleToTarget>();
    pull->Target = target;
    StepFrames(1);
    EXPECT_TRUE(fx->isPlaying());  // started when first activated
    EXPECT_EQ(pull->count, ParticleToTarget::kMaxParticles);
    const auto ps = fx->particles();
    ASSERT_EQ(ps.size(), 1200u);
    // World (2, 4) to (10, 0), half the life left: half-way, (6, 2), in the emitter's space (4, 2).
    EXPECT_NEAR(ps[0].position.x, 4, 1e-4f);
    EXPECT_NEAR(ps[0].position.y, 2, 1e-4f);
    EXPECT_NEAR(ps[999].position.x, 4, 1e-4f);
    // Past the buffer: left where they were.
    EXPECT_EQ(ps[1000].position, (Vec3{0, 4, 0}));
    EXPECT_EQ(ps[1199].position, (Vec3{0, 4, 0}));
}

TEST_F(EffectsTest, AWorldSpaceEmittersParticlesAreAlreadyInTheWorld) {
    GameObject* target = scene().CreateObject("Target");
    target->SetLocalPosition({0, 10, 0});
    GameObject* go = scene().CreateObject("Sparks");
    VisibilitySystem::Get().DrawList();  // a window draws the sparks
    go->SetLocalPosition({5, 5, 0});  // must not count: the particles are world points
    ParticleSystem* fx = StillEmitter(go, 3, {0, 0, 0}, SimulationSpace::World);
    go->AddComponent<ParticleToTarget>()->Target = target;
    StepFrames(1);
    EXPECT_NEAR(fx->particles()[0].position.y, 5, 1e-4f);
    EXPECT_NEAR(fx->particles()[0].position.x, 0, 1e-4f);
}

TEST_F(EffectsTest, WithoutAWindowTheSparksAreLeftAlone) {
    GameObject* target = scene().CreateObject("Target");
    target->SetLocalPosition({10, 0, 0});
    GameObject* go = scene().CreateObject("Sparks");
    ParticleSystem* fx = StillEmitter(go, 3, {0, 4, 0});
    auto* pull = go->AddComponent<ParticleToTarget>();
    pull->Target = target;
    StepFrames(2);
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_EQ(pull->count, 0);
    EXPECT_EQ(fx->particles()[0].position, (Vec3{0, 4, 0}));
}

TEST_F(EffectsTest, WithoutAnEmitterItSwitchesItselfOff) {
    GameObject* go = scene().CreateObject("Nothing");
    auto* pull = go->AddComponent<ParticleToTarget>();
    pull->Target = scene().CreateObject("Target");
    StepFrames(2);
    EXPECT_FALSE(pull->enabled());
    EXPECT_EQ(pull->count, 0);
}

class AnimatorOffTest : public frame_test::FrameTest {
protected:
    void SetUp() override {
        GameObject* cam = scene().CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->SetLocalPosition({0, 0, -10});
        cam->AddComponent<Camera>()->SetOrthographicSize(5);
        auto ctl = std::make_shared<AnimatorController>();
        ctl->AddState({.name = "Spin", .duration = 1, .loop = true});
        controller_ = ctl;
        go = scene().CreateObject("Meteor");
        go->AddComponent<SpriteRenderer>(SpriteId{}, Vec2{1, 1});
        animator = go->AddComponent<Animator>(controller_);
    }
    void StepSeconds(float s) { StepFrames(test::FramesIn(s, kDt)); }
    GameObject* go = nullptr;
    Animator* animator = nullptr;

private:
    std::shared_ptr<const AnimatorController> controller_;
};

TEST_F(AnimatorOffTest, ADelayUnderATenthIsRaisedToTheDefault) {
    struct Case {
        float set, used;
    };
    for (const Case c : {Case{0.05f, 0.2f}, Case{0.0f, 0.2f}, Case{-1.0f, 0.2f}, Case{0.1f, 0.1f}, Case{0.7f, 0.7f}}) {
        SCOPED_TRACE(c.set);
        auto* off = scene().CreateObject("Other")->AddComponent<AnimatorVisibleOff>();
        off->TimeDelay = c.set;
        StepFrames(1);
        EXPECT_FLOAT_EQ(off->TimeDelay, c.used);
    }
}

TEST_F(AnimatorOffTest, OutOfViewTheAnimatorGoesOffAfterTheDelayAndComesBackWhenSeen) {
    auto* off = go->AddComponent<AnimatorVisibleOff>();
    StepFrames(1);
    VisibilitySystem::Get().DrawList();  // a window draws what the first frame left
    EXPECT_EQ(off->_cache.Get(), animator);
    StepSeconds(0.5f);
    EXPECT_TRUE(animator->enabled());  // seen from the first frame on: never switched off

    go->SetLocalPosition({100, 0, 0});  // out of the view
    StepSeconds(0.1f);
    EXPECT_TRUE(animator->enabled());
    go->SetLocalPosition({0, 0, 0});  // back within the delay
    StepSeconds(0.5f);
    EXPECT_TRUE(animator->enabled());

    go->SetLocalPosition({100, 0, 0});
    StepSeconds(0.35f);
    EXPECT_FALSE(animator->enabled());
    animator->SetSpeed(3);
    go->SetLocalPosition({0, 0, 0});
    StepFrames(2);
    EXPECT_TRUE(animator->enabled());
    EXPECT_FLOAT_EQ(animator->speed(), 1);
}

// Without a window nothing is seen, so the animator goes off after the delay even in the middle
// of the camera's view, and its renderer is not tested for it; the first drawn frame brings the
// animator back.
TEST_F(AnimatorOffTest, WithoutAWindowTheAnimatorStaysOffUntilSomethingDraws) {
    go->AddComponent<AnimatorVisibleOff>();
    EXPECT_EQ(go->visibilityListeners(), 0);
    StepSeconds(0.5f);
    EXPECT_FALSE(animator->enabled());
    EXPECT_FALSE(go->GetComponent<SpriteRenderer>()->isVisible());
    VisibilitySystem::Get().DrawList();
    StepFrames(1);
    EXPECT_TRUE(animator->enabled());
}

class DebrisTest : public frame_test::FrameTest {
protected:
    GameObject* Piece(GameObject* parent, Vec3 at, bool active) {
        GameObject* g = scene().CreateObject("Brick", parent);
        g->SetLocalPosition(at);
        g->SetLocalScale({0.5f, 0.5f, 1});
        g->AddComponent<CircleCollider2D>(0.2f);
        g->AddComponent<Rigidbody2D>();
        g->AddComponent<ExplosionPart>();
        g->SetActive(active);
        return g;
    }
};

TEST_F(DebrisTest, OnlyActivePiecesAreThrownAndShrunkAndEveryPieceRestsWhenEnabled) {
    GameObject* root = nullptr;
    GameObject* left = nullptr;
    GameObject* right = nullptr;
    GameObject* parked = nullptr;
    ExplosionBricks* bricks = nullptr;
    {
        Scene::Construction building(scene());
        root = scene().CreateObject("Bricks");
        left = Piece(root, {-1, 0, 0}, true);
        right = Piece(root, {1, 0, 0}, true);
        parked = Piece(root, {0, 1, 0}, false);
        bricks = root->AddComponent<ExplosionBricks>();
    }
    EXPECT_EQ(bricks->pieceCount(), 3u);  // inactive pieces are collected too
    StepFrames(1);
    Rigidbody2D* body = left->GetComponent<Rigidbody2D>();
    EXPECT_EQ(body->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_FALSE(body->simulated());

    // The impulse points from each piece to the given point times the force: a negative force
    // throws the pieces away from it.
    bricks->StartReaction({0, 0, 0}, -2, true);
    EXPECT_EQ(body->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_TRUE(body->simulated());
    StepFrames(20);
    EXPECT_LT(left->position().x, -1.05f);  // thrown away from the burst
    EXPECT_GT(right->position().x, 1.05f);
    EXPECT_NEAR(left->localScale().x, 0.6f, 1e-3f);  // grown to 1.2x
    EXPECT_EQ(parked->localPosition(), (Vec3{0, 1, 0}));

    StepFrames(60 * 4);  // 2.5 s, the longest wait 0.49 s, then 0.5 s of shrinking
    EXPECT_NEAR(left->localScale().x, 0, 1e-4f);
    EXPECT_NEAR(right->localScale().x, 0, 1e-4f);
    EXPECT_EQ(parked->localScale(), (Vec3{0.5f, 0.5f, 1}));  // never shrunk

    left->SetActive(false);
    left->SetActive(true);
    EXPECT_EQ(left->localPosition(), (Vec3{-1, 0, 0}));
    EXPECT_EQ(left->localScale(), (Vec3{0.5f, 0.5f, 1}));
    EXPECT_EQ(body->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_FALSE(body->simulated());
}

}  // namespace
}  // namespace rb::game
