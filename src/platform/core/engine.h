#pragma once
// Engine: owns the scene, the clocks, the scheduler, the random generator and the engine systems
// (physics, tweens, input, visibility, drawing), and steps one frame in this fixed order:
//
//   1. time        real clock += dt; game clock += dt * timeScale; frameCount + 1
//   2. fixed steps while the game-time accumulator holds a fixed step (1/60 s, at most 8 a
//                  frame): FixedUpdate hooks, then each system's FixedStep (physics and its
//                  trigger contacts)
//   3. input       each system's Input
//   4. update      pending Start hooks, then Update hooks
//   5. scheduled   calls due on the game and the real clock
//   6. tweens      each system's Tweens
//   7. late update LateUpdate hooks
//   8. visibility  each system's Visibility (became visible / invisible)
//   9. draw        each system's Draw
//  10. end         objects and components destroyed this frame are deleted; systems' EndFrame
//
// Only one Engine exists at a time; Engine::Current() is it. Creating one resets every static
// flag, event and singleton cache (Statics::ResetAll), so each test and each launch starts clean.
#include <cstdint>
#include <array>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/rng.h"
#include "platform/core/scene.h"
#include "platform/core/scheduler.h"
#include "platform/core/slot_list.h"
#include "platform/core/type_key.h"

namespace rb {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void FixedStep(float /*dt*/) {}
    virtual void Input() {}
    virtual void Tweens(float /*gameDt*/, float /*realDt*/) {}
    virtual void Visibility() {}
    virtual void Draw() {}
    virtual void EndFrame() {}
    virtual void ApplicationPause(bool /*paused*/) {}
    virtual void ApplicationQuit() {}
};

struct EngineSettings {
    uint64_t seed = 1;
    float fixedDeltaTime = 1.0f / 60.0f;
    int maxFixedStepsPerFrame = 8;
};

class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // Steps one frame of dt real seconds.
    void Step(float dt);

    Scene& scene() { return *scene_; }
    Scheduler& scheduler() { return scheduler_; }
    Random& random() { return random_; }

    // --- clocks ---
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 || s != s ? 0 : s; }
    float deltaTime() const { return deltaTime_; }          // game seconds of this frame
    float unscaledDeltaTime() const { return realDelta_; }  // real seconds of this frame
    double time() const { return gameTime_; }               // game seconds since start
    double realtime() const { return realTime_; }           // real seconds since start
    float fixedDeltaTime() const { return settings_.fixedDeltaTime; }
    int64_t frameCount() const { return frameCount_; }
    // Target frame rate the game asks for (the window backend paces to it; headless ignores it).
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // --- systems ---
    template <class T>
    T* GetSystem() const {
        for (auto& s : systems_)
            if (s.type == TypeKeyOf<T>()) return static_cast<T*>(s.system);
        return nullptr;
    }
    // The system of type T, created (owned by the engine) the first time it is asked for.
    template <class T>
    T& GetOrAddSystem() {
        if (T* t = GetSystem<T>()) return *t;
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        owned_.push_back(std::move(owned));
        AddSystem(TypeKeyOf<T>(), raw, StagesOf<T>());
        return *raw;
    }
    // Registers a system the caller owns (it must outlive the engine or be removed first). The
    // object may be of a class derived from T, so only a final T is trusted with its stages.
    template <class T>
    void AddExternalSystem(T* system) {
        AddSystem(TypeKeyOf<T>(), system, std::is_final_v<T> ? StagesOf<T>() : kAllStages);
    }
    void RemoveSystem(EngineSystem* system);

    // --- application state, from the platform ---
    void SetApplicationPaused(bool paused);
    void Quit();
    bool quitRequested() const { return quitRequested_; }
    bool applicationPaused() const { return paused_; }

    // --- per-frame hook lists (used by Scene) ---
    void Register(Component& c);
    void Unregister(Component& c);
    std::size_t updateCount() const { return update_.count(); }

private:
    struct SystemEntry {
        const void* type;  // TypeKeyOf<the system's class>
        EngineSystem* system;
    };
    // The per-frame stages a system can take part in. Each stage walks only the systems whose
    // class overrides its hook: most systems have one, and the empty calls added up.
    enum Stage : unsigned { kFixedStage, kInputStage, kTweensStage, kVisibilityStage, kDrawStage, kEndStage, kStageCount };
    static constexpr unsigned kAllStages = (1u << kStageCount) - 1;
    template <class T>
    static constexpr unsigned StagesOf() {
        // A hook T does not override is still EngineSystem's own (its member pointer says so).
        unsigned s = 0;
        if (!std::is_same_v<decltype(&T::FixedStep), void (EngineSystem::*)(float)>) s |= 1u << kFixedStage;
        if (!std::is_same_v<decltype(&T::Input), void (EngineSystem::*)()>) s |= 1u << kInputStage;
        if (!std::is_same_v<decltype(&T::Tweens), void (EngineSystem::*)(float, float)>) s |= 1u << kTweensStage;
        if (!std::is_same_v<decltype(&T::Visibility), void (EngineSystem::*)()>) s |= 1u << kVisibilityStage;
        if (!std::is_same_v<decltype(&T::Draw), void (EngineSystem::*)()>) s |= 1u << kDrawStage;
        if (!std::is_same_v<decltype(&T::EndFrame), void (EngineSystem::*)()>) s |= 1u << kEndStage;
        return s;
    }
    void AddSystem(const void* type, EngineSystem* system, unsigned stages);
    void RunStarts();

    EngineSettings settings_;
    std::unique_ptr<Scene> scene_;
    Scheduler scheduler_;
    Random random_;
    std::vector<SystemEntry> systems_;
    std::array<std::vector<EngineSystem*>, kStageCount> stages_;  // in the order of systems_
    std::vector<std::unique_ptr<EngineSystem>> owned_;

    // Hooks run in the order their components registered.
    SlotList<Component, &Component::updateSlot_, SlotOrder::Kept> update_{256};
    SlotList<Component, &Component::lateSlot_, SlotOrder::Kept> late_{256};
    SlotList<Component, &Component::fixedSlot_, SlotOrder::Kept> fixed_{64};
    SlotList<Component, &Component::startSlot_, SlotOrder::Kept> start_{256};

    float timeScale_ = 1;
    float deltaTime_ = 0, realDelta_ = 0;
    double gameTime_ = 0, realTime_ = 0, fixedAccumulator_ = 0;
    int64_t frameCount_ = 0;
    int targetFrameRate_ = -1;
    bool paused_ = false;
    bool quitRequested_ = false;
};

// Short static access to the current engine's clocks, for game code.
namespace Time {
inline float deltaTime() { return Engine::Current().deltaTime(); }
inline float unscaledDeltaTime() { return Engine::Current().unscaledDeltaTime(); }
inline float time() { return static_cast<float>(Engine::Current().time()); }
inline float realtimeSinceStartup() { return static_cast<float>(Engine::Current().realtime()); }
inline float timeScale() { return Engine::Current().timeScale(); }
inline void SetTimeScale(float s) { Engine::Current().SetTimeScale(s); }
}  // namespace Time

// Random numbers from the engine's generator; both bounds included.
namespace Rand {
inline int32_t Range(int32_t min, int32_t max) { return Engine::Current().random().Range(min, max); }
inline float Range(float min, float max) { return Engine::Current().random().Range(min, max); }
inline float Value() { return Engine::Current().random().Value(); }
}  // namespace Rand

// Scene shortcuts for game code.
inline Scene& CurrentScene() { return Engine::Current().scene(); }
inline void Destroy(GameObject* obj) { if (obj) CurrentScene().Destroy(obj); }
inline void Destroy(Component* c) { if (c) CurrentScene().Destroy(c); }

}  // namespace rb
