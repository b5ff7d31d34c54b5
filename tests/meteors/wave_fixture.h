#pragma once
// Shared by the wave tests: the scene's wave controller and pause panel on a headless engine,
// every WaveStatus signal recorded with its game time, and meteors "in play" stood in for by
// entries in the registry (the cycle only asks whether it is empty).
#include <gtest/gtest.h>

#include <vector>

#include "meteors/meteor_controller.h"
#include "meteors/wave_controller.h"
#include "meteors/wave_indicator.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "scene/wave_objects.h"

namespace rb::game::wave_test {

struct Signal {
    double time;
    bool on;
};

class WaveTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;
    static constexpr float kTimeWave = 4;
    static constexpr float kTimePause = 3;

    WaveTest() {
        s_signals = &signals;
        s_engine = &engine;
        {
            Scene::Construction building(engine.scene());
            AddWaveObjects(engine.scene());
            // A subscriber made with the scene, like the spawners.
            WaveController::WaveStatus.Add(&Record);
        }
        controller()->TimeWave = kTimeWave;
        controller()->TimePause = kTimePause;
    }
    ~WaveTest() override {
        MeteorController::MeteorsCurrent.Get().clear();
        MeteorController::MeteorsOutside.Get().clear();
    }

    WaveController* controller() { return WaveController::Single(); }
    WaveIndicator* indicator() { return WaveIndicator::Single(); }
    GameObject* panel() { return indicator()->ToAnimate.Get(); }
    CanvasGroup* group() { return indicator()->ToAlpha.Get(); }
    Image* timer() { return indicator()->TomerIcon.Get(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kDt);
    }
    void StepSeconds(double seconds) {
        const double end = engine.time() + seconds;
        while (engine.time() < end - 1e-9) engine.Step(kDt);
    }
    // Steps until the panel's state changes (or `limit` seconds pass); returns the game time.
    double StepUntilPanel(bool active, double limit) {
        const double end = engine.time() + limit;
        while (panel()->activeSelf() != active && engine.time() < end) engine.Step(kDt);
        return engine.time();
    }
    // A meteor on screen (current) or not yet seen (outside).
    void AddMeteor(bool current) {
        (current ? MeteorController::MeteorsCurrent : MeteorController::MeteorsOutside).Get().push_back(nullptr);
    }
    void ClearMeteors() {
        MeteorController::MeteorsCurrent.Get().clear();
        MeteorController::MeteorsOutside.Get().clear();
    }

    static void Record(bool on) { s_signals->push_back({s_engine->time(), on}); }

    Engine engine;
    std::vector<Signal> signals;
    static inline std::vector<Signal>* s_signals = nullptr;
    static inline Engine* s_engine = nullptr;
};

}  // namespace rb::game::wave_test
