// Paths as the game writes them ("tessabmp\acoall.gd1"), made usable on this file system.
#include <cctype>
#include <cstring>

#include "platform/launch.h"
#include "platform/platform_internal.h"

namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The entry of folder dir whose name equals name regardless of case, or "" if there is none.
std::string FindIgnoringCase(const std::string& dir, const std::string& name) {
    for (const std::string& entry : FolderEntries(dir)) {
        if (SameIgnoringCase(entry, name)) return entry;
    }
    return {};
}

// The folder a game path lives in and the rest of it: "savedata/..." in the save folder,
// everything else in the data folder. Without roots, or for a path already absolute, the
// path stays as it is (relative to the working directory).
void SplitRoot(const std::string& p, std::string& root, std::string& rest) {
    root.clear();
    rest = p;
    const LaunchSettings& s = launchSettings;
    if (p.empty() || IsAbsolutePath(p) || (s.dataDir.empty() && s.saveDir.empty())) return;
    std::size_t slash = p.find('/');
    std::string first = p.substr(0, slash);
    if (!s.saveDir.empty() && SameIgnoringCase(first, "savedata")) {
        root = s.saveDir;
        rest = slash == std::string::npos ? std::string() : p.substr(slash + 1);
    } else {
        root = s.dataDir;
    }
    if (!root.empty() && root.back() != '/') root += '/';
}

}  // namespace

std::string ResolvePath(const char* path) {
    if (!path) return {};
    std::string whole(path);
    for (char& c : whole) {
        if (c == '\\') c = '/';
    }
    std::string root, p;
    SplitRoot(whole, root, p);
    if (p.empty()) return root.empty() ? p : root.substr(0, root.size() - 1);
    if (PathExists(root + p) || FileComing(root + p)) return root + p;

    // Not there as written: walk it folder by folder, matching names without regard to case
    // (the game's files were named on a system that ignores case).
    std::string out = root;
    std::size_t start = 0;
    if (root.empty() && p[0] == '/') {
        out = "/";
        start = 1;
    }
    while (start <= p.size()) {
        std::size_t end = p.find('/', start);
        if (end == std::string::npos) end = p.size();
        std::string part = p.substr(start, end - start);
        if (!part.empty()) {
            std::string candidate = out + part;
            if (!PathExists(candidate)) {
                std::string match = FindIgnoringCase(out, part);
                if (match.empty()) return root + p;
                candidate = out + match;
            }
            out = candidate;
            if (end < p.size()) out += '/';
        }
        start = end + 1;
    }
    return out;
}

int SysHostPath(const char* path, char* hostPath, int capacity) {
    std::string host = ResolvePath(path);
    if (!hostPath || capacity <= 0 || host.size() >= static_cast<std::size_t>(capacity)) return -1;
    std::memcpy(hostPath, host.c_str(), host.size() + 1);
    return static_cast<int>(host.size());
}

std::string CompanionAlphaPath(const std::string& path) {
    std::size_t slash = path.rfind('/');
    std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot <= nameStart) return path + "_a";
    return path.substr(0, dot) + "_a" + path.substr(dot);
}
