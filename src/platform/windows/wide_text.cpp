/*
 * Converts whole strings between UTF-8 and UTF-16, asking the system twice each way: once to
 * measure, once to fill a string of that size.
 */
#include "platform/windows/wide_text.h"

#include <windows.h>

std::wstring Widen(const std::string& text) {
    if (text.empty()) return {};
    // The length is passed explicitly, so n counts no terminating null.
    int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

std::string Narrow(const std::wstring& text, bool slashes) {
    if (text.empty()) return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), n, nullptr, nullptr);
    if (slashes) {
        // Working byte by byte is sound: in UTF-8 a backslash byte never occurs inside a longer
        // character.
        for (char& c : narrow) {
            if (c == '\\') c = '/';
        }
    }
    return narrow;
}
