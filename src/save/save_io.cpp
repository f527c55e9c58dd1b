#include "save/save_io.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/platform.h"

namespace {

std::string HostPath(const char* path) {
    char host[4096];
    int n = SysHostPath(path, host, sizeof host);
    return n < 0 ? std::string() : std::string(host, static_cast<std::size_t>(n));
}

std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Makes the rename itself durable.
void SyncFolder(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

bool WriteAll(int fd, const unsigned char* bytes, std::size_t size) {
    while (size > 0) {
        ssize_t n = write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::size_t ReadSaveFile(const char* path, unsigned char* bytes, std::size_t capacity) {
    std::FILE* file = std::fopen(HostPath(path).c_str(), "rb");
    if (!file) return 0;
    std::size_t n = std::fread(bytes, 1, capacity, file);
    std::fclose(file);
    return n;
}

bool WriteSaveFile(const char* path, const unsigned char* bytes, std::size_t size) {
    std::string target = HostPath(path);
    if (target.empty()) return false;
    std::string folder = FolderOf(target);
    mkdir(folder.c_str(), 0777);  // already there, or it fails below

    // A name of its own for every write, so that two running copies of the game never
    // write into the same new file.
    std::string temp = target + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) return false;

    // The new file keeps the permissions of the one it replaces.
    struct stat old;
    fchmod(fd, stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);

    bool ok = WriteAll(fd, bytes, size) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (ok) ok = std::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        std::remove(temp.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}
