#pragma once
// A small scene for the pool tests: an engine, a template "Rock" whose copies count their enable
// and disable reactions, and a log catcher.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "pool/vesk_pool.h"
#include "pool/vesk_pool_game_object.h"
#include "pool/vesk_pool_poolable.h"

namespace pooltest {

class Counter : public rb::Component {
public:
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    int enables = 0, disables = 0;
};

// Makes a template whose builder gives the root a throwaway name, so that the names the pool
// sets are visible.
inline rb::Template MakeTemplate(std::string name) {
    return {std::move(name), [](rb::Scene& s) {
                auto* g = s.CreateObject("built");
                g->AddComponent<Counter>();
                return g;
            }};
}

struct LogLine {
    rb::LogLevel level;
    std::string text;
    bool operator==(const LogLine&) const = default;
};

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousSink_ = rb::Log::SetSink([this](rb::LogLevel l, std::string_view m) { logged.push_back({l, std::string(m)}); });
    }
    void TearDown() override { rb::Log::SetSink(std::move(previousSink_)); }

    // A pool placed in the scene with its settings, woken only after they are set (as the scene
    // builder does it).
    VeskPoolObject::VeskPoolGameObject* PlacePool(const rb::Template& tmpl, int32_t preload, int32_t capacity,
                                                  bool recycle, bool stamp) {
        rb::Scene::Construction guard(scene);
        auto* pool = scene.CreateObject("Placed pool")->AddComponent<VeskPoolObject::VeskPoolGameObject>();
        pool->Template = &tmpl;
        pool->Preload = preload;
        pool->Capacity = capacity;
        pool->Recycle = recycle;
        pool->Stamp = stamp;
        return pool;
    }

    static VeskPoolObject::VeskPoolGameObject* LinkedPool(const rb::GameObject* copy) {
        const rb::Handle* h = VeskPoolObject::VeskPool::Links.Find(copy->GetHandle());
        return h ? static_cast<VeskPoolObject::VeskPoolGameObject*>(rb::Object::Resolve(*h)) : nullptr;
    }

    rb::Engine engine;
    rb::Scene& scene = engine.scene();
    rb::Template rock = MakeTemplate("Rock");
    std::vector<LogLine> logged;

private:
    rb::Log::Sink previousSink_;
};

}  // namespace pooltest
