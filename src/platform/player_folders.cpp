// The data folder's search, the player's own folders and the save folder's first run.
#include "platform/player_folders.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

// The installed data set: its folder, and the path to it from the program's folder (both set by
// the build from the install folders).
#ifndef TESS_INSTALL_DATADIR
#define TESS_INSTALL_DATADIR "/usr/local/share/games/tessaveril"
#endif
#ifndef TESS_DATA_FROM_PROGRAM
#define TESS_DATA_FROM_PROGRAM "../share/games/tessaveril"
#endif

namespace {

bool IsFolder(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The folder the running program lies in, without its last slash; "" if it cannot be told.
std::string ProgramFolder() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    std::string exe(buf, static_cast<std::size_t>(n));
    std::size_t slash = exe.rfind('/');
    return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

// "a/b/../c" stays as it is, but a trailing "/" goes, so that folders compare as written.
std::string Trimmed(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    if (passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

// $variable when it names an absolute folder (the rule for XDG variables), else ~/fallback.
std::string XdgFolder(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    if (value && value[0] == '/') return Trimmed(value);
    return HomeFolder() + "/" + fallback;
}

bool HoldsData(const std::string& folder) { return IsFolder(folder + "/tessabmp"); }

// The save files the game reads and writes.
constexpr const char* kSaveFiles[] = {"file1.dat",  "file2.dat",  "file3.dat",  "file4.dat", "start1.dat",
                                      "start2.dat", "start3.dat", "start4.dat", "sys.dat"};

bool IsSlotFile(const char* name) { return std::strcmp(name, "sys.dat") != 0; }

// Copies from to a new file to; never replaces a file already there, even one made meanwhile
// by another running copy: the copy is written aside and linked into place.
bool CopyNew(const std::string& from, const std::string& to) {
    int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    std::string temp = to + ".XXXXXX";
    int out = mkstemp(temp.data());
    if (out < 0) {
        close(in);
        return false;
    }
    fchmod(out, 0644);
    bool ok = true;
    char buf[8192];
    for (;;) {
        ssize_t n = read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        for (ssize_t done = 0; done < n && ok;) {
            ssize_t w = write(out, buf + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) ok = false;
            else done += w;
        }
    }
    close(in);
    ok = fsync(out) == 0 && ok;
    ok = close(out) == 0 && ok;
    if (ok) {
        ok = link(temp.c_str(), to.c_str()) == 0;
        // The browser's file system has no hard links: the copy is renamed into place there,
        // where nothing is yet (a page runs one copy of the game alone).
        if (!ok && errno == EMLINK && !IsFile(to)) ok = std::rename(temp.c_str(), to.c_str()) == 0;
    }
    unlink(temp.c_str());
    return ok;
}

}  // namespace

bool MakeFolders(const std::string& path) {
    if (path.empty()) return false;
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        mkdir(path.substr(0, slash).c_str(), 0755);
    }
    mkdir(path.c_str(), 0755);
    return IsFolder(path);
}

bool HoldLockFile(const std::string& path) {
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return true;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;  // the descriptor stays open: the lock is held
    bool held = errno == EWOULDBLOCK;
    close(fd);
    return !held;
}

std::string FindDataFolder(const std::string& given, std::vector<std::string>& tried) {
    tried.clear();
    std::vector<std::string> candidates;
    if (!given.empty()) {
        candidates.push_back(Trimmed(given));
    } else {
        std::string program = ProgramFolder();
        if (!program.empty()) {
            candidates.push_back(program + "/data");
            namespace fs = std::filesystem;
            candidates.push_back(Trimmed((fs::path(program) / TESS_DATA_FROM_PROGRAM).lexically_normal().string()));
        }
        candidates.push_back(Trimmed(TESS_INSTALL_DATADIR));
    }
    for (const std::string& folder : candidates) {
        bool seen = false;
        for (const std::string& t : tried) seen = seen || t == folder;
        if (seen) continue;
        tried.push_back(folder);
        if (HoldsData(folder)) return folder;
    }
    return {};
}

std::string DefaultSaveFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share") + "/tessaveril/savedata"; }

std::string DefaultScreenshotFolder() {
    return XdgFolder("XDG_DATA_HOME", ".local/share") + "/tessaveril/screenshots";
}

std::string DefaultStateFolder() { return XdgFolder("XDG_STATE_HOME", ".local/state") + "/tessaveril"; }

std::string DefaultSettingsFile() { return XdgFolder("XDG_CONFIG_HOME", ".config") + "/tessaveril/tessaveril.conf"; }

bool PrepareSaveFolder(const std::string& saveDir, const std::string& dataDir, std::string& error) {
    if (!MakeFolders(saveDir)) {
        error = "cannot make the save folder " + saveDir + ": " + std::strerror(errno);
        return false;
    }
    for (const char* name : kSaveFiles) {
        if (IsSlotFile(name) && IsFile(saveDir + "/" + name)) return true;  // not the first run
    }
    std::string shipped = dataDir + "/savedata";
    for (const char* name : kSaveFiles) {
        std::string from = shipped + "/" + name, to = saveDir + "/" + name;
        if (IsFile(from) && !IsFile(to)) CopyNew(from, to);
    }
    // The copies' names are made durable too (in a browser: stored with the folder).
    int folder = open(saveDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return true;
}
