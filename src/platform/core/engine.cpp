/*
 * Drives the frame loop by calling out to hook lists and stage lists that are filled elsewhere.
 * Register and AddSystem file components and systems into those lists by the hooks they have, so
 * Step walks only those with work to do. Steps share the clocks set at the top of Step, and
 * g_current lets static callers reach the engine. Construction and destruction both reset the
 * statics, so no state passes between engines.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/log.h"
#include "platform/core/statics.h"

namespace rb {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine(EngineSettings settings) : settings_(settings), random_(settings.seed) {
    if (g_current) Log::Error("a second Engine was created while one exists; the newer one is current");
    // Set before the Scene is built, so code run during its construction can already call
    // Current().
    g_current = this;
    Statics::ResetAll();
    detail::ResetObjectTable();
    scene_ = std::make_unique<Scene>();
}

Engine::~Engine() {
    // The scene goes first: components may still ask for systems while they are torn down.
    scene_.reset();
    scheduler_.Clear();
    owned_.clear();
    // These are bare pointers: a system added from outside is forgotten here, not deleted.
    systems_.clear();
    for (auto& stage : stages_) stage.clear();
    Statics::ResetAll();
    // A newer engine may have taken over; it must stay current when this one dies.
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::Current() {
    assert(g_current && "no Engine exists");
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::AddSystem(const void* type, EngineSystem* system, unsigned stages) {
    systems_.push_back({type, system});
    // Bit s selects stage s: 18 (binary 10010) files the system under input (1) and draw (4).
    for (unsigned s = 0; s < kStageCount; ++s)
        if (stages >> s & 1u) stages_[s].push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) {
    systems_.erase(std::remove_if(systems_.begin(), systems_.end(),
                                  [&](const SystemEntry& e) { return e.system == system; }),
                   systems_.end());
    // owned_ is left alone, so an engine-owned system stays allocated until the engine is
    // destroyed.
    for (auto& stage : stages_) stage.erase(std::remove(stage.begin(), stage.end(), system), stage.end());
}

void Engine::Register(Component& c) {
    if (c.hooks_.update) update_.Add(c);
    if (c.hooks_.lateUpdate) late_.Add(c);
    if (c.hooks_.fixedUpdate) fixed_.Add(c);
    // Enabling a component again after its Start does not queue it a second time.
    if (!c.started_) start_.Add(c);
}

void Engine::Unregister(Component& c) {
    // A disable costs O(1): it leaves a hole that the list's next walk closes.
    update_.Remove(c);
    late_.Remove(c);
    fixed_.Remove(c);
    start_.Remove(c);
}

void Engine::RunStarts() {
    // A Start may enable more components; they start in this same pass.
    start_.Drain([](Component& c) {
        if (c.started_ || !c.live_) return;
        // Set before the call, so a Register reached from inside Start does not queue it again.
        c.started_ = true;
        c.Start();
    });
}

void Engine::Step(float dt) {
    // Written as a negation to catch NaN too, which would otherwise stick in the running clocks
    // for good.
    if (!(dt >= 0)) dt = 0;
    // 1. time
    realDelta_ = dt;
    deltaTime_ = dt * timeScale_;
    realTime_ += dt;
    gameTime_ += deltaTime_;
    ++frameCount_;
    scheduler_.SetTimes(gameTime_, realTime_);

    // 2. fixed steps
    fixedAccumulator_ += deltaTime_;
    // With the default settings and time scale 1, a dt of 0.04 runs two steps and carries about
    // 0.0067 s into the next frame.
    int steps = 0;
    const double fixedDt = settings_.fixedDeltaTime;
    // A tiny tolerance keeps 60 Hz frames from drifting into an extra or a missing fixed step.
    while (fixedAccumulator_ + 1e-9 >= fixedDt && steps < settings_.maxFixedStepsPerFrame) {
        fixedAccumulator_ -= fixedDt;
        ++steps;
        fixed_.Walk([](Component& c) { c.FixedUpdate(); });
        // Indexed, with the size read again each pass, because a hook may add a system and
        // reallocate the list.
        for (std::size_t i = 0; i < stages_[kFixedStage].size(); ++i) stages_[kFixedStage][i]->FixedStep(settings_.fixedDeltaTime);
    }
    // After a long stall the backlog is dropped, not chased: 0.5 s runs 8 steps, and the remaining
    // 0.37 s is discarded.
    if (steps == settings_.maxFixedStepsPerFrame && fixedAccumulator_ > fixedDt) fixedAccumulator_ = 0;

    // 3. input
    for (std::size_t i = 0; i < stages_[kInputStage].size(); ++i) stages_[kInputStage][i]->Input();

    // 4. update
    RunStarts();
    update_.Walk([](Component& c) { c.Update(); });  // components added meanwhile wait a frame

    // 5. scheduled calls
    scheduler_.RunDue(gameTime_, realTime_);

    // 6. tweens
    for (std::size_t i = 0; i < stages_[kTweensStage].size(); ++i) stages_[kTweensStage][i]->Tweens(deltaTime_, realDelta_);

    // 7. late update
    late_.Walk([](Component& c) { c.LateUpdate(); });

    // 8. visibility, 9. draw
    for (std::size_t i = 0; i < stages_[kVisibilityStage].size(); ++i) stages_[kVisibilityStage][i]->Visibility();
    for (std::size_t i = 0; i < stages_[kDrawStage].size(); ++i) stages_[kDrawStage][i]->Draw();

    // 10. end of frame
    scene_->FlushDestroyed();
    // Runs after the flush, so systems see the scene without the objects destroyed this frame.
    for (std::size_t i = 0; i < stages_[kEndStage].size(); ++i) stages_[kEndStage][i]->EndFrame();
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    scene_->BroadcastPause(paused);
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].system->ApplicationPause(paused);
}

void Engine::Quit() {
    if (quitRequested_) return;
    // Raised before the broadcast, so a hook that calls Quit again returns at once.
    quitRequested_ = true;
    scene_->BroadcastQuit();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].system->ApplicationQuit();
}

}  // namespace rb
