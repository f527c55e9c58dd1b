// Runs tessaveril-sim as a child under ptrace and interferes with the way it writes its save
// folder: the program is killed (SIGKILL) before a chosen system call on the folder, or in
// the middle of a write, or chosen calls fail as on a full or broken disk. Also runs it with
// a file size limit (a full disk) or without the right to override file permissions (so a
// read-only folder is read-only even for root). Linux on x86-64.
#pragma once

#include <cerrno>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <vector>

struct SaveInterference {
    // The save calls are the system calls on the folder "savedata", its files and the file
    // descriptors opened on them, counted from the first one that creates, replaces,
    // removes or opens for writing (reads of the slot menu before that are not counted).
    int killAt = -1;        // SIGKILL at the entry of save call number killAt (from 0)
    bool tornWrite = false; // when that call is a write of 2 bytes or more: half of it
                            // reaches the file, then the kill
    int failFrom = -1;      // save calls from this one on fail with failErrno ...
    int failCount = 1;      // ... this many of them (-1: all that follow)
    int failErrno = ENOSPC;
    bool trace = true;      // false: no tracing (for the options below alone)

    rlim_t fileSizeLimit = RLIM_INFINITY;  // RLIMIT_FSIZE; SIGXFSZ ignored
    bool dropFileOverride = false;         // no CAP_DAC_OVERRIDE / CAP_DAC_READ_SEARCH
};

struct TracedRun {
    int status = -1;             // exit status, or 128 + signal
    bool killed = false;         // the kill of killAt happened
    int saveCalls = 0;           // save calls seen (entered)
    std::vector<std::string> calls;  // what each save call was, for messages
    std::string err;             // the child's standard error
};

// Runs `sim script` in `dir` (stdout to out.txt, stderr to err.txt there).
TracedRun RunInterfered(const std::filesystem::path& dir, const std::string& sim,
                        const std::string& script, const SaveInterference& how);
