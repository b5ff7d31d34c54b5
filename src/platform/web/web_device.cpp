/*
 * Answers the game's device questions from the browser: time, languages, network, vibration and
 * opening addresses. The game's clock is the browser's clock plus offsetTicks_, which the
 * constructor sets from a launch option and AdvanceClock moves; tick sums saturate instead of
 * overflowing.
 */
#include "platform/web/web_device.h"

#include <emscripten.h>

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/core/saturate.h"
#include "platform/services/launch_options.h"

namespace rb::web {
namespace {

EM_JS(double, rb_js_date_now, (), { return Date.now(); });
// getTimezoneOffset counts minutes from local time to UTC, so its sign is turned: UTC+5:30 reports
// -330 and comes back as 330. An invalid date gives NaN, which becomes 0.
EM_JS(double, rb_js_utc_offset_minutes, (double ms), {
    var d = new Date(ms);
    var m = d.getTimezoneOffset();
    return isFinite(m) ? -m : 0;
});
EM_JS(int, rb_js_network_reachable, (), { return Module.rbWeb.networkReachable(); });
EM_JS(int, rb_js_vibrate, (int ms), { return Module.rbWeb.vibrate(ms); });
EM_JS(int, rb_js_open_address, (const char* address, int length), {
    return Module.rbWeb.openAddress(UTF8ToString(address, length));
});

EM_JS(int, rb_js_languages, (char* out, int size), { return stringToUTF8(Module.rbWeb.languages(), out, size); });

// The browser's clock in the stored date form's ticks (Date.now() is whole milliseconds).
int64_t BrowserTicks() {
    const double ms = rb_js_date_now();
    return MulSat(ToInt64(std::floor(ms)), int64_t{10'000});
}

}  // namespace

std::string BrowserLanguages() {
    char buf[512];
    // stringToUTF8 returns the bytes written without the terminator, so at most 511 here; a longer
    // list is cut off.
    const int n = rb_js_languages(buf, static_cast<int>(sizeof buf));
    return std::string(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
}

WebDevice::WebDevice() {
    // Stores the distance to the requested start, not the time itself, so the clock keeps running
    // from there.
    if (const auto& start = LaunchOptions::Current().clock) offsetTicks_ = SubSat(start->time_since_epoch().count(), BrowserTicks());
}

std::string_view WebDevice::systemLanguage() const { return LaunchOptions::Current().language; }

BinaryDate::TimePoint WebDevice::Now() const { return BinaryDate::TimePoint(BinaryDate::Ticks(AddSat(BrowserTicks(), offsetTicks_))); }

void WebDevice::AdvanceClock(BinaryDate::Ticks by) { offsetTicks_ = AddSat(offsetTicks_, by.count()); }

int32_t WebDevice::UtcOffsetSeconds(BinaryDate::TimePoint utc) const {
    // Date holds 8.64e15 ms either side of 1970; anything past that reads as UTC.
    const double ms = static_cast<double>(utc.time_since_epoch().count()) / 1e4;
    if (!(std::fabs(ms) <= 8.64e15)) return 0;
    return static_cast<int32_t>(std::lround(rb_js_utc_offset_minutes(ms) * 60.0));
}

void WebDevice::Vibrate() {
    // Counts requests, whether or not the browser vibrates.
    ++vibrations_;
    rb_js_vibrate(kVibrationMilliseconds);
}

bool WebDevice::IsNetworkReachable() const { return rb_js_network_reachable() != 0; }

bool WebDevice::OpenUrl(std::string_view address) {
    // UTF8ToString stops at a null byte, so an address holding one would be opened cut short; it
    // is refused instead.
    if (address.empty() || address.find('\0') != std::string_view::npos) {
        Log::Warning("not an address to open; nothing started");
        return false;
    }
    if (rb_js_open_address(address.data(), static_cast<int>(address.size())) == 0) {
        Log::Warning("cannot open \"" + std::string(address) + "\" in a new tab (not a web address, or the browser blocked it)");
        return false;
    }
    return true;
}

}  // namespace rb::web
