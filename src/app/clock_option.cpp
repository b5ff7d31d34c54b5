/*
 * Reads a time in one pass from left to right: the small readers share a position, move it past
 * what they accept and return false on a mismatch, at which the whole text is refused. Ranges and
 * the calendar are checked only once the shape is right and nothing is left over. The result is
 * counted in ticks since 1970, with a check against year one and the last tick a BinaryDate can
 * hold.
 */
#include "app/clock_option.h"

#include <chrono>
#include <cstdint>

namespace rb::app {
namespace {

// Reads exactly `count` digits at `pos`.
bool Digits(std::string_view text, std::size_t& pos, int count, int& value) {
    // Checked once for all the digits, so the loop needs no end test. After a failure `pos` may
    // already have moved.
    if (pos + static_cast<std::size_t>(count) > text.size()) return false;
    value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[pos++];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char wanted, char alternative = '\0') {
    if (pos >= text.size()) return false;
    const char c = text[pos];
    if (c != wanted && (alternative == '\0' || c != alternative)) return false;
    ++pos;
    return true;
}

// The zone as seconds east of UTC.
bool Zone(std::string_view text, std::size_t& pos, int& offsetSeconds) {
    if (pos >= text.size()) return false;
    const char sign = text[pos];
    if (sign == 'Z' || sign == 'z') {
        ++pos;
        offsetSeconds = 0;
        return true;
    }
    if (sign != '+' && sign != '-') return false;
    ++pos;
    int hours = 0, minutes = 0;
    if (!Digits(text, pos, 2, hours)) return false;
    // Minutes are optional: "+05" ends here with 0. Anything that follows must be two digits, so
    // "+05:" is refused.
    if (pos < text.size()) {
        if (text[pos] == ':') ++pos;
        if (!Digits(text, pos, 2, minutes)) return false;
    }
    if (hours > 23 || minutes > 59) return false;
    offsetSeconds = (sign == '-' ? -1 : 1) * (hours * 3600 + minutes * 60);
    return true;
}

}  // namespace

std::optional<BinaryDate::TimePoint> ParseIsoTime(std::string_view text) {
    using namespace std::chrono;
    std::size_t pos = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!Digits(text, pos, 4, y) || !Expect(text, pos, '-') || !Digits(text, pos, 2, mo) || !Expect(text, pos, '-') ||
        !Digits(text, pos, 2, d) || !Expect(text, pos, 'T', 't') || !Digits(text, pos, 2, h) ||
        !Expect(text, pos, ':') || !Digits(text, pos, 2, mi) || !Expect(text, pos, ':') || !Digits(text, pos, 2, s))
        return std::nullopt;
    int64_t fractionTicks = 0;
    if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
        ++pos;
        int digits = 0;
        // ".5" gives 5,000,000 ticks. The scale falls to 1 at the seventh digit and then to 0, so
        // digits eight and nine are accepted but add nothing.
        int64_t scale = 1'000'000;  // ticks of the first fraction digit
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            if (++digits > 9) return std::nullopt;
            fractionTicks += (text[pos++] - '0') * scale;
            scale /= 10;
        }
        if (digits == 0) return std::nullopt;
    }
    int offsetSeconds = 0;
    if (!Zone(text, pos, offsetSeconds) || pos != text.size()) return std::nullopt;

    const year_month_day day{year{y}, month{static_cast<unsigned>(mo)}, std::chrono::day{static_cast<unsigned>(d)}};
    // Must come before the conversion to sys_days, which needs a date that exists.
    if (y < 1 || !day.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    const int64_t daySeconds = static_cast<int64_t>(sys_days{day}.time_since_epoch().count()) * 86400;
    // The offset is subtracted: 11:30:00+01:30 is 10:00:00 UTC.
    const int64_t utcSeconds = daySeconds + h * 3600 + mi * 60 + s - offsetSeconds;
    const int64_t ticks = utcSeconds * 10'000'000 + fractionTicks;
    const int64_t sinceYearOne = ticks + BinaryDate::kUnixEpochTicks;
    if (sinceYearOne < 0 || sinceYearOne > BinaryDate::kMaxTicks) return std::nullopt;
    return BinaryDate::TimePoint(BinaryDate::Ticks(ticks));
}

bool LeavesRoomToRun(BinaryDate::TimePoint t) {
    using namespace std::chrono;
    const sys_days latest{year{kLatestClockYear} / January / 1};
    const auto limit = duration_cast<BinaryDate::Ticks>(latest.time_since_epoch());
    return t.time_since_epoch() < limit;
}

}  // namespace rb::app
