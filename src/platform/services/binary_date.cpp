#include "platform/services/binary_date.h"

#include "platform/core/saturate.h"

namespace rb::BinaryDate {
namespace {
constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
constexpr uint64_t kKindUtc = 0x4000'0000'0000'0000ull;
constexpr uint64_t kKindLocal = 0x8000'0000'0000'0000ull;
}  // namespace

int64_t ToBinaryLocal(TimePoint utc) {
    int64_t ticks = AddSat(utc.time_since_epoch().count(), kUnixEpochTicks);
    if (ticks < 0) ticks = 0;
    if (ticks > kMaxTicks) ticks = kMaxTicks;
    // The bit pattern is the point here; the conversion to signed is defined (modular) in C++20.
    return static_cast<int64_t>(static_cast<uint64_t>(ticks) | kKindLocal);
}

std::optional<Decoded> Decode(int64_t binary) {
    const uint64_t bits = static_cast<uint64_t>(binary);
    Decoded d;
    d.ticks = static_cast<int64_t>(bits & kTicksMask);
    if (d.ticks > kMaxTicks) return std::nullopt;
    if (bits & kKindLocal) d.kind = Kind::Local;  // with or without the repeated-hour bit
    else if (bits & kKindUtc) d.kind = Kind::Utc;
    else d.kind = Kind::Unspecified;
    return d;
}

std::optional<TimePoint> ToUtc(int64_t binary) {
    const auto d = Decode(binary);
    if (!d) return std::nullopt;
    // ticks <= kMaxTicks, so the difference cannot overflow.
    return TimePoint(Ticks(d->ticks - kUnixEpochTicks));
}

TimePoint ToLocal(TimePoint utc, int32_t utcOffsetSeconds) {
    const int64_t offset = static_cast<int64_t>(utcOffsetSeconds) * 10'000'000;
    return TimePoint(Ticks(AddSat(utc.time_since_epoch().count(), offset)));
}

}  // namespace rb::BinaryDate
