// Reading and writing the numbers of `set` and `dump`.
#pragma once

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>

// Reads a number for a field of type T; false when it is not one or does not fit. Unsigned
// fields also take negative values in their two's-complement form, as the counters wrap.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    errno = 0;
    char* end = nullptr;
    if constexpr (std::is_floating_point_v<T>) {
        float v = std::strtof(text.c_str(), &end);
        if (errno != 0 || end == text.c_str() || *end != '\0') return false;
        out = v;
    } else {
        long long v = std::strtoll(text.c_str(), &end, 0);
        if (errno != 0 || end == text.c_str() || *end != '\0') return false;
        long long hi = static_cast<long long>(std::numeric_limits<T>::max());
        long long lo = std::is_signed_v<T> ? static_cast<long long>(std::numeric_limits<T>::min())
                                           : -(hi / 2) - 1;
        if (v < lo || v > hi) return false;
        out = static_cast<T>(v);
    }
    return true;
}

// Appends a value as JSON; floats as %.9g so that they read back exactly.
template <typename T>
void AppendNumber(std::string& json, T v) {
    char buffer[64];
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isfinite(v)) std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(v));
        else std::snprintf(buffer, sizeof buffer, "null");
    } else {
        std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(v));
    }
    json += buffer;
}
