#pragma once
// Shared pieces of the physics tests: an engine stepped at the fixed rate, object builders and
// a component that writes down every trigger call it hears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace rbtest {

// One line per call: "<own object> enter|exit <other object>".
class TriggerLog : public rb::Component {
public:
    explicit TriggerLog(std::vector<std::string>* lines) : lines_(lines) {}
    void OnTriggerEnter(rb::Collider2D& other) override { Note("enter", other); }
    void OnTriggerExit(rb::Collider2D& other) override { Note("exit", other); }
    void OnDestroy() override { destroyed_ = true; }
    // Where the other object stood when the last call came.
    rb::Vec3 lastOtherPosition{};

private:
    void Note(const char* what, rb::Collider2D& other) {
        if (destroyed_) ADD_FAILURE() << gameObject().Name() << " heard " << what << " after OnDestroy";
        lines_->push_back(gameObject().Name() + " " + what + " " + other.gameObject().Name());
        lastOtherPosition = other.gameObject().position();
    }
    std::vector<std::string>* lines_;
    bool destroyed_ = false;
};

// The layer names the physics tests use; the engine itself names only 0 "Default" and 1 "UI".
inline constexpr rb::PhysicsLayers::NamedLayer kTestLayers[] = {
    {2, "Meteor"}, {3, "Laser"}, {4, "Bonus"}, {5, "OnlyMain"}};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { rb::PhysicsLayers::Register(kTestLayers); }
    rb::Engine engine;
    std::vector<std::string> log;

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(engine.fixedDeltaTime());
    }
    rb::PhysicsWorld& world() { return rb::PhysicsWorld::Get(); }

    rb::GameObject* Object(const char* name, rb::Vec2 at, int layer = 0) {
        rb::GameObject* g = engine.scene().CreateObject(name);
        g->SetPosition({at.x, at.y, 0});
        g->SetLayer(layer);
        return g;
    }
    rb::CircleCollider2D* Circle(rb::GameObject* g, float radius, bool trigger) {
        auto* c = g->AddComponent<rb::CircleCollider2D>(radius);
        c->SetIsTrigger(trigger);
        return c;
    }
    rb::BoxCollider2D* Box(rb::GameObject* g, rb::Vec2 size, bool trigger) {
        auto* c = g->AddComponent<rb::BoxCollider2D>(size);
        c->SetIsTrigger(trigger);
        return c;
    }
    rb::Rigidbody2D* Body(rb::GameObject* g, rb::RigidbodyType2D type) {
        auto* b = g->AddComponent<rb::Rigidbody2D>();
        b->SetBodyType(type);
        return b;
    }
    TriggerLog* Listen(rb::GameObject* g) { return g->AddComponent<TriggerLog>(&log); }

    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : log) n += l == line;
        return n;
    }
};

}  // namespace rbtest
