// Unit tests that need the data set run inside it, as the game does.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

// Makes the data set (TESS_DATA_DIR, else build/data seen from the build folder) the working
// directory.
inline void EnterDataDir() {
    static const std::filesystem::path dir = [] {
        const char* env = std::getenv("TESS_DATA_DIR");
        return std::filesystem::absolute(env ? env : "data");
    }();
    std::filesystem::current_path(dir);
}
