#include "app/window_main.h"

// The window loop. Each turn: the window's events (fed to the input layer), one engine step of
// the real time that passed (clamped, so a stall does not fast-forward the game), one drawn
// frame, then pacing: vsync where the renderer has it, and sleeping to the frame rate the game
// asked for (Engine::targetFrameRate, 60 when unset) so a fast display or none at all keeps it.
//
// While the application is paused (minimised, or the window lost focus) the engine is not
// stepped, as a phone suspends a backgrounded game: the time away is the offline earnings'
// business, counted from the saved stamp, not played through. --seconds counts wall time from
// the first frame, so a run that loses focus still ends.
//
// At the end it prints one line on stderr, "rockbeam: window {json}", with the figures a
// measurement needs (first frame time, frame and draw times, steady-state allocations per frame,
// resident memory). stdout stays clean.
#include <algorithm>
#include <chrono>
#include <fstream>
#include <sys/resource.h>
#include <iostream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/alloc_counter.h"
#include "app/autoplay.h"
#include "app/exit_codes.h"
#include "app/stop_signals.h"
#include "platform/audio/audio_backend.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/sdl/game_window.h"
#include "platform/sdl/mixer_audio_backend.h"
#include "platform/sdl/sdl_allocations.h"
#include "platform/services/device.h"
#include "platform/services/notifications.h"
#include "platform/services/services.h"
#include "platform/store/prefs.h"
#include "scene/game_scene.h"

namespace rb::app {
namespace {

using Clock = std::chrono::steady_clock;

// A frame longer than this (a stall, a debugger) steps as this much game time.
constexpr float kMaxFrameSeconds = 0.1f;
constexpr int kDefaultFrameRate = 60;
// Frames before this many seconds are warm-up: pools, glyphs and buffers still growing.
constexpr double kWarmUpSeconds = 2.0;

// The device's back key sends the game to the background; the device service calls a plain
// function, so it reaches the window through this pointer while RunWindow runs.
sdl::GameWindow* g_window = nullptr;
void MinimizeWindow() {
    if (g_window) g_window->Minimize();
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Processor time of the whole process (every thread: a GL driver may draw on several), seconds.
double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return -1;
    return resident * 4;  // 4 KiB pages on every machine we run on
}

struct Figures {
    double firstFrameMs = 0;
    int64_t frames = 0;
    int64_t steadyFrames = 0;
    uint64_t steadyAllocations = 0;     // operator new, the whole frame
    uint64_t steadyDrawAllocations = 0;  // operator new while drawing
    uint64_t steadySdlAllocations = 0;   // SDL_malloc and friends, the whole frame
    int64_t allocatingFrames = 0;        // steady frames with any allocation at all
    double steadyDrawSeconds = 0;   // drawing and presenting
    double steadyStepSeconds = 0;   // the engine step
    double steadyWallSeconds = 0;
    double steadyCpuSeconds = 0;    // process processor time over the steady frames
};

}  // namespace

namespace {
int Play(const LaunchOptions& options);
}

int RunWindow(const LaunchOptions& options) {
    return Play(options);
}

namespace {

constexpr const char* kCannotSaveTitle =
    "Rockbeam - CANNOT SAVE: the disk is full or the saved state cannot be written; progress is kept until it can";

int Play(const LaunchOptions& options) {
    const auto launched = Clock::now();
    sdl::InstallAllocationCounter();
    EngineSettings engineSettings;
    engineSettings.seed = options.seed;
    Engine engine(engineSettings);

    sdl::GameWindow window;
    sdl::WindowSettings ws;
    // With --autoplay the simulated player drives the touches (StartAutoplay below), so the
    // mouse only hovers and cannot fight it.
    ws.mouseIsTouch = !options.autoplay;
    std::string error;
    if (!window.Open(ws, error)) {
        std::cerr << "rockbeam: " << error << '\n';
        return kExitFailure;
    }
    g_window = &window;
    // After the window opened, so that these replace SDL's own: a signal ends the game as the
    // close button does (quit handlers, the last save), whatever SDL would have made of it.
    const StopSignals signals;
    if (auto* desktop = dynamic_cast<DesktopDevice*>(&Services::device())) desktop->SetMoveToBackgroundHandler(&MinimizeWindow);
    // Reminders show on the desktop while the window waits in the background.
    DesktopNotifications notifications;
    notifications.SetTimeScale(options.remindersTimeScale);
    NotificationService* previousNotifications = Services::SetNotifications(&notifications);

    sdl::MixerAudioBackend audio;
    if (audio.Open(error)) Audio::SetBackend(&audio);
    else Log::Warning(error + "; the game runs silent");

    game::BuildGameScene(engine, options);
    StartAutoplay(engine, options);  // nothing unless --autoplay
    if (audio.isOpen()) audio.Preload();

    Figures fig;
    auto last = Clock::now();
    Clock::time_point firstFrame{};
    uint64_t allocationsAtSteady = 0, sdlAllocationsAtSteady = 0;
    double cpuAtSteady = 0;
    bool steady = false;
    bool screenshotFailed = false;
    bool saveFailingShown = false;
    while (true) {
        window.PumpEvents(engine);
        notifications.Poll();  // paused too: that is when reminders come due
        if (window.closeRequested() || engine.quitRequested() || StopRequested()) break;
        // A game that cannot save says so where the player looks, as long as it lasts (its
        // progress is kept in memory and every save point tries again).
        if (const bool failing = Prefs::LastSaveFailed(); failing != saveFailingShown) {
            saveFailingShown = failing;
            window.SetTitle(failing ? std::string(kCannotSaveTitle) : ws.title);
        }
        const auto frameStart = Clock::now();
        const uint64_t frameAllocationsBefore = alloc::Count() + sdl::SdlAllocations();
        const float dt = fig.frames == 0 ? 1.0f / kDefaultFrameRate
                                         : std::min(static_cast<float>(Seconds(frameStart - last)), kMaxFrameSeconds);
        last = frameStart;
        const bool paused = engine.applicationPaused();
        if (!steady && fig.frames > 0 && Seconds(frameStart - firstFrame) >= kWarmUpSeconds) {
            steady = true;
            allocationsAtSteady = alloc::Count();
            sdlAllocationsAtSteady = sdl::SdlAllocations();
            cpuAtSteady = ProcessCpuSeconds();
        }
        if (!paused) engine.Step(dt);
        const auto stepped = Clock::now();
        const uint64_t drawAllocationsBefore = alloc::Count();
        const bool lastFrame = options.seconds > 0 && fig.frames > 0 && Seconds(stepped - firstFrame) >= options.seconds;
        if (!window.minimized()) {
            window.Draw();
            if (lastFrame && !options.screenshot.empty() && !window.SaveScreenshot(options.screenshot, error)) {
                std::cerr << "rockbeam: " << error << '\n';
                screenshotFailed = true;
            }
            if (lastFrame && !options.screenTexts.empty() && !window.SaveScreenTexts(options.screenTexts, error)) {
                std::cerr << "rockbeam: " << error << '\n';
                screenshotFailed = true;
            }
            window.Present();
        }
        const auto drawn = Clock::now();
        if (steady) fig.steadyDrawAllocations += alloc::Count() - drawAllocationsBefore;
        if (fig.frames == 0) {
            firstFrame = drawn;
            fig.firstFrameMs = Seconds(drawn - launched) * 1000.0;
            // Also the sign for a driving script that the game is up and taking input.
            Log::Info("first frame drawn after " + std::to_string(static_cast<int>(fig.firstFrameMs)) + " ms (" +
                      window.rendererName() + ")");
        }
        ++fig.frames;
        if (steady) {
            ++fig.steadyFrames;
            fig.steadyStepSeconds += Seconds(stepped - frameStart);
            fig.steadyDrawSeconds += Seconds(drawn - stepped);
        }
        if (lastFrame) break;
        if (paused) {
            window.WaitEvents(50);  // nothing moves: wake for events only
        } else {
            // Vsync may have waited already; a display faster than the game's rate, or none (a
            // software renderer, a virtual screen), is held to the rate the game asked for.
            const int fps = engine.targetFrameRate() > 0 ? engine.targetFrameRate() : kDefaultFrameRate;
            const auto next = frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
            std::this_thread::sleep_until(next);
        }
        if (steady) {
            fig.steadyWallSeconds += Seconds(Clock::now() - frameStart);
            if (alloc::Count() + sdl::SdlAllocations() != frameAllocationsBefore) ++fig.allocatingFrames;
        }
    }
    if (steady) {
        fig.steadyAllocations = alloc::Count() - allocationsAtSteady;
        fig.steadySdlAllocations = sdl::SdlAllocations() - sdlAllocationsAtSteady;
        fig.steadyCpuSeconds = ProcessCpuSeconds() - cpuAtSteady;
    }
    // Closing the window is the application's quit: the game saves what it must.
    engine.Quit();
    Services::SetNotifications(previousNotifications);
    Audio::SetBackend(nullptr);
    g_window = nullptr;

    nlohmann::ordered_json out;
    const double n = fig.steadyFrames > 0 ? static_cast<double>(fig.steadyFrames) : 1.0;
    out["renderer"] = window.rendererName();
    out["vsync"] = window.hasVSync();
    out["audio"] = audio.isOpen();
    out["first_frame_ms"] = std::round(fig.firstFrameMs * 10) / 10;
    out["frames"] = fig.frames;
    out["steady_frames"] = fig.steadyFrames;
    out["fps"] = fig.steadyWallSeconds > 0 ? std::round(static_cast<double>(fig.steadyFrames) / fig.steadyWallSeconds * 10) / 10 : 0.0;
    out["step_ms"] = std::round(fig.steadyStepSeconds / n * 1e5) / 100;
    out["draw_ms"] = std::round(fig.steadyDrawSeconds / n * 1e5) / 100;
    out["cpu_ms_per_frame"] = std::round(fig.steadyCpuSeconds / n * 1e5) / 100;
    out["draw_calls"] = window.drawCalls();
    out["triangles"] = window.triangles();
    out["allocations_per_frame"] = static_cast<double>(fig.steadyAllocations) / n;
    out["draw_allocations_per_frame"] = static_cast<double>(fig.steadyDrawAllocations) / n;
    out["sdl_allocations_per_frame"] = static_cast<double>(fig.steadySdlAllocations) / n;
    out["allocating_frames"] = fig.allocatingFrames;
    out["resident_kb"] = ResidentKilobytes();
    std::cerr << "rockbeam: window " << out.dump() << '\n';
    return screenshotFailed ? kExitFailure : kExitOk;
}

}  // namespace

}  // namespace rb::app
