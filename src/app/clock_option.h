#pragma once
// The time that --clock sets the device clock to: an ISO 8601 date and time of day with its
// zone, in the extended form
//   YYYY-MM-DDTHH:MM:SS[.fraction](Z | +HH:MM | -HH:MM | +HHMM | -HHMM | +HH | -HH)
// for example 2026-12-25T10:00:00Z or 2026-12-25T11:30:00.5+01:30. The year runs from 0001 to
// 9999, the fraction has 1 to 9 digits (kept to 100 ns), a zone offset is at most 23:59, and
// 'T' and 'Z' may be lower case. A time without a zone is refused: it would mean a different
// instant on every machine. A leap second (:60) is refused too, as the device clock has none.
#include <optional>
#include <string_view>

#include "platform/services/binary_date.h"

namespace rb::app {

// The UTC instant of the text, or empty when the text is not such a time (a day that does not
// exist, such as 2026-02-29, is not one). Instants before year 1 or after 9999 UTC, which an
// offset at either end of the range can give, are refused as well.
std::optional<BinaryDate::TimePoint> ParseIsoTime(std::string_view text);

// The latest start --clock takes: a run carries the clock on from there (a month of headless
// game time, with every absence the runner may draw, moves it about 13 years; a window moves it
// with the wall clock), and it must never run past 9999-12-31, the last instant the saved away
// stamp can hold, where the stamp would stop while the clock ran on. 9000-01-01 leaves almost a
// thousand years.
inline constexpr int kLatestClockYear = 9000;
// Whether `t` is before kLatestClockYear-01-01T00:00:00Z.
bool LeavesRoomToRun(BinaryDate::TimePoint t);

}  // namespace rb::app
