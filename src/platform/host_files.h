// The system's files as the rest of the program sees them, the same on every system: paths are
// UTF-8 text with '/' between folders. Each system has its own implementation (posix/ for Linux
// and the browser, windows/ for Windows); the build picks one.
#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// std::fopen for a UTF-8 path. Files are read and written as bytes on every system (no line
// ends translated), so that each file is the same everywhere.
std::FILE* OpenFile(const std::string& path, const char* mode);

// The path as std::filesystem takes it, and back.
std::filesystem::path FsPath(const std::string& path);
std::string Utf8Path(const std::filesystem::path& path);

bool PathExists(const std::string& path);
bool IsFolder(const std::string& path);
bool IsFile(const std::string& path);
// Whether the path names its place without a starting folder ("/..." here, "C:/..." there).
bool IsAbsolutePath(const std::string& path);
// The names in a folder (without "." and ".."); empty when it cannot be read.
std::vector<std::string> FolderEntries(const std::string& folder);
// Makes one folder; true when it exists afterwards.
bool MakeFolder(const std::string& path);
bool RemoveFile(const std::string& path);

// Which file a path names now, to know it again: its device, file number, size and time of
// change (all 0 for a file that is not there).
struct FileStamp {
    long long device = 0, inode = 0, size = 0, modified = 0;
    bool operator==(const FileStamp&) const = default;
};
FileStamp StampOfFile(const std::string& path);

// Replaces the file at `target` by exactly these bytes, or leaves it as it was: the bytes go to
// a new file of its own in the same folder, are flushed to the disk, and the new file then
// takes the old one's name in one step, itself made durable. The new file keeps the
// permissions of the one it replaces. False when the file could not be replaced.
bool ReplaceFileDurably(const std::string& target, const unsigned char* bytes, std::size_t size);
// Copies `from` to a new file `to`, flushed to the disk; never replaces a file already there,
// even one made meanwhile by another running copy of the game.
bool CopyToNewFile(const std::string& from, const std::string& to);
// Makes the names just written into a folder durable, where the system needs it.
void SyncFolder(const std::string& folder);

// A new, empty folder of the program's own for temporary files; "" when none can be made.
std::string MakeTempFolder();

// The folder the running program lies in, without a last slash; "" if it cannot be told.
std::string ProgramFolder();

// Takes the lock of the file `path` (made when missing) and holds it for the rest of the
// program's life; the system lets it go when the program ends, however it ends (a crash, a
// kill). False when another program holds it; true as well when no lock can be taken there at
// all (a folder that cannot be written, a file system without locks).
bool HoldLockFile(const std::string& path);

// A file read as it grows (a FIFO, where there are FIFOs), without waiting for more: a handle,
// or -1 when it cannot be opened. ReadGrowingFile returns what has come, 0 or less for nothing
// now.
int OpenGrowingFile(const std::string& path);
long ReadGrowingFile(int handle, char* buffer, std::size_t size);
