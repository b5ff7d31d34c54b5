#pragma once
// Conversions and 64-bit arithmetic that never hit undefined behaviour: out-of-range floats and
// overflowing money sums clamp to the limits of the target type instead. NaN converts to 0.
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace rb {

// Truncates toward zero like a plain cast, but saturates outside the integer's range.
template <class Int, class Float>
constexpr Int SaturatingCast(Float v) {
    static_assert(std::is_integral_v<Int> && std::is_floating_point_v<Float>);
    if (v != v) return 0;  // NaN
    constexpr Int lo = std::numeric_limits<Int>::min();
    constexpr Int hi = std::numeric_limits<Int>::max();
    // Compare in long double so the limit itself is exact enough for 64-bit integers.
    if (static_cast<long double>(v) <= static_cast<long double>(lo)) return lo;
    if (static_cast<long double>(v) >= static_cast<long double>(hi)) return hi;
    return static_cast<Int>(v);
}

inline int32_t ToInt(float v) { return SaturatingCast<int32_t>(v); }
inline int64_t ToInt64(double v) { return SaturatingCast<int64_t>(v); }

constexpr int64_t AddSat(int64_t a, int64_t b) {
    int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r)) return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return r;
}
constexpr int64_t SubSat(int64_t a, int64_t b) {
    int64_t r = 0;
    if (__builtin_sub_overflow(a, b, &r)) return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return r;
}
constexpr int64_t MulSat(int64_t a, int64_t b) {
    int64_t r = 0;
    if (__builtin_mul_overflow(a, b, &r))
        return ((a < 0) != (b < 0)) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    return r;
}
constexpr int32_t AddSat32(int32_t a, int32_t b) {
    int32_t r = 0;
    if (__builtin_add_overflow(a, b, &r)) return b > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
    return r;
}

}  // namespace rb
