// A file that lives in memory, for the reader-only fuzz targets: the readers open it by a
// path like any other file, and replacing its bytes for every input costs next to nothing,
// where writing a real file would cost far more than reading it.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

struct MemoryFile {
    int descriptor = -1;
    std::string path;  // opens the file: /proc/self/fd/N
};

inline MemoryFile MakeMemoryFile(const char* name) {
    MemoryFile f;
    f.descriptor = memfd_create(name, 0);
    if (f.descriptor < 0) {
        std::fprintf(stderr, "fuzz: no file in memory\n");
        std::abort();
    }
    f.path = "/proc/self/fd/" + std::to_string(f.descriptor);
    return f;
}

// The file holds exactly these bytes from now on.
inline void SetBytes(const MemoryFile& f, const std::uint8_t* bytes, std::size_t size) {
    if (ftruncate(f.descriptor, 0) != 0 ||
        pwrite(f.descriptor, bytes, size, 0) != static_cast<ssize_t>(size)) {
        std::fprintf(stderr, "fuzz: cannot write the file in memory\n");
        std::abort();
    }
}

// Makes `path` (a host path of the working directory) a link to the file, so that a reader
// with a fixed path reads it.
inline void LinkTo(const MemoryFile& f, const char* path) {
    std::filesystem::remove(path);
    std::filesystem::create_symlink(f.path, path);
}
