#pragma once
// The binary date form of the device's clock: a signed 64-bit value whose bits 0-61 count
// 100-nanosecond ticks since 0001-01-01 00:00:00 (proleptic Gregorian), and whose top two bits
// give the kind of time:
//   00  unspecified     the ticks are a wall-clock time of no stated zone
//   01  UTC             the ticks are UTC
//   10  local           the ticks are UTC, to be shown in the device's current local time
//   11  local, in the repeated hour at the end of summer time (the ticks are UTC as well)
// The game writes the local kind only, so its stored decimal text is negative.
#include <chrono>
#include <cstdint>
#include <optional>

namespace rb {

namespace BinaryDate {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
// An instant in 100-ns ticks on the system clock's epoch (1970); spans year 1 to 9999 and more.
using TimePoint = std::chrono::time_point<std::chrono::system_clock, Ticks>;

enum class Kind : uint8_t { Unspecified, Utc, Local };

// Ticks from 0001-01-01 to 1970-01-01.
inline constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
// The last tick of 9999-12-31, the largest time the form holds.
inline constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

// A UTC instant as a local-kind binary date. Instants before year 1 or after 9999 are clamped
// to those ends.
int64_t ToBinaryLocal(TimePoint utc);

struct Decoded {
    Kind kind = Kind::Unspecified;
    int64_t ticks = 0;  // since 0001-01-01; 0 .. kMaxTicks
};
// Splits a binary date; empty when its tick count is beyond year 9999.
std::optional<Decoded> Decode(int64_t binary);

// The UTC instant of a binary date. A local or UTC value holds UTC ticks; an unspecified one is
// read as UTC too (the game never writes it). Empty when the ticks are out of range.
std::optional<TimePoint> ToUtc(int64_t binary);

// The same instant as a local clock time: UTC plus the offset the device gives for it. Local
// times are counted on the same epoch, so two of them subtract to the elapsed local time.
TimePoint ToLocal(TimePoint utc, int32_t utcOffsetSeconds);

}  // namespace BinaryDate

}  // namespace rb
