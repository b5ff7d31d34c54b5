#pragma once
// A headless engine with its tween system, and helpers to step it and to record callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/tween/tween.h"

namespace rb::test {

class TweenTest : public ::testing::Test {
protected:
    TweenTest() : tweens(TweenSystem::Get()) {}
    ~TweenTest() override { Log::SetSink(nullptr); }

    // dt values that are exact in binary keep the expected values exact too.
    void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(dt);
    }
    GameObject* Make(const char* name = "obj", Vec3 pos = {}) {
        GameObject* g = engine.scene().CreateObject(name);
        g->SetPosition(pos);
        return g;
    }
    // Records what is logged at warning level or above.
    void CaptureLog() {
        Log::SetSink([this](LogLevel level, std::string_view text) {
            if (level != LogLevel::Info) logged.emplace_back(text);
        });
    }
    // A callback that appends `text` to `events`.
    TweenCallback Note(const char* text) {
        return [this, text] { events.emplace_back(text); };
    }

    Engine engine;
    TweenSystem& tweens;
    std::vector<std::string> events;
    std::vector<std::string> logged;
};

}  // namespace rb::test
