// The data folder's search, the player's own folders and the save folder's first run.
#include "platform/player_folders.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/host_files.h"

// The installed data set: its folder, and the path to it from the program's folder (both set by
// the build from the install folders).
#ifndef TESS_INSTALL_DATADIR
#define TESS_INSTALL_DATADIR "/usr/local/share/games/tessaveril"
#endif
#ifndef TESS_DATA_FROM_PROGRAM
#define TESS_DATA_FROM_PROGRAM "../share/games/tessaveril"
#endif

namespace {

// "a/b/../c" stays as it is, but a trailing "/" goes, so that folders compare as written.
std::string Trimmed(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool HoldsData(const std::string& folder) { return IsFolder(folder + "/tessabmp"); }

// The save files the game reads and writes.
constexpr const char* kSaveFiles[] = {"file1.dat",  "file2.dat",  "file3.dat",  "file4.dat", "start1.dat",
                                      "start2.dat", "start3.dat", "start4.dat", "sys.dat"};

bool IsSlotFile(const char* name) { return std::strcmp(name, "sys.dat") != 0; }

}  // namespace

bool MakeFolders(const std::string& path) {
    if (path.empty()) return false;
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        MakeFolder(path.substr(0, slash));
    }
    return MakeFolder(path);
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
            candidates.push_back(Trimmed(Utf8Path((FsPath(program) / TESS_DATA_FROM_PROGRAM).lexically_normal())));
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
        if (IsFile(from) && !IsFile(to)) CopyToNewFile(from, to);
    }
    // The copies' names are made durable too (in a browser: stored with the folder).
    SyncFolder(saveDir);
    return true;
}

bool ReplaceFileWhole(const std::string& path, const std::string& bytes, std::string& error) {
    if (IsFile(path)) {
        // Replacing it by another file would go past a read-only file as well: the player's
        // "keep it as it is" holds (the permissions tell it where the system would not, as for
        // the administrator).
        std::error_code failed;
        std::filesystem::perms perms = std::filesystem::status(FsPath(path), failed).permissions();
        bool noWrite = !failed && (perms & std::filesystem::perms::owner_write) == std::filesystem::perms::none;
        std::FILE* f = OpenFile(path, "r+b");
        if (f) std::fclose(f);
        if (noWrite || !f) {
            error = path + " is read-only";
            return false;
        }
    }
    std::size_t slash = path.rfind('/');
    if (slash != std::string::npos) MakeFolders(path.substr(0, slash));
    if (!ReplaceFileDurably(path, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size())) {
        error = "cannot write " + path + " (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}
