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
    g_current = this;
    Statics::ResetAll();
    detail::ResetObjectTable();
    scene_ = std::make_unique<Scene>();
    update_.reserve(256);
    late_.reserve(256);
    fixed_.reserve(64);
    start_.reserve(256);
}

Engine::~Engine() {
    // The scene goes first: components may still ask for systems while they are torn down.
    scene_.reset();
    scheduler_.Clear();
    owned_.clear();
    systems_.clear();
    Statics::ResetAll();
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::Current() {
    assert(g_current && "no Engine exists");
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::RemoveSystem(EngineSystem* system) {
    systems_.erase(std::remove_if(systems_.begin(), systems_.end(),
                                  [&](const SystemEntry& e) { return e.system == system; }),
                   systems_.end());
}

void Engine::Register(Component& c) {
    auto add = [&](std::vector<Component*>& list, int Component::*slot) {
        if (c.*slot >= 0) return;
        c.*slot = static_cast<int>(list.size());
        list.push_back(&c);
    };
    if (c.hooks_.update) add(update_, &Component::updateSlot_);
    if (c.hooks_.lateUpdate) add(late_, &Component::lateSlot_);
    if (c.hooks_.fixedUpdate) add(fixed_, &Component::fixedSlot_);
    if (!c.started_) add(start_, &Component::startSlot_);
}

void Engine::Unregister(Component& c) {
    auto remove = [&](std::vector<Component*>& list, int Component::*slot, bool& dirty) {
        int i = c.*slot;
        if (i < 0) return;
        list[static_cast<std::size_t>(i)] = nullptr;
        c.*slot = -1;
        dirty = true;
    };
    remove(update_, &Component::updateSlot_, updateDirty_);
    remove(late_, &Component::lateSlot_, lateDirty_);
    remove(fixed_, &Component::fixedSlot_, fixedDirty_);
    remove(start_, &Component::startSlot_, startDirty_);
    // No compaction here: a disable costs O(1), and the next walk of each list compacts it once.
}

void Engine::Compact(std::vector<Component*>& list, int Component::*slot) {
    std::size_t w = 0;
    for (std::size_t r = 0; r < list.size(); ++r) {
        if (Component* c = list[r]) {
            c->*slot = static_cast<int>(w);
            list[w++] = c;
        }
    }
    list.resize(w);
}

void Engine::RunList(std::vector<Component*>& list, int Component::*slot, void (Component::*hook)(), bool& dirty) {
    ++walking_;
    // Components added during the walk wait for the next frame.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = list[i]) (c->*hook)();
    if (--walking_ == 0 && dirty) {
        Compact(list, slot);
        dirty = false;
    }
}

void Engine::RunStarts() {
    ++walking_;
    // A Start may enable more components; they start in this same pass.
    for (std::size_t i = 0; i < start_.size(); ++i) {
        Component* c = start_[i];
        if (!c) continue;
        start_[i] = nullptr;
        c->startSlot_ = -1;
        if (c->started_ || !c->live_) continue;
        c->started_ = true;
        c->Start();
    }
    start_.clear();
    startDirty_ = false;
    --walking_;
}

void Engine::Step(float dt) {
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
    int steps = 0;
    const double fixedDt = settings_.fixedDeltaTime;
    // A tiny tolerance keeps 60 Hz frames from drifting into an extra or a missing fixed step.
    while (fixedAccumulator_ + 1e-9 >= fixedDt && steps < settings_.maxFixedStepsPerFrame) {
        fixedAccumulator_ -= fixedDt;
        ++steps;
        RunList(fixed_, &Component::fixedSlot_, &Component::FixedUpdate, fixedDirty_);
        for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].system->FixedStep(settings_.fixedDeltaTime);
    }
    if (steps == settings_.maxFixedStepsPerFrame && fixedAccumulator_ > fixedDt) fixedAccumulator_ = 0;

    // 3. input
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].system->Input();

    // 4. update
    RunStarts();
    RunList(update_, &Component::updateSlot_, &Component::Update, updateDirty_);

    // 5. scheduled calls
    scheduler_.RunDue(gameTime_, realTime_);

    // 6. tweens
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].system->Tweens(deltaTime_, realDelta_);

    // 7. late update
    RunList(late_, &Component::lateSlot_, &Component::LateUpdate, lateDirty_);

    // 8. visibility, 9. draw
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].system->Visibility();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].system->Draw();

    // 10. end of frame
    scene_->FlushDestroyed();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].system->EndFrame();
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    scene_->BroadcastPause(paused);
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].system->ApplicationPause(paused);
}

void Engine::Quit() {
    if (quitRequested_) return;
    quitRequested_ = true;
    scene_->BroadcastQuit();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].system->ApplicationQuit();
}

}  // namespace rb
