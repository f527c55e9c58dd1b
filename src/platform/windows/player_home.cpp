// The player's own folders on Windows, where the system keeps each kind: the saves and the
// settings in the roaming application data (%APPDATA%\Tessaveril), the session's journal in the
// local one (%LOCALAPPDATA%\Tessaveril), screenshots in the Pictures folder.
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include "platform/player_folders.h"
#include "platform/windows/wide_text.h"

namespace {

// The known folder's path with '/' between folders; "." when the system has none for the player.
std::string KnownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    std::string folder = ".";
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_CREATE, nullptr, &path))) folder = Narrow(path, true);
    CoTaskMemFree(path);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace

std::string DefaultSaveFolder() { return KnownFolder(FOLDERID_RoamingAppData) + "/Tessaveril/savedata"; }

std::string DefaultScreenshotFolder() { return KnownFolder(FOLDERID_Pictures) + "/Tessaveril"; }

std::string DefaultStateFolder() { return KnownFolder(FOLDERID_LocalAppData) + "/Tessaveril"; }

std::string DefaultSettingsFile() { return KnownFolder(FOLDERID_RoamingAppData) + "/Tessaveril/tessaveril.conf"; }

const char* PlayerFoldersText() {
    return "Saves: %APPDATA%\\Tessaveril\\savedata.\n"
           "Settings: %APPDATA%\\Tessaveril\\tessaveril.conf.\n"
           "Journal: %LOCALAPPDATA%\\Tessaveril.\n"
           "Screenshots: Pictures\\Tessaveril.\n";
}
