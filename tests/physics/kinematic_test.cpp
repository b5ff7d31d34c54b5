// Kinematic bodies without colliders are moved by the world itself rather than by Box2D's
// solver. They must move, clamp, sleep and wake bit for bit as a twin the solver moves (the same
// body carrying a trigger that touches nothing), whatever the game does to them meanwhile.
#include <bit>
#include <cstdint>
#include <functional>
#include <string>

#include "physics_fixture.h"

namespace {

using rb::RigidbodyType2D;
using rb::Vec2;
using rbtest::PhysicsTest;

uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

class KinematicTwinTest : public PhysicsTest {
protected:
    struct Twin {
        rb::Rigidbody2D* free = nullptr;    // no collider: moved by the world
        rb::Rigidbody2D* solved = nullptr;  // with a collider: moved by Box2D
    };

    // Both under a turned, scaled parent, so that every write-back and teleport goes through a
    // parent's transform.
    Twin MakeTwin(const char* name, RigidbodyType2D type) {
        Twin t;
        for (int k = 0; k < 2; ++k) {
            rb::GameObject* parent = Object((std::string(name) + (k ? "-solved-parent" : "-free-parent")).c_str(), {0.3f, -0.7f});
            parent->SetRotation(33);
            parent->SetLocalScale({1.7f, 1.7f, 1});
            rb::GameObject* g = engine.scene().CreateObject(std::string(name) + (k ? "-solved" : "-free"), parent);
            g->SetLocalPosition({0.123f, 0.456f, 0});
            g->SetLocalRotation(10);
            if (k) Circle(g, 0.1f, true);
            rb::Rigidbody2D* body = Body(g, type);
            (k ? t.solved : t.free) = body;
        }
        return t;
    }

    static void Both(const Twin& t, const std::function<void(rb::Rigidbody2D&)>& f) {
        f(*t.free);
        f(*t.solved);
    }

    static void ExpectSame(const Twin& t, int step) {
        const rb::Rigidbody2D& a = *t.free;
        const rb::Rigidbody2D& b = *t.solved;
        const std::string at = a.gameObject().Name() + " at step " + std::to_string(step);
        EXPECT_EQ(Bits(a.position().x), Bits(b.position().x)) << at;
        EXPECT_EQ(Bits(a.position().y), Bits(b.position().y)) << at;
        EXPECT_EQ(Bits(a.rotation()), Bits(b.rotation())) << at;
        EXPECT_EQ(Bits(a.velocity().x), Bits(b.velocity().x)) << at;
        EXPECT_EQ(Bits(a.velocity().y), Bits(b.velocity().y)) << at;
        EXPECT_EQ(Bits(a.angularVelocity()), Bits(b.angularVelocity())) << at;
        EXPECT_EQ(a.IsAwake(), b.IsAwake()) << at;
        const rb::Vec3 pa = a.gameObject().position(), pb = b.gameObject().position();
        EXPECT_EQ(Bits(pa.x), Bits(pb.x)) << at;
        EXPECT_EQ(Bits(pa.y), Bits(pb.y)) << at;
        EXPECT_EQ(Bits(a.gameObject().rotation()), Bits(b.gameObject().rotation())) << at;
    }
};

TEST_F(KinematicTwinTest, MovesClampsSleepsAndWakesAsTheSolverDoes) {
    const Twin kin = MakeTwin("kin", RigidbodyType2D::Kinematic);
    // Made dynamic, then kinematic on the way (as the game's meteors are built).
    const Twin made = MakeTwin("made", RigidbodyType2D::Dynamic);
    // Gains a collider half way, and goes on with Box2D.
    const Twin joined = MakeTwin("joined", RigidbodyType2D::Kinematic);

    bool sawSleep = false, sawClamp = false;
    for (int step = 0; step < 420; ++step) {
        for (const Twin* t : {&kin, &made, &joined}) {
            switch (step) {
                case 0:
                    Both(*t, [](rb::Rigidbody2D& b) {
                        b.SetVelocity({3, -1});
                        b.SetAngularVelocity(45);
                    });
                    break;
                case 10:
                    if (t == &made) Both(*t, [](rb::Rigidbody2D& b) { b.SetBodyType(RigidbodyType2D::Kinematic); });
                    break;
                case 20:  // faster than the solver lets anything move in a step, both ways
                    Both(*t, [](rb::Rigidbody2D& b) {
                        b.SetVelocity({500, -200});
                        b.SetAngularVelocity(-9000);
                    });
                    break;
                case 40:  // slow enough to fall asleep after half a second
                    Both(*t, [](rb::Rigidbody2D& b) {
                        b.SetVelocity({0.005f, 0.003f});
                        b.SetAngularVelocity(1);
                    });
                    break;
                case 60:  // setting a velocity, even a slow one, starts the sleep timer again
                    Both(*t, [](rb::Rigidbody2D& b) { b.SetVelocity({0.004f, 0.003f}); });
                    break;
                case 75:
                    Both(*t, [](rb::Rigidbody2D& b) { b.SetAngularVelocity(1.5f); });
                    break;
                case 110:
                    Both(*t, [](rb::Rigidbody2D& b) { b.SetVelocity({1, 0.25f}); });
                    break;
                case 120:  // a teleport by the game, through the parent's transform
                    Both(*t, [](rb::Rigidbody2D& b) {
                        b.gameObject().SetPosition({-3, 2, 0});
                        b.gameObject().SetRotation(30);
                    });
                    break;
                case 140:
                    Both(*t, [](rb::Rigidbody2D& b) {
                        b.SetFreezeRotation(true);
                        b.SetAngularVelocity(90);
                    });
                    break;
                case 160:
                    Both(*t, [](rb::Rigidbody2D& b) { b.SetFreezeRotation(false); });
                    break;
                case 180:
                    Both(*t, [](rb::Rigidbody2D& b) { b.SetSimulated(false); });
                    break;
                case 200:
                    Both(*t, [](rb::Rigidbody2D& b) { b.SetSimulated(true); });
                    break;
                case 220:  // at rest: asleep after half a second
                    Both(*t, [](rb::Rigidbody2D& b) {
                        b.SetVelocity({0, 0});
                        b.SetAngularVelocity(0);
                    });
                    break;
                case 235:  // and so does a teleport
                    Both(*t, [](rb::Rigidbody2D& b) { b.gameObject().SetPosition({1, 1, 0}); });
                    break;
                case 300:
                    Both(*t, [](rb::Rigidbody2D& b) { b.SetAngularVelocity(10); });
                    if (t == &joined) Circle(&joined.free->gameObject(), 0.1f, true);
                    break;
                default:
                    break;
            }
            // From 320 on, the velocity is set again every frame, as the meteors' flight does.
            if (step >= 320) Both(*t, [step](rb::Rigidbody2D& b) { b.SetVelocity({-2, 0.01f * static_cast<float>(step % 7)}); });
        }
        Step();
        for (const Twin* t : {&kin, &made, &joined}) ExpectSame(*t, step);
        sawSleep = sawSleep || !kin.free->IsAwake();
        sawClamp = sawClamp || (step == 21 && kin.free->velocity().x < 500);
    }
    EXPECT_TRUE(sawSleep) << "the slow and resting phases should have put the body to sleep";
    EXPECT_TRUE(sawClamp) << "the fast phase should have been cut to the solver's largest step";
}

}  // namespace
