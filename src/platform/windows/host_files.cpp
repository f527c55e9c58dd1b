// The system's files on Windows: UTF-8 paths become UTF-16 for the system's wide calls.
#include "platform/host_files.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <atomic>
#include <cctype>

#include "platform/windows/wide_text.h"

namespace {

DWORD Attributes(const std::string& path) { return GetFileAttributesW(Widen(path).c_str()); }

std::atomic<unsigned> namesMade{0};

// A name no other write uses: the program's number and a count of its own.
std::string UniqueSuffix() {
    return "." + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(namesMade.fetch_add(1)) + ".new";
}

bool WriteAll(HANDLE file, const unsigned char* bytes, std::size_t size) {
    while (size > 0) {
        DWORD chunk = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(file, bytes, chunk, &written, nullptr) || written == 0) return false;
        bytes += written;
        size -= written;
    }
    return true;
}

// A new file of the given name, for writing; INVALID_HANDLE_VALUE when one is there already.
HANDLE CreateNew(const std::string& path) {
    return CreateFileW(Widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Writes the bytes to a new file beside `target` and flushes them to the disk: its name, or ""
// when that failed.
std::string WriteAside(const std::string& target, const unsigned char* bytes, std::size_t size) {
    std::string temp = target + UniqueSuffix();
    HANDLE file = CreateNew(temp);
    if (file == INVALID_HANDLE_VALUE) return {};
    bool ok = WriteAll(file, bytes, size) && FlushFileBuffers(file);
    ok = CloseHandle(file) && ok;
    if (!ok) {
        DeleteFileW(Widen(temp).c_str());
        return {};
    }
    return temp;
}

}  // namespace

std::FILE* OpenFile(const std::string& path, const char* mode) {
    std::wstring wideMode = Widen(mode);
    if (wideMode.find(L'b') == std::wstring::npos) wideMode += L'b';
    return _wfopen(Widen(path).c_str(), wideMode.c_str());
}

std::filesystem::path FsPath(const std::string& path) { return std::filesystem::path(Widen(path)); }
std::string Utf8Path(const std::filesystem::path& path) { return Narrow(path.wstring(), true); }

bool PathExists(const std::string& path) { return Attributes(path) != INVALID_FILE_ATTRIBUTES; }

bool IsFolder(const std::string& path) {
    DWORD a = Attributes(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFile(const std::string& path) {
    DWORD a = Attributes(path);
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsAbsolutePath(const std::string& path) {
    auto separator = [](char c) { return c == '/' || c == '\\'; };
    if (!path.empty() && separator(path[0])) return true;  // the current drive's root, or \\server
    return path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
           separator(path[2]);
}

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW(Widen((folder.empty() ? "." : folder) + "/*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back(Narrow(name));
    } while (FindNextFileW(find, &found));
    FindClose(find);
    return names;
}

bool MakeFolder(const std::string& path) {
    _wmkdir(Widen(path).c_str());  // already there, or the check below fails
    return IsFolder(path);
}

bool RemoveFile(const std::string& path) { return DeleteFileW(Widen(path).c_str()) != 0; }

FileStamp StampOfFile(const std::string& path) {
    // Opened for nothing but its description: no reading, nobody else kept out.
    HANDLE file = CreateFileW(Widen(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    BY_HANDLE_FILE_INFORMATION info;
    FileStamp stamp;
    if (GetFileInformationByHandle(file, &info)) {
        auto join = [](DWORD high, DWORD low) {
            return static_cast<long long>((static_cast<unsigned long long>(high) << 32) | low);
        };
        stamp = {static_cast<long long>(info.dwVolumeSerialNumber), join(info.nFileIndexHigh, info.nFileIndexLow),
                 join(info.nFileSizeHigh, info.nFileSizeLow),
                 join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime)};
    }
    CloseHandle(file);
    return stamp;
}

// Written aside and flushed (FlushFileBuffers), then moved over the old file in one step with
// MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH, which returns once the move is on the disk.
bool ReplaceFileDurably(const std::string& target, const unsigned char* bytes, std::size_t size) {
    std::string temp = WriteAside(target, bytes, size);
    if (temp.empty()) return false;
    if (!MoveFileExW(Widen(temp).c_str(), Widen(target).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(Widen(temp).c_str());
        return false;
    }
    return true;
}

bool CopyToNewFile(const std::string& from, const std::string& to) {
    std::FILE* in = OpenFile(from, "rb");
    if (!in) return false;
    std::string bytes;
    char block[8192];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, in)) > 0;) bytes.append(block, n);
    bool ok = !std::ferror(in);
    std::fclose(in);
    if (!ok) return false;
    std::string temp = WriteAside(to, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    if (temp.empty()) return false;
    // Without MOVEFILE_REPLACE_EXISTING the move fails where a file is there already.
    ok = MoveFileExW(Widen(temp).c_str(), Widen(to).c_str(), MOVEFILE_WRITE_THROUGH) != 0;
    if (!ok) DeleteFileW(Widen(temp).c_str());
    return ok;
}

// Nothing to do: each move above was made durable by MOVEFILE_WRITE_THROUGH.
void SyncFolder(const std::string&) {}

std::string MakeTempFolder() {
    wchar_t buffer[MAX_PATH + 1];
    DWORD n = GetTempPathW(MAX_PATH + 1, buffer);
    if (n == 0 || n > MAX_PATH) return {};
    std::string base = Narrow(std::wstring(buffer, n), true);
    if (base.back() != '/') base += '/';
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string folder = base + "tessaveril-run" + UniqueSuffix();
        folder.resize(folder.size() - 4);  // without ".new"
        if (CreateDirectoryW(Widen(folder).c_str(), nullptr)) return folder;
        if (GetLastError() != ERROR_ALREADY_EXISTS) return {};
    }
    return {};
}

std::string ProgramFolder() {
    std::wstring exe(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size()));
        if (n == 0) return {};
        if (n < exe.size()) {
            exe.resize(n);
            break;
        }
        exe.resize(exe.size() * 2);
    }
    std::string path = Narrow(exe, true);
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// LockFileEx on the file's first byte, the handle kept open; the system lets the lock go when
// the program ends, however it ends.
bool HoldLockFile(const std::string& path) {
    HANDLE file = CreateFileW(Widen(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return true;
    OVERLAPPED at = {};
    if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) return true;
    bool held = GetLastError() == ERROR_LOCK_VIOLATION;
    CloseHandle(file);
    return !held;
}

int OpenGrowingFile(const std::string& path) { return _wopen(Widen(path).c_str(), _O_RDONLY | _O_BINARY); }

// Read past the C library, which remembers the end of a file once met and reads no further.
long ReadGrowingFile(int handle, char* buffer, std::size_t size) {
    DWORD got = 0;
    HANDLE file = reinterpret_cast<HANDLE>(_get_osfhandle(handle));
    if (file == INVALID_HANDLE_VALUE || !ReadFile(file, buffer, static_cast<DWORD>(size), &got, nullptr)) return -1;
    return static_cast<long>(got);
}
