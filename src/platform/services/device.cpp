#include "platform/services/device.h"

#include "platform/services/network_reachability.h"

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/saturate.h"
#include "platform/core/statics.h"
#include "platform/services/launch_options.h"

extern char** environ;

namespace rb {

namespace {
// Ticks the runner moved the clock by since the current engine started.
StaticValue<int64_t> g_advancedTicks{0};
}  // namespace

bool DesktopDevice::IsNetworkReachable() const {
    const ReachabilityReader read = readReachable_ ? readReachable_ : &ReadNetworkReachable;
    if (LaunchOptions::Current().headless && Engine::HasCurrent()) {
        const Engine& engine = Engine::Current();
        const double age = engine.time() - reachableAtGame_;
        if (reachableEngine_ != &engine || !(age >= 0 && age < kHeadlessReachabilityMaxAgeSeconds)) {
            reachable_ = read();
            reachableAtGame_ = engine.time();
            reachableEngine_ = &engine;
        }
        return reachable_;
    }
    const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    if (now - reachableAt_ >= kReachabilityMaxAgeSeconds) {
        reachable_ = read();
        reachableAt_ = now;
    }
    return reachable_;
}

std::string_view DesktopDevice::systemLanguage() const { return LaunchOptions::Current().language; }

BinaryDate::TimePoint DesktopDevice::Now() const {
    int64_t ticks = 0;
    if (const auto& start = LaunchOptions::Current().clock) {
        const double gameSeconds = Engine::HasCurrent() ? Engine::Current().time() : 0.0;
        ticks = AddSat(start->time_since_epoch().count(), ToInt64(std::round(gameSeconds * 1e7)));
    } else {
        ticks = std::chrono::time_point_cast<BinaryDate::Ticks>(Clock::now()).time_since_epoch().count();
    }
    return BinaryDate::TimePoint(BinaryDate::Ticks(AddSat(ticks, g_advancedTicks)));
}

void DesktopDevice::AdvanceClock(BinaryDate::Ticks by) { g_advancedTicks = AddSat(g_advancedTicks, by.count()); }

int32_t DesktopDevice::UtcOffsetSeconds(BinaryDate::TimePoint utc) const {
    const auto secs = std::chrono::duration_cast<std::chrono::seconds>(utc.time_since_epoch()).count();
    if (secs < std::numeric_limits<std::time_t>::min() || secs > std::numeric_limits<std::time_t>::max()) return 0;
    const std::time_t t = static_cast<std::time_t>(secs);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<int32_t>(local.tm_gmtoff);
}

bool DesktopDevice::OpenUrl(std::string_view address) {
    ReapOpeners();
    // One argument, never an option of the opener, and no NUL to cut it short.
    if (address.empty() || address.front() == '-' || address.find('\0') != std::string_view::npos) {
        Log::Warning("not an address to open; nothing started");
        return false;
    }
    // Started directly, never through a shell, so the address cannot run anything else.
    std::string arg(address);
    char program[] = "xdg-open";
    char* argv[] = {program, arg.data(), nullptr};
    pid_t pid = 0;
#ifdef __EMSCRIPTEN__
    // A page starts no programs: the browser build installs a device of its own that opens
    // addresses in the browser (src/platform/web).
    const int started = -1;
    (void)argv;
#else
    const int started = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
#endif
    if (started != 0) {
        Log::Warning("cannot open \"" + arg + "\": xdg-open could not be started");
        return false;
    }
    // Some openers wait for the browser to close: the game does not wait for them. The child is
    // collected by a later call (or when the device goes), so none is left a zombie for long.
    openers_.push_back(pid);
    return true;
}

void DesktopDevice::ReapOpeners() {
    std::erase_if(openers_, [](pid_t pid) {
        int status = 0;
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

DesktopDevice::~DesktopDevice() { ReapOpeners(); }

void DesktopDevice::MoveToBackground() {
    if (moveToBackground_) moveToBackground_();
}

}  // namespace rb
