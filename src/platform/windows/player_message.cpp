// A window program started from its icon, the Start menu or Explorer has no standard output or
// error: its messages are shown in a message box then.
#include "platform/player_message.h"

#include <windows.h>

#include <cstdio>

#include "platform/windows/wide_text.h"

void TellPlayer(const std::string& text, bool failure) {
    HANDLE h = GetStdHandle(failure ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    if (h != nullptr && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN) {
        std::fputs(text.c_str(), failure ? stderr : stdout);
        return;
    }
    std::wstring shown;
    for (wchar_t c : Widen(text)) {
        if (c == L'\n') shown += L'\r';
        shown += c;
    }
    MessageBoxW(nullptr, shown.c_str(), L"Tessaveril", MB_OK | (failure ? MB_ICONERROR : MB_ICONINFORMATION));
}
