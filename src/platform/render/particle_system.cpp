/*
 * Runs the life of a fixed-capacity particle pool: aging and moving the live ones, then emitting
 * new ones by rate and by burst. Advance drives a step by calling Age first and RunEmission
 * second, so particles born in a step are not aged until the next one. Births from the rate, the
 * bursts and Emit all go through EmitNow. Live particles fill the first count_ slots of
 * particles_, and every path that adds, drops or copies particles has to keep it that way. Play,
 * Pause and Stop only change state_, emitting_ and the cycle counters (Stop can also empty the
 * pool); the next Advance acts on them.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/particle_system_manager.h"

namespace rb {
namespace {
constexpr float kGravity = 9.81f;
// A cycle shorter than this would make the emission loop spin; nothing the game wants is shorter.
constexpr float kMinDuration = 0.01f;
// With endless cycles and an interval of 0, each repeat of a burst would fall at the same time and
// the loop in RunEmission would never end.
constexpr float kMinBurstInterval = 0.001f;
// Guards the emission loop against a huge frame dt wrapping a short cycle thousands of times.
constexpr int kMaxCyclesPerStep = 16;

// A constant range uses up no random number, so turning a constant into a real range shifts every
// later draw of a seeded run.
float Draw(FloatRange r) { return r.min == r.max ? r.min : Rand::Range(r.min, r.max); }

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

ParticleSystem::ParticleSystem(const ParticleSettings& settings) : Renderer(RendererKind::Particles) { Configure(settings); }

ParticleSystem::~ParticleSystem() {
    // The scene's last teardown skips OnDisable; the manager outlives the scene.
    if (managerSlot_ >= 0 && Engine::HasCurrent())
        if (auto* m = Engine::Current().GetSystem<ParticleSystemManager>()) m->Remove(*this);
}

// Playback state, cycle time and burst counters carry on unchanged; only the settings and the pool
// are replaced.
void ParticleSystem::Configure(const ParticleSettings& settings) {
    settings_ = settings;
    settings_.maxParticles = std::max(settings_.maxParticles, 0);
    settings_.duration = std::max(settings_.duration, kMinDuration);
    settings_.rateOverTime = std::max(settings_.rateOverTime, 0.0f);
    settings_.simulationSpeed = std::max(settings_.simulationSpeed, 0.0f);
    for (auto& b : settings_.bursts) b.interval = std::max(b.interval, kMinBurstInterval);
    particles_.resize(static_cast<std::size_t>(settings_.maxParticles));
    particles_.shrink_to_fit();
    // Has to follow the resize: a smaller pool loses its tail, and count_ must not reach past the
    // end.
    count_ = std::min(count_, settings_.maxParticles);
    InvalidateBounds();
}

// Only the origin goes through the transform, so the emitter's rotation and scale do not change
// the box.
Bounds2 ParticleSystem::ComputeBounds(const Affine2& world) const {
    Vec2 o = world.Apply(Vec3{}).xy();
    return {o - settings_.cullingHalfExtents, o + settings_.cullingHalfExtents};
}

void ParticleSystem::OnRendererEnable() {
    ParticleSystemManager::Get().Add(*this);
    if (settings_.playOnAwake) {
        // Play rewinds only from Stopped, so this Stop is what makes the cycle start from 0.
        Stop(StopBehavior::Clear);
        Play();
    }
}

void ParticleSystem::OnRendererDisable() {
    if (auto* m = Engine::Current().GetSystem<ParticleSystemManager>()) m->Remove(*this);
    Stop(StopBehavior::Clear);
}

// Time and burst counters must be reset together, or bursts would stay spent in the new cycle.
// rateCarry_ is left alone so that a fraction owed at the end of one loop counts in the next.
void ParticleSystem::RestartCycle() {
    time_ = 0;
    burstsDone_.fill(0);
}

void ParticleSystem::Play() {
    if (state_ == State::Stopped) {
        RestartCycle();
        rateCarry_ = 0;
    }
    state_ = State::Playing;
    emitting_ = true;
}

void ParticleSystem::Pause() {
    if (state_ == State::Playing) state_ = State::Paused;
}

// Without Clear the remaining particles keep aging, since Advance skips a stopped system only when
// count_ is 0.
void ParticleSystem::Stop(StopBehavior behavior) {
    state_ = State::Stopped;
    emitting_ = false;
    if (behavior == StopBehavior::Clear) count_ = 0;
}

void ParticleSystem::Emit(int count) {
    if (count > 0) EmitNow(count);
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
    const int n = static_cast<int>(std::min(out.size(), static_cast<std::size_t>(count_)));
    std::copy_n(particles_.begin(), n, out.begin());
    return n;
}

void ParticleSystem::SetParticles(std::span<const Particle> in, int count) {
    // A negative count gives 0, which empties the live set.
    const int n = std::clamp(count, 0, std::min(static_cast<int>(std::min(in.size(), particles_.size())), capacity()));
    std::copy_n(in.begin(), n, particles_.begin());
    count_ = n;
}

void ParticleSystem::OverwriteParticles(std::span<const Particle> in) {
    const int n = std::min(static_cast<int>(std::min(in.size(), particles_.size())), count_);
    std::copy_n(in.begin(), n, particles_.begin());
}

void ParticleSystem::Advance(float dt, bool motion) {
    if (state_ == State::Paused || !(dt > 0)) return;
    if (count_ == 0 && state_ == State::Stopped) return;  // a spent effect costs nothing
    dt *= settings_.simulationSpeed;
    // Checked again because a simulationSpeed of 0 freezes lives as well as emission. Written as a
    // negation, the test also rejects NaN.
    if (!(dt > 0)) return;
    Age(dt, motion);
    if (state_ == State::Playing && emitting_) RunEmission(dt);
    // A one-shot system stops by itself once it emitted everything and its particles are gone.
    if (state_ == State::Playing && !emitting_ && count_ == 0) state_ = State::Stopped;
}

void ParticleSystem::Age(float dt, bool motion) {
    if (!motion) {
        // Only lives: the same subtractions and swap-removes as below, without the rest.
        int i = 0;
        while (i < count_) {
            Particle& p = particles_[static_cast<std::size_t>(i)];
            p.remainingLifetime -= dt;
            // i stays put after a removal, because the last particle has just moved into this slot
            // and still needs its own step.
            if (p.remainingLifetime > 0) ++i;
            else p = particles_[static_cast<std::size_t>(--count_)];
        }
        return;
    }
    Vec2 gravity{0, -kGravity * settings_.gravityModifier};
    // Local velocities are in the emitter's units, so gravity is converted to keep pulling along
    // world -y when the emitter is turned.
    if (motion && count_ > 0 && gravity.y != 0 && settings_.simulationSpace == SimulationSpace::Local)
        gravity = gameObject().WorldToLocal().ApplyVector(gravity);
    const bool tint = settings_.colorOverLifetimeEnabled;
    const float sizeEnd = settings_.sizeAtEnd;
    int i = 0;
    while (i < count_) {
        Particle& p = particles_[static_cast<std::size_t>(i)];
        p.remainingLifetime -= dt;
        if (!(p.remainingLifetime > 0)) {
            // Swap-remove: the order of particles means nothing to the drawing.
            p = particles_[static_cast<std::size_t>(--count_)];
            continue;
        }
        if (!motion) {
            ++i;
            continue;
        }
        // Velocity changes before position: from rest with gravityModifier 1 and dt 0.1, the
        // velocity becomes -0.981 and the particle drops 0.0981 in this same step.
        p.velocity += Vec3{gravity * dt};
        p.position += p.velocity * dt;
        const float life = p.startLifetime > 0 ? 1.0f - p.remainingLifetime / p.startLifetime : 1.0f;
        // Clamped because game code may set a remainingLifetime above startLifetime. With
        // startSize 0.2, sizeAtEnd 0 and a quarter of the life gone, the size is 0.15.
        const float t = Clamp01(life);
        p.color = tint ? Multiply(p.startColor, settings_.colorOverLifetime.Evaluate(t)) : p.startColor;
        p.size = p.startSize * Lerp(1.0f, sizeEnd, t);
        ++i;
    }
}

void ParticleSystem::RunEmission(float dt) {
    const float duration = settings_.duration;
    float left = dt;
    int cycles = 0;
    while (left > 0 && emitting_) {
        const float step = std::min(left, duration - time_);
        const float end = time_ + step;

        rateCarry_ += static_cast<double>(settings_.rateOverTime) * step;
        // The small tolerance keeps 60 steps of 1/60 s at 10 per second from owing 9.9999 (float
        // frame times do not add up exactly).
        const double carried = rateCarry_ + 1e-4;
        if (carried >= 1.0) {
            const auto owed = static_cast<int>(std::min(std::floor(carried), 1e9));
            // Taken from rateCarry_, not from carried, so the tolerance never adds up. At 10 per
            // second a 0.25 s step owes 2.5: two are emitted and 0.5 stays.
            rateCarry_ -= owed;
            EmitNow(owed);
        }

        for (std::size_t b = 0; b < settings_.bursts.size(); ++b) {
            const ParticleBurst& burst = settings_.bursts[b];
            if (burst.count <= 0) continue;
            int& done = burstsDone_[b];
            // Repeat number `done` is due at time + done * interval: 0, 0.1 and 0.2 for three
            // cycles from 0. The counter keeps a repeat from firing twice and lets a long step
            // catch up on several. A repeat due at or after the cycle's end does not fire.
            while ((burst.cycles <= 0 || done < burst.cycles) &&
                   burst.time + static_cast<float>(done) * burst.interval <= end + 1e-6f &&
                   burst.time + static_cast<float>(done) * burst.interval < duration) {
                EmitNow(burst.count);
                ++done;
            }
        }

        time_ = end;
        left -= step;
        if (time_ >= duration) {
            if (settings_.loop && ++cycles < kMaxCyclesPerStep) {
                RestartCycle();
            } else if (settings_.loop) {
                RestartCycle();
                // The time still left in dt is dropped here: a 0.01 s loop given a 1 s step emits
                // for 16 cycles, 0.16 s in all.
                break;
            } else {
                time_ = duration;
                // Ends the loop and lets Advance stop the system once no particle is left.
                emitting_ = false;
            }
        }
    }
}

// Particles that find no room are dropped for good; the callers have already counted them as
// emitted.
void ParticleSystem::EmitNow(int count) {
    const int room = capacity() - count_;
    const int n = std::min(count, room);
    if (n <= 0) return;
    // Local particles need no transform at birth; world ones start where the emitter is now.
    const bool worldSpace = settings_.simulationSpace == SimulationSpace::World;
    Affine2 world{};
    Vec2 turn{1, 0};
    if (worldSpace) {
        world = gameObject().LocalToWorld();
        const float r = gameObject().rotation() * kDeg2Rad;
        turn = {std::cos(r), std::sin(r)};
    }
    for (int k = 0; k < n; ++k) {
        Vec2 pos{}, dir{};
        switch (settings_.shape) {
            case ParticleShape::Point: {
                const float a = Rand::Range(0.0f, 360.0f) * kDeg2Rad;
                dir = {std::cos(a), std::sin(a)};
                break;
            }
            case ParticleShape::Circle: {
                const float a = Rand::Range(0.0f, 360.0f) * kDeg2Rad;
                dir = {std::cos(a), std::sin(a)};
                // The square root spreads particles evenly over the area: a draw of 0.25 gives
                // half the radius, and that inner disc holds a quarter of the area.
                const float r = settings_.emitFromEdge ? settings_.shapeRadius
                                                       : settings_.shapeRadius * std::sqrt(Rand::Value());
                pos = dir * r;
                break;
            }
            case ParticleShape::Cone: {
                const float a = Rand::Range(-settings_.shapeAngle, settings_.shapeAngle) * kDeg2Rad;
                // Angle 0 points along +y and positive angles turn counterclockwise.
                dir = {-std::sin(a), std::cos(a)};
                if (settings_.shapeRadius > 0) pos = {Rand::Range(-settings_.shapeRadius, settings_.shapeRadius), 0};
                break;
            }
        }
        // The slot may hold a dead particle's values, so every field has to be written below. The
        // order of the draws matters too: changing it changes what a fixed seed produces.
        Particle& p = particles_[static_cast<std::size_t>(count_++)];
        const float speed = Draw(settings_.startSpeed);
        Vec3 position{pos};
        if (worldSpace) {
            position = world.Apply(position);
            // Turn with the emitter but ignore its scale: a beam shrunk to nothing still sprays.
            dir = {dir.x * turn.x - dir.y * turn.y, dir.x * turn.y + dir.y * turn.x};
        }
        p.position = position;
        p.velocity = Vec3{dir * speed};
        p.startColor = settings_.startColor;
        p.color = settings_.colorOverLifetimeEnabled
                      ? Multiply(p.startColor, settings_.colorOverLifetime.Evaluate(0))
                      : p.startColor;
        p.startSize = std::max(Draw(settings_.startSize), 0.0f);
        p.size = p.startSize;
        p.rotation = Draw(settings_.startRotation);
        // A lifetime above 0 keeps the division in Age meaningful and the particle alive until the
        // next step.
        p.startLifetime = std::max(Draw(settings_.startLifetime), 1e-4f);
        p.remainingLifetime = p.startLifetime;
    }
}

}  // namespace rb
