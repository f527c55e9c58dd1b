// Windows speaks UTF-16; the rest of the program speaks UTF-8. Text crosses here, at the edges.
#pragma once

#include <string>

// UTF-8 to UTF-16, '/' left as it is (Windows takes both separators).
std::wstring Widen(const std::string& text);
// UTF-16 to UTF-8, with '\' made '/' when `slashes` (for paths the system hands over).
std::string Narrow(const std::wstring& text, bool slashes = false);
