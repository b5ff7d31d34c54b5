#pragma once
// ParticleSystem: an emitter of short-lived coloured dots (sparks, dust, explosion glitter) and
// the renderer that draws them.
//
// Settings live in one ParticleSettings value with every default filled in, so a scene reads
// `AddComponent<ParticleSystem>(ParticleSettings{.rateOverTime = 0, .bursts = {{{0, 30}}}})`.
// maxParticles is the fixed capacity: the particle array is allocated by the constructor and by
// Configure, never while simulating; emission past the capacity is dropped.
//
// Playback: Play() starts from time 0 (or resumes after Pause). Each cycle lasts `duration`
// seconds; rate emission and bursts fire while it runs; with `loop` it starts over, without it
// emission ends and the system stops by itself once its last particle died. Stop() ends emission
// (live particles finish their lives); Stop(StopBehavior::Clear) also drops them. Emit(n) emits at
// once in any state. Enabling the object with playOnAwake restarts the system from scratch;
// disabling it stops it and drops its particles, so re-activating an effect replays it.
//
// Simulation: advanced once per frame by the ParticleSystemManager in the engine's VISIBILITY
// stage (after LateUpdate, before drawing), with game time (or real time with unscaledTime),
// times simulationSpeed. Game code that edits live particles in Update or LateUpdate therefore
// sees them as the last frame left them, and its edits are drawn after this frame's motion.
// Random draws come from the engine's generator (rb::Rand), so a fixed seed repeats exactly.
// Until a drawing backend asks for the draw list (VisibilitySystem::drawing(); a headless run
// never does), the manager runs only the particles' lives: births, deaths and stopping happen
// exactly as they would, but positions, colours and sizes stay as they were emitted.
//
// Spaces: with SimulationSpace::Local particle positions and velocities are in the emitter
// object's local units and follow it when it moves (world = the object's transform applied to
// the position); with World they are world values left behind as the emitter moves. Sizes are
// world units either way. Gravity pulls along world -y at 9.81 x gravityModifier units/s^2.
//
// Visibility: the renderer's bounds are the box of cullingHalfExtents around the emitter's origin
// (not the particles), so the emitter's object shows and hides like any small sprite.
#include <array>
#include <span>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/render/sprites.h"

namespace rb {

// A value drawn uniformly between min and max, both included.
struct FloatRange {
    float min = 0, max = 0;
    constexpr FloatRange() = default;
    constexpr FloatRange(float v) : min(v), max(v) {}  // NOLINT: a constant is a range of one
    constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

// A two-key colour gradient: `start` at birth, `end` at death, linear in between.
struct Gradient2 {
    Color start = Color::White();
    Color end = Color::White();
    constexpr Color Evaluate(float t) const { return Color::Lerp(start, end, t); }
};

// `count` particles at `time` seconds into each cycle, repeated `cycles` times (0: for the rest of
// the cycle) every `interval` seconds. A burst with count 0 is unused.
struct ParticleBurst {
    float time = 0;
    int count = 0;
    int cycles = 1;
    float interval = 0.1f;
};

enum class ParticleShape : uint8_t {
    Point,   // from the origin, in every direction
    Circle,  // from inside a disc of shapeRadius (or its edge), outwards
    Cone,    // along the emitter's local +y, up to shapeAngle degrees either side, from a base
             // line shapeRadius wide on each side
};
enum class SimulationSpace : uint8_t { Local, World };

struct ParticleSettings {
    int maxParticles = 100;
    float duration = 5;  // seconds per cycle
    bool loop = true;
    bool playOnAwake = true;
    bool unscaledTime = false;

    FloatRange startLifetime{1.0f};
    FloatRange startSpeed{2.0f};
    FloatRange startSize{0.2f};
    FloatRange startRotation{0.0f};  // degrees
    Color startColor = Color::White();
    float gravityModifier = 0;
    float simulationSpeed = 1;
    SimulationSpace simulationSpace = SimulationSpace::Local;

    float rateOverTime = 10;  // particles per second
    std::array<ParticleBurst, 4> bursts{};

    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 0;
    float shapeAngle = 25;
    bool emitFromEdge = false;

    bool colorOverLifetimeEnabled = false;
    Gradient2 colorOverLifetime{};
    float sizeAtEnd = 1;  // size multiplier at death (1 at birth, linear)

    SpriteId sprite{};
    Vec2 cullingHalfExtents{1, 1};
};

// A live particle, as GetParticles/SetParticles hand it over.
struct Particle {
    Vec3 position{};  // in the simulation space
    Vec3 velocity{};  // units per second, in the simulation space
    Color startColor = Color::White();
    Color color = Color::White();  // drawn colour: startColor x colour over lifetime; recomputed
                                   // every step, so recolour a particle through startColor
    float startSize = 0.2f;
    float size = 0.2f;  // drawn size: startSize x the size curve; recomputed every step
    float rotation = 0;  // degrees
    float startLifetime = 1;
    float remainingLifetime = 1;  // 0 or less: removed at the next step
};

enum class StopBehavior : uint8_t { StopEmitting, Clear };

class ParticleSystem : public Renderer {
public:
    ParticleSystem() : ParticleSystem(ParticleSettings{}) {}
    explicit ParticleSystem(const ParticleSettings& settings);
    ~ParticleSystem() override;

    // Replaces every setting and reallocates the particle array (keeping as many live particles
    // as fit). Not for per-frame use.
    void Configure(const ParticleSettings& settings);
    // The settings; change any field but maxParticles here (that one takes Configure).
    ParticleSettings& settings() { return settings_; }
    const ParticleSettings& settings() const { return settings_; }
    int capacity() const { return static_cast<int>(particles_.size()); }

    // The handful the game changes while running. Start values affect particles emitted later.
    float emissionRate() const { return settings_.rateOverTime; }
    void SetEmissionRate(float perSecond) { settings_.rateOverTime = perSecond > 0 ? perSecond : 0; }
    Color startColor() const { return settings_.startColor; }
    void SetStartColor(Color c) { settings_.startColor = c; }
    void SetColorOverLifetime(Gradient2 g) { settings_.colorOverLifetime = g; settings_.colorOverLifetimeEnabled = true; }
    float simulationSpeed() const { return settings_.simulationSpeed; }
    void SetSimulationSpeed(float s) { settings_.simulationSpeed = s > 0 ? s : 0; }

    // --- playback ---
    void Play();
    void Pause();
    void Stop(StopBehavior behavior = StopBehavior::StopEmitting);
    void Clear() { count_ = 0; }
    void Emit(int count);
    bool isPlaying() const { return state_ == State::Playing; }
    bool isEmitting() const { return state_ == State::Playing && emitting_; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped && count_ == 0; }
    float time() const { return time_; }  // seconds into the current cycle

    // --- live particles ---
    int particleCount() const { return count_; }
    std::span<const Particle> particles() const { return {particles_.data(), static_cast<std::size_t>(count_)}; }
    // Copies up to out.size() live particles; returns how many.
    int GetParticles(std::span<Particle> out) const;
    // Makes the first `count` of `in` the live set (clamped to in.size() and the capacity).
    void SetParticles(std::span<const Particle> in, int count);
    // Replaces the first in.size() live particles (no more than are live) and keeps the rest.
    void OverwriteParticles(std::span<const Particle> in);

    // Advances by dt seconds of the emitter's clock (before simulationSpeed). The manager calls
    // this each frame; tests may call it directly.
    void Simulate(float dt) { Advance(dt, true); }

protected:
    Bounds2 ComputeBounds(const Affine2& world) const override;
    void OnRendererEnable() override;
    void OnRendererDisable() override;

private:
    friend class ParticleSystemManager;
    enum class State : uint8_t { Stopped, Playing, Paused };
    // With motion false only the lifetimes run (and so births, deaths and the stop): what a run
    // that nobody watches can observe. Emission draws the same random numbers either way.
    void Advance(float dt, bool motion);
    void Age(float dt, bool motion);
    void RunEmission(float dt);
    void EmitNow(int count);
    void RestartCycle();

    ParticleSettings settings_;
    std::vector<Particle> particles_;  // capacity-sized; the first count_ are live
    int count_ = 0;
    State state_ = State::Stopped;
    bool emitting_ = false;
    float time_ = 0;
    double rateCarry_ = 0;  // fractional particles owed by the rate
    std::array<int, 4> burstsDone_{};
    int managerSlot_ = -1;
};

}  // namespace rb
