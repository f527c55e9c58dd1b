// The player's own folders on Linux, after the XDG rules.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/player_folders.h"

namespace {

// Callers append "/..." to the result, so "/data/" becomes "/data"; a lone "/" stays, being the
// root.
std::string Trimmed(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string HomeFolder() {
    // An unset or empty HOME falls back to the user's entry in the password database, and without
    // one to the current folder.
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    if (passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

// $variable when it names an absolute folder (the rule for XDG variables), else ~/fallback.
std::string XdgFolder(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    // A relative value is passed over like an unset one: XDG_DATA_HOME=data gives ~/.local/share,
    // while /srv/data/ gives /srv/data.
    if (value && value[0] == '/') return Trimmed(value);
    return HomeFolder() + "/" + fallback;
}

}  // namespace

std::string DefaultSaveFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share") + "/tessaveril/savedata"; }

std::string DefaultScreenshotFolder() {
    return XdgFolder("XDG_DATA_HOME", ".local/share") + "/tessaveril/screenshots";
}

std::string DefaultStateFolder() { return XdgFolder("XDG_STATE_HOME", ".local/state") + "/tessaveril"; }

std::string DefaultSettingsFile() { return XdgFolder("XDG_CONFIG_HOME", ".config") + "/tessaveril/tessaveril.conf"; }

const char* PlayerFoldersText() {
    // Fixed text that shows the variables and their fallbacks, not the folders in use, so it must
    // be kept in step with the functions above.
    return "Saves: $XDG_DATA_HOME/tessaveril/savedata (~/.local/share/tessaveril/savedata).\n"
           "Settings: $XDG_CONFIG_HOME/tessaveril/tessaveril.conf (~/.config/tessaveril/...).\n"
           "Journal: $XDG_STATE_HOME/tessaveril (~/.local/state/tessaveril).\n";
}
