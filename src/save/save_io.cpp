/*
 * Maps each game path to a host path, then reads or replaces the file there in one call, keeping
 * nothing open.
 */
#include "save/save_io.h"

#include <cstdio>
#include <string>

#include "platform/host_files.h"
#include "platform/platform.h"

namespace {

std::string HostPath(const char* path) {
    char host[4096];
    int n = SysHostPath(path, host, sizeof host);
    // An empty result marks a path that could not be mapped; WriteSaveFile stops on it.
    return n < 0 ? std::string() : std::string(host, static_cast<std::size_t>(n));
}

std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    // "a/b.dat" gives "a"; a bare "b.dat" gives ".".
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace

std::size_t ReadSaveFile(const char* path, unsigned char* bytes, std::size_t capacity) {
    std::FILE* file = OpenFile(HostPath(path), "rb");
    if (!file) return 0;
    // A longer file is cut at capacity without notice.
    std::size_t n = std::fread(bytes, 1, capacity, file);
    std::fclose(file);
    return n;
}

bool WriteSaveFile(const char* path, const unsigned char* bytes, std::size_t size) {
    std::string target = HostPath(path);
    if (target.empty()) return false;
    MakeFolder(FolderOf(target));  // already there, or the write fails
    return ReplaceFileDurably(target, bytes, size);
}
