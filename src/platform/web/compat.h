#pragma once
// Included before every source of the browser build (cmake/Web.cmake): fills the gaps of the
// C++ library the browser's compiler ships (libc++ 13), so the game's sources compile as they
// are. Each piece steps aside where the library has its own.
//   std::bit_cast                 through the compiler's builtin
//   std::to_chars(double/float)   the shortest text that reads back exactly
//   std::from_chars(double)       plain decimal, as the standard's general format reads it
#ifdef __cplusplus
#include <version>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <type_traits>

namespace std {

#ifndef __cpp_lib_bit_cast
template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
#endif

namespace rb_compat {

template <class T>
to_chars_result ShortestToChars(char* first, char* last, T value) {
    char text[400];
    int n = 0;
    if (value != value || value - value != 0) {  // nan, inf
        n = std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    } else {
        // The fewest significant digits that read back as the same value, then the shorter of
        // the fixed and the scientific form of them (fixed on a tie), as std::to_chars does.
        int digits = 1;
        for (; digits < 17; ++digits) {
            std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
            if (static_cast<T>(std::strtod(text, nullptr)) == value) break;
        }
        char scientific[64];
        const int ns = std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(value));
        const char* e = std::strchr(scientific, 'e');
        const int exponent = e ? std::atoi(e + 1) : 0;
        const int decimals = digits - 1 - exponent > 0 ? digits - 1 - exponent : 0;
        n = std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
        if (n < 0 || n > ns) {
            std::memcpy(text, scientific, static_cast<size_t>(ns));
            n = ns;
        }
    }
    if (n < 0 || n > last - first) return {last, errc::value_too_large};
    std::memcpy(first, text, static_cast<size_t>(n));
    return {first + n, errc()};
}

}  // namespace rb_compat

inline to_chars_result to_chars(char* first, char* last, double value) {
    return rb_compat::ShortestToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    return rb_compat::ShortestToChars(first, last, value);
}

// The general format: an optional '-', digits with an optional point, an optional exponent;
// or inf, infinity, nan. No '+', no leading space, no hexadecimal.
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    const char* p = first;
    if (p < last && *p == '-') ++p;
    const auto lowerIs = [&](const char* at, const char* word) {
        const size_t len = std::strlen(word);
        if (static_cast<size_t>(last - at) < len) return false;
        for (size_t i = 0; i < len; ++i)
            if (std::tolower(static_cast<unsigned char>(at[i])) != word[i]) return false;
        return true;
    };
    const bool negative = p != first;
    if (lowerIs(p, "inf")) {
        const char* end = lowerIs(p, "infinity") ? p + 8 : p + 3;
        value = negative ? -__builtin_inf() : __builtin_inf();
        return {end, errc()};
    }
    if (lowerIs(p, "nan")) {
        value = negative ? -__builtin_nan("") : __builtin_nan("");
        return {p + 3, errc()};
    }
    bool anyDigit = false;
    while (p < last && *p >= '0' && *p <= '9') ++p, anyDigit = true;
    if (p < last && *p == '.') {
        ++p;
        while (p < last && *p >= '0' && *p <= '9') ++p, anyDigit = true;
    }
    if (!anyDigit) return {first, errc::invalid_argument};
    if (p < last && (*p == 'e' || *p == 'E')) {
        const char* e = p + 1;
        if (e < last && (*e == '+' || *e == '-')) ++e;
        if (e < last && *e >= '0' && *e <= '9') {
            while (e < last && *e >= '0' && *e <= '9') ++e;
            p = e;
        }
    }
    const size_t len = static_cast<size_t>(p - first);
    char buffer[128];
    if (len >= sizeof buffer) return {first, errc::result_out_of_range};
    std::memcpy(buffer, first, len);
    buffer[len] = '\0';
    errno = 0;
    const double parsed = std::strtod(buffer, nullptr);
    if (errno == ERANGE) return {p, errc::result_out_of_range};
    value = parsed;
    return {p, errc()};
}

}  // namespace std

#endif
#endif
