// The program in the browser: the page passes its address parameters as command-line options
// (web/page.js turns ?autoplay&seconds=30&seed=7 into --autoplay --seconds 30 --seed 7), so
// they are read and checked by the same code as the desktop's command line. Then the same
// window and game as on the desktop, driven by the browser's animation frames instead of a loop
// of our own (main returns; the page keeps the program alive).
//
// Each animation frame: the window's events (fed to the input layer), one engine step of the
// real time that passed (clamped, so a stall does not fast-forward the game), one drawn frame.
// The browser presents it when the frame returns. While the application is paused the engine
// is not stepped, as on the desktop.
//
// `seconds` ends the run that many wall seconds after the first frame, as the desktop window
// does: the application quits (its quit handlers run, the last save is made) and the page logs
// the summary line, with the keys of a headless run's summary.
#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/alloc_counter.h"
#include "app/autoplay.h"
#include "app/command_line.h"
#include "app/device_language.h"
#include "app/exit_codes.h"
#include "app/headless_main.h"
#include "app/web/page_texts.h"
#include "frame/local_text.h"
#include "frame/save_keys.h"
#include "frame/save_schema.h"
#include "platform/audio/audio_backend.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/regular_file.h"
#include "platform/input/screen.h"
#include "platform/sdl/game_window.h"
#include "platform/sdl/sdl_allocations.h"
#include "platform/services/jsonl_analytics_sink.h"
#include "platform/services/save_files.h"
#include "platform/services/services.h"
#include "platform/store/prefs.h"
#include "platform/store/prefs_store.h"
#include "platform/web/page.h"
#include "platform/web/web_audio_backend.h"
#include "platform/web/web_device.h"
#include "platform/web/web_notifications.h"
#include "platform/web/web_page_life.h"
#include "platform/web/web_save_files.h"
#include "platform/web/web_saved_state.h"
#include "scene/game_scene.h"

namespace rb::app {
namespace {

using Clock = std::chrono::steady_clock;

constexpr float kMaxFrameSeconds = 0.1f;
constexpr float kFirstFrameSeconds = 1.0f / 60.0f;
// Frames before this many seconds after the first are warm-up, as in the desktop window (and
// on the page, those before the sound is set up).
constexpr double kWarmUpSeconds = 2.0;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// A command-line message for the page: the program's name off, and the option named as the
// address parameter it came from ("--seconds: must be above 0" -> "seconds: must be above 0").
std::string PageMessage(const std::string& text) {
    std::string line = text.substr(0, text.find('\n'));
    const std::string program = "rockbeam: ";
    if (line.rfind(program, 0) == 0) line.erase(0, program.size());
    for (std::string::size_type at = line.find("--"); at != std::string::npos; at = line.find("--", at))
        line.erase(at, 2);
    return line;
}

// Everything the running game needs, alive for as long as the page.
struct WebRun {
    LaunchOptions options;
    PrefsStore store;
    std::unique_ptr<Engine> engine;
    sdl::GameWindow window;
    // The browser's forms of the services (src/platform/web).
    web::WebAudioBackend audio;
    std::unique_ptr<web::WebDevice> device;
    web::WebNotifications notifications;
    std::unique_ptr<web::WebSaveFiles> saveFiles;
    bool audioOpen = false;
    int layoutVersion = -1;
    std::string pageLanguage;  // the language the page's own texts were last given in
    float fittedWidth = 0, fittedHeight = 0;

    Clock::time_point last{}, firstFrame{};
    int64_t frames = 0;        // frames drawn
    int64_t steppedFrames = 0;  // of those, frames the engine stepped
    double gameSeconds = 0;
    bool steady = false;
    int64_t steadyFrames = 0;
    uint64_t allocationsAtSteady = 0;
    bool ended = false;
    bool savedAtQuit = false;
    nlohmann::ordered_json summary;  // of the run that ended, until the last save is kept

    // Feeds the page's safe-area insets to the game's screen whenever the page's layout or the
    // letterbox changed.
    void FitSafeArea() {
        const sdl::Letterbox& lb = window.letterbox();
        const int version = web::LayoutVersion();
        if (version == layoutVersion && lb.outputWidth == fittedWidth && lb.outputHeight == fittedHeight) return;
        layoutVersion = version;
        fittedWidth = lb.outputWidth;
        fittedHeight = lb.outputHeight;
        const web::CssInsets css = web::SafeAreaInsets();
        const sdl::Letterbox::Insets r = lb.WindowInsetsToReference({css.left, css.bottom, css.right, css.top});
        Screen::SetSafeAreaInsets(r.left, r.bottom, r.right, r.top);
    }

    // Hands the page its banner texts whenever the game's language changed.
    void GivePageTexts() {
        const game::LocalText* texts = game::LocalText::Cached();
        if (!texts || !texts->loaded() || game::LocalText::Localization() == pageLanguage) return;
        pageLanguage = game::LocalText::Localization();
        web::SetPageTexts(PageTextsJson(*texts));
    }

    void Frame();
    void Finish();
};

void WebRun::Frame() {
    if (ended) return;
    window.PumpEvents(*engine);
    FitSafeArea();
    if (window.closeRequested() || engine->quitRequested()) {
        Finish();
        return;
    }
    const auto frameStart = Clock::now();
    const float dt = frames == 0 ? kFirstFrameSeconds
                                 : std::min(static_cast<float>(Seconds(frameStart - last)), kMaxFrameSeconds);
    last = frameStart;
    // Warm-up also lasts until the sound is set up (the frames after the first make it).
    if (!steady && frames > 0 && Seconds(frameStart - firstFrame) >= kWarmUpSeconds && (!audioOpen || audio.ready())) {
        steady = true;
        allocationsAtSteady = alloc::Count();
    }
    if (!engine->applicationPaused()) {
        engine->Step(dt);
        ++steppedFrames;
        gameSeconds += dt;
        if (steady) ++steadyFrames;
    }
    window.Draw();
    window.Present();
    if (frames == 0) {
        firstFrame = Clock::now();
        web::MarkFirstFrame();
    } else if (audioOpen && !audio.ready()) {
        // The sound is set up once the first frame is up, a piece a frame: the page shows the
        // game sooner, and no sound plays before the player's first touch anyway.
        audio.Update();
    }
    GivePageTexts();
    ++frames;
    if (options.seconds > 0 && Seconds(Clock::now() - firstFrame) >= options.seconds) Finish();
}

void WebRun::Finish() {
    if (ended) return;
    ended = true;
    emscripten_cancel_main_loop();
    HeadlessStats stats;
    stats.frames = steppedFrames;
    stats.steadyFrames = steadyFrames;
    stats.steadyAllocations = steady ? alloc::Count() - allocationsAtSteady : 0;
    stats.wallSeconds = frames > 0 ? Seconds(Clock::now() - firstFrame) : 0;
    // The application's quit: the game saves what it must, then the last save.
    engine->Quit();
    Audio::SetBackend(nullptr);
    savedAtQuit = Prefs::Save();
    summary = HeadlessSummary(stats, options.seed);
    // Real time steps the game here: the game seconds are what was stepped, not frames / 60.
    summary["seconds"] = std::round(gameSeconds * 1e6) / 1e6;
    if (!savedAtQuit) {
        const std::string lost = store.DescribeUnsavedChanges(std::size(game::SaveKeys::kAll));
        web::ReportError("the game could not be saved at quit; lost since the last good save: " +
                         (lost.empty() ? std::string("nothing") : lost));
    }
    // The summary once the last save is in the browser's storage: a page closed right after the
    // line then loses nothing. `saved` says whether it got there.
    web::SyncSavedState(true);
    web::WhenSavedStateKept(
        [](bool kept, void* self) {
            WebRun& run = *static_cast<WebRun*>(self);
            run.summary["saved"] = run.savedAtQuit && kept;
            web::ReportSummary(run.summary.dump());
        },
        this);
}

void RunFrame(void* run) { static_cast<WebRun*>(run)->Frame(); }

int Start(int argc, char** argv) {
    // The data folder is the one the page keeps in the browser's storage.
    const std::string dataDir = std::string("--data-dir=") + web::kDataFolder;
    std::vector<const char*> args(argv, argv + argc);
    args.insert(args.begin() + std::min(argc, 1), dataDir.c_str());
    std::ostringstream out, err;
    ParsedCommandLine cl = ParseCommandLine(static_cast<int>(args.size()), args.data(), ProcessEnvironment(), out, err);
    if (cl.exitCode) {
        web::ReportError(PageMessage(err.str().empty() ? out.str() : err.str()));
        return *cl.exitCode;
    }
    // No language in the address: the browser's, the first of its languages the game knows.
    bool languageGiven = false;
    for (int i = 1; i < argc; ++i) languageGiven = languageGiven || std::string_view(argv[i]).starts_with("--language");
    if (!languageGiven) cl.options.language = LanguageFromBrowser(web::BrowserLanguages());
    // Kept for the page's whole life: the browser calls back into it every frame.
    auto* run = new WebRun;
    run->options = cl.options;
    const LaunchOptions& options = run->options;
    run->store.SetKnownKeys(game::SaveKeys::kAll);
    if (StoreStatus status = run->store.Open(options.dataDir); !status.ok()) {
        web::ReportError(status.message());
        return kExitDataFolder;
    }
    const auto events = options.dataDir / JsonlAnalyticsSink::kFileName;
    if (std::string why = NotRegularFile(events); !why.empty()) {
        web::ReportError(events.string() + ' ' + why + ", not a regular file");
        return kExitDataFolder;
    }
    Prefs::Install(&run->store);
    // Every commit of the store reaches the browser's storage from now on.
    web::KeepSavedStateInBrowser();
    LaunchOptions::SetCurrent(options);

    sdl::InstallAllocationCounter();
    EngineSettings engineSettings;
    engineSettings.seed = options.seed;
    run->engine = std::make_unique<Engine>(engineSettings);
    sdl::WindowSettings ws;
    ws.mouseIsTouch = !options.autoplay;
    // The page's visibility pauses the game (StartPageLife), not the canvas's focus.
    ws.windowPausesGame = false;
    std::string error;
    if (!run->window.Open(ws, error)) {
        web::ReportError(error);
        return kExitFailure;
    }
    // The safe area before the scene is built: the interface fits itself to it as it starts.
    run->FitSafeArea();
    // Made once the launch options are set: the device reads the launch clock.
    run->device = std::make_unique<web::WebDevice>();
    Services::SetDevice(run->device.get());
    run->notifications.SetTimeScale(options.remindersTimeScale);
    Services::SetNotifications(&run->notifications);
    run->saveFiles = std::make_unique<web::WebSaveFiles>(&game::SaveSchema::CheckSaveEntries);
    SaveFiles::SetCurrent(run->saveFiles.get());
    run->audioOpen = run->audio.Open(error);
    if (run->audioOpen) Audio::SetBackend(&run->audio);
    else Log::Warning(error + "; the game runs silent");
    game::BuildGameScene(*run->engine, options);
    web::StartPageLife();
    StartAutoplay(*run->engine, options);

    // 0 frames per second: the browser's animation frames, at the display's rate.
    emscripten_set_main_loop_arg(&RunFrame, run, 0, 0);
    return kExitOk;
}

}  // namespace
}  // namespace rb::app

int main(int argc, char** argv) { return rb::app::Start(argc, argv); }
