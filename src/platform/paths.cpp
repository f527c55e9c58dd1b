// Paths as the game writes them ("tessabmp\acoall.gd1"), made usable on this file system.
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include "platform/platform_internal.h"

namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// The entry of folder dir whose name equals name regardless of case, or "" if there is none.
std::string FindIgnoringCase(const std::string& dir, const std::string& name) {
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return {};
    std::string found;
    while (dirent* e = readdir(d)) {
        if (strcasecmp(e->d_name, name.c_str()) == 0) {
            found = e->d_name;
            break;
        }
    }
    closedir(d);
    return found;
}

}  // namespace

std::string ResolvePath(const char* path) {
    if (!path) return {};
    std::string p(path);
    for (char& c : p) {
        if (c == '\\') c = '/';
    }
    if (p.empty() || Exists(p)) return p;

    // Not there as written: walk it folder by folder, matching names without regard to case
    // (the game's files were named on a system that ignores case).
    std::string out;
    std::size_t start = 0;
    if (p[0] == '/') {
        out = "/";
        start = 1;
    }
    while (start <= p.size()) {
        std::size_t end = p.find('/', start);
        if (end == std::string::npos) end = p.size();
        std::string part = p.substr(start, end - start);
        if (!part.empty()) {
            std::string candidate = out + part;
            if (!Exists(candidate)) {
                std::string match = FindIgnoringCase(out, part);
                if (match.empty()) return p;
                candidate = out + match;
            }
            out = candidate;
            if (end < p.size()) out += '/';
        }
        start = end + 1;
    }
    return out;
}

std::string CompanionAlphaPath(const std::string& path) {
    std::size_t slash = path.rfind('/');
    std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot <= nameStart) return path + "_a";
    return path.substr(0, dot) + "_a" + path.substr(dot);
}
