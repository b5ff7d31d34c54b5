// Kinematic bodies without fixtures: moved here instead of by Box2D's solver.
//
// Such a body touches nothing; all the solver does with it is move it along its velocity and put
// it to sleep once it has been slow for half a second. Box2D solves each awake body of that kind
// as an island of its own, with its profile timers around every island, which made up most of
// the step of a game whose bodies are all of that kind (the meteors' roots). So while a body is
// kinematic and has no fixtures, its b2Body is kept out of the solver (disabled) and moved here,
// with the solver's very operations in the solver's order, so that poses, velocities and sleep
// come out bit for bit as Box2D's would (checked against Box2D in kinematic_test.cpp).
//
// The b2Body keeps the velocities and the awake flag all along; its pose is written back when it
// is handed back to Box2D (a collider joins it, or it stops being kinematic). Taken over only
// where Box2D's own sleep timer is known to be zero (a new body, a body just made kinematic), so
// nothing is lost on the way in; on the way back that timer starts again from zero, so a body
// slow enough to fall asleep may do so up to half a second later than it would have.
#include <cmath>

#include "platform/physics/world_impl.h"

namespace rb {

using physics::BodyRec;

void PhysicsWorld::Impl::TakeOverIfFree(BodyRec& rec) {
    b2Body* body = rec.body;
    if (rec.own || body->GetType() != b2_kinematicBody || body->GetFixtureList() || !rec.rb->simulated()) return;
    rec.own = true;
    rec.center = body->GetWorldCenter();
    rec.position = body->GetPosition();
    rec.angle = body->GetAngle();
    rec.sleepTime = 0;
    TableChanged();
    body->SetEnabled(false);
}

void PhysicsWorld::Impl::HandBack(BodyRec& rec) {
    if (!rec.own) return;
    rec.own = false;
    TableChanged();
    rec.body->SetTransform(rec.position, rec.angle);
    if (rec.rb->simulated()) rec.body->SetEnabled(true);
}

void PhysicsWorld::Impl::StepOwnBodies(float h, int positionIterations) {
    // As b2World::Step and b2Island::Solve do it for a body alone in its island.
    if (!(h > 0)) return;
    const bool allowSleep = world.GetAllowSleeping();
    const float linTolSqr = b2_linearSleepTolerance * b2_linearSleepTolerance;
    const float angTolSqr = b2_angularSleepTolerance * b2_angularSleepTolerance;
    for (BodyRec& rec : bodies) {
        if (!rec.own || !rec.rb->simulated()) continue;
        b2Body* b = rec.body;
        if (!b->IsAwake()) continue;
        b2Vec2 c = rec.center;
        float a = rec.angle;
        b2Vec2 v = b->GetLinearVelocity();
        float w = b->GetAngularVelocity();

        const b2Vec2 translation = h * v;
        if (b2Dot(translation, translation) > b2_maxTranslationSquared) {
            const float ratio = b2_maxTranslation / translation.Length();
            v *= ratio;
            b->SetLinearVelocity(v);
        }
        const float rotation = h * w;
        if (rotation * rotation > b2_maxRotationSquared) {
            const float ratio = b2_maxRotation / b2Abs(rotation);
            w *= ratio;
            b->SetAngularVelocity(w);
        }
        c += h * v;
        a += h * w;

        rec.center = c;
        rec.angle = a;
        // The solver's origin is the centre less the turned local centre; that is zero for a
        // kinematic body, and only the sign of a zero coordinate could tell them apart.
        rec.position = c.x != 0 && c.y != 0 ? c : c - b2Mul(b2Rot(a), b->GetLocalCenter());

        if (!allowSleep) continue;
        if (!b->IsSleepingAllowed() || w * w > angTolSqr || b2Dot(v, v) > linTolSqr) {
            rec.sleepTime = 0;
        } else {
            rec.sleepTime += h;
            // Box2D's position pass has nothing to solve for a lone body and succeeds at once.
            if (rec.sleepTime >= b2_timeToSleep && positionIterations > 0) {
                b->SetAwake(false);
                rec.sleepTime = 0;
            }
        }
    }
}

}  // namespace rb
