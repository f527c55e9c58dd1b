// The system's files on Linux (and in the browser's file system).
#include "platform/host_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

// write may take fewer bytes than it is given, so the loop steps on by n until nothing is left:
// when 5000 of 8192 bytes are taken, the next round offers 3192. A call broken off by a signal is
// tried again; a return of 0 counts as failure, since retrying could go round for ever. A size of
// 0 succeeds without a write.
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

std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace

std::FILE* OpenFile(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

std::filesystem::path FsPath(const std::string& path) { return std::filesystem::path(path); }
std::string Utf8Path(const std::filesystem::path& path) { return path.string(); }

bool PathExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

bool IsFolder(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

// A folder that cannot be opened gives the same empty list as one with nothing in it. The names
// come without the folder, in the order the system hands them out, which is not sorted.
std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    DIR* d = opendir(folder.empty() ? "." : folder.c_str());
    if (!d) return names;
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(d);
    return names;
}

bool MakeFolder(const std::string& path) {
    mkdir(path.c_str(), 0755);  // already there, or the check below fails
    return IsFolder(path);
}

bool RemoveFile(const std::string& path) { return std::remove(path.c_str()) == 0; }

// The time is in whole nanoseconds: 2 s and 5 ns give 2000000005. The inode tells a file from the
// one renamed over it even when size and time agree.
FileStamp StampOfFile(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return {};
    return {static_cast<long long>(st.st_dev), static_cast<long long>(st.st_ino), static_cast<long long>(st.st_size),
            static_cast<long long>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

bool ReplaceFileDurably(const std::string& target, const unsigned char* bytes, std::size_t size) {
    // A name of its own for every write, so that two running copies of the game never write
    // into the same new file.
    std::string temp = target + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    struct stat old;
    // mkstemp makes the file for its owner alone, so the old file's permission bits are carried
    // over (07777 drops the file type), or 0644 is given where there was none.
    fchmod(fd, stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
    // The bytes are flushed before the rename; the other way round, a crash could leave the
    // target's name on a file with its contents missing.
    bool ok = WriteAll(fd, bytes, size) && fsync(fd) == 0;
    // close stands first so that it runs after a failed write too.
    ok = close(fd) == 0 && ok;
    if (ok) ok = std::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        std::remove(temp.c_str());
        return false;
    }
    SyncFolder(FolderOf(target));
    return true;
}

bool CopyToNewFile(const std::string& from, const std::string& to) {
    int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    // Written aside and linked into place: a link never replaces a file.
    std::string temp = to + ".XXXXXX";
    int out = mkstemp(temp.data());
    if (out < 0) {
        close(in);
        return false;
    }
    fchmod(out, 0644);
    bool ok = true;
    unsigned char buf[8192];
    for (;;) {
        ssize_t n = read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        ok = WriteAll(out, buf, static_cast<std::size_t>(n)) && ok;
    }
    close(in);
    ok = fsync(out) == 0 && ok;
    ok = close(out) == 0 && ok;
    if (ok) {
        // link fails when something already has the name, so an existing file stays and the copy
        // reports false.
        ok = link(temp.c_str(), to.c_str()) == 0;
        // The browser's file system has no hard links: the copy is renamed into place there,
        // where nothing is yet (a page runs one copy of the game alone).
        if (!ok && errno == EMLINK && !IsFile(to)) ok = std::rename(temp.c_str(), to.c_str()) == 0;
    }
    // After a link the data lives on under its second name; after a rename there is nothing left
    // here to remove.
    unlink(temp.c_str());
    return ok;
}

void SyncFolder(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

std::string MakeTempFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/tessaveril-run-XXXXXX";
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

std::string ProgramFolder() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    std::string exe(buf, static_cast<std::size_t>(n));
    std::size_t slash = exe.rfind('/');
    return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

// False only when another open of the file holds the lock. Where the file cannot be opened, or
// locking fails for another reason, the answer is true, so true does not prove that the lock is
// held.
bool HoldLockFile(const std::string& path) {
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return true;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;  // the descriptor stays open: the lock is held
    // Read before close, which may change errno.
    bool held = errno == EWOULDBLOCK;
    close(fd);
    return !held;
}

int OpenGrowingFile(const std::string& path) { return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }

// Each call goes on where the last one stopped. 0 means the end for now: bytes appended later come
// with a later call.
long ReadGrowingFile(int handle, char* buffer, std::size_t size) {
    return static_cast<long>(read(handle, buffer, size));
}
