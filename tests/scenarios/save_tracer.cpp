/*
 * Forks the simulator and, when tracing is on, stops it around its system calls so that calls on
 * the save folder can be counted, made to fail or used as the moment of a SIGKILL. The child stops
 * itself before exec; the parent then sets the ptrace options and enters a wait loop that hands
 * each stop to an entry or exit handler. Decisions are taken at entry and results patched or read
 * at exit, linked by a record per thread, while the tracked descriptors and the counting window
 * are shared by all threads. Another thread empties the output pipes and is joined before the
 * result is returned.
 */
#include "save_tracer.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Reads a NUL-terminated string from the child.
std::string PeekString(pid_t pid, unsigned long long addr) {
    std::string s;
    // At most 512 words of 8 bytes, 4096 characters, are read; an unreadable address ends the
    // string with what was gathered so far, possibly nothing.
    for (int i = 0; i < 512; ++i) {
        // PEEKDATA returns the word itself, so -1 can be valid data and only errno, cleared
        // beforehand, tells a failure apart.
        errno = 0;
        long word = ptrace(PTRACE_PEEKDATA, pid, addr + 8ull * i, nullptr);
        if (errno != 0) break;
        for (int b = 0; b < 8; ++b) {
            // x86-64 is little-endian, so the lowest byte of the word is the first character.
            char c = static_cast<char>((static_cast<unsigned long>(word) >> (8 * b)) & 0xFF);
            if (c == '\0') return s;
            s += c;
        }
    }
    return s;
}

// Matches the text anywhere in the path, so relative and absolute spellings both count.
bool InSaveFolder(const std::string& path) { return path.find("savedata") != std::string::npos; }

// Carries what was decided at a call's entry stop to its exit stop. It is kept per thread because
// calls of different threads can overlap.
struct ThreadState {
    bool counted = false;  // this call is a save call
    long nr = -1;
    int injectErrno = 0;   // skipped: report this error at its exit
    bool killAtExit = false;
    long openedPath = 0;   // an open on the folder: track the descriptor it returns
};

struct Tracer {
    pid_t child;
    const SaveInterference& how;
    TracedRun& run;
    std::map<pid_t, ThreadState> threads;
    // Descriptor numbers belong to the whole process, so one set serves all threads: OnExit adds
    // successful opens and removes successful closes.
    std::set<long> saveFds;
    bool window = false;  // the first creating or writing call has happened

    // What a system call at entry does to the save folder: whether it is a save call,
    // whether it writes (opens the counting window), and a description.
    bool Classify(pid_t tid, const user_regs_struct& r, bool& writes, std::string& what,
                  bool& opens) {
        // The number is taken from orig_rax because rax is reserved for the result and no longer
        // holds it at the entry stop.
        long nr = static_cast<long>(r.orig_rax);
        writes = opens = false;
        auto fdCall = [&](const char* name, unsigned long long fd) {
            if (!saveFds.count(static_cast<long>(fd))) return false;
            what = std::string(name) + " fd " + std::to_string(fd);
            return true;
        };
        // Sets writes only once the path has matched, so a write elsewhere does not open the
        // counting window.
        auto pathCall = [&](const char* name, unsigned long long addr, bool writing) {
            std::string path = PeekString(tid, addr);
            if (!InSaveFolder(path)) return false;
            what = std::string(name) + " " + path;
            writes = writing;
            return true;
        };
        switch (nr) {
        case SYS_open:
        case SYS_openat: {
            // openat takes a directory descriptor first, which moves its path and flags one
            // register along.
            unsigned long long path = nr == SYS_open ? r.rdi : r.rsi;
            long flags = static_cast<long>(nr == SYS_open ? r.rsi : r.rdx);
            // O_RDONLY is 0, so a plain read leaves these four bits clear, while O_CREAT alone
            // already counts as writing.
            bool writing = (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0;
            if (!pathCall("open", path, writing)) return false;
            what += " flags " + std::to_string(flags);
            opens = true;
            return true;
        }
        case SYS_creat:
            // May be set although the path does not match; OnEntry ignores both flags when the
            // result is false.
            opens = true;
            return pathCall("creat", r.rdi, true);
        case SYS_write:
        case SYS_pwrite64:
        case SYS_writev:
            if (!fdCall("write", r.rdi)) return false;
            what += " size " + std::to_string(r.rdx);
            writes = true;
            return true;
        // Syncs, fchmod and close leave writes false: they are counted once the window is open but
        // do not open it.
        case SYS_fsync: return fdCall("fsync", r.rdi);
        case SYS_fdatasync: return fdCall("fdatasync", r.rdi);
        case SYS_ftruncate: writes = true; return fdCall("ftruncate", r.rdi);
        case SYS_fchmod: return fdCall("fchmod", r.rdi);
        case SYS_close: return fdCall("close", r.rdi);
        case SYS_rename: {
            std::string from = PeekString(tid, r.rdi), to = PeekString(tid, r.rsi);
            if (!InSaveFolder(from) && !InSaveFolder(to)) return false;
            what = "rename " + from + " -> " + to;
            writes = true;
            return true;
        }
        case SYS_renameat:
        case SYS_renameat2: {
            // Each path follows its directory descriptor, so they are arguments two and four; the
            // kernel takes the fourth in r10, not rcx.
            std::string from = PeekString(tid, r.rsi), to = PeekString(tid, r.r10);
            if (!InSaveFolder(from) && !InSaveFolder(to)) return false;
            what = "rename " + from + " -> " + to;
            writes = true;
            return true;
        }
        case SYS_unlink: return pathCall("unlink", r.rdi, true);
        case SYS_unlinkat: return pathCall("unlink", r.rsi, true);
        case SYS_mkdir: return pathCall("mkdir", r.rdi, true);
        case SYS_mkdirat: return pathCall("mkdir", r.rsi, true);
        case SYS_chmod: return pathCall("chmod", r.rdi, true);
        case SYS_fchmodat: return pathCall("chmod", r.rsi, true);
        default: return false;
        }
    }

    // With failFrom 3 and failCount 2, calls 3 and 4 fail and 5 goes through; with failCount -1
    // everything from 3 on fails.
    bool Fails(int index) const {
        if (how.failFrom < 0 || index < how.failFrom) return false;
        return how.failCount < 0 || index < how.failFrom + how.failCount;
    }

    // Classifies the call and, if it counts, gives it the next index and applies the kill or
    // failure chosen for that index. The thread is still stopped, so changed registers decide what
    // the kernel runs.
    void OnEntry(pid_t tid, ThreadState& t) {
        user_regs_struct r;
        ptrace(PTRACE_GETREGS, tid, nullptr, &r);
        t.nr = static_cast<long>(r.orig_rax);
        t.counted = false;
        t.openedPath = 0;
        bool writes, opens;
        std::string what;
        if (!Classify(tid, r, writes, what, opens)) return;
        if (writes) window = true;
        if (!window) {
            if (opens) t.openedPath = 1;  // a read of the folder: its descriptor still counts
            return;
        }
        t.counted = true;
        t.openedPath = opens ? 1 : 0;
        // Indexes start at 0 and match positions in run.calls; the suffixes added below rely on
        // this entry being the last one.
        int index = run.saveCalls++;
        run.calls.push_back(what);

        // Tested before Fails and returns, so the kill wins when both settings name the same call.
        if (index == how.killAt) {
            // Only a plain write is torn. One of 0 or 1 bytes has no half to write and is killed
            // before it starts, as are pwrite64 and writev.
            bool isWrite = t.nr == SYS_write && r.rdx >= 2;
            if (how.tornWrite && isWrite) {
                // The kernel runs the call with the smaller count, 7 bytes becoming 3, and the
                // kill waits for the exit stop so that this half is written first.
                r.rdx /= 2;
                ptrace(PTRACE_SETREGS, tid, nullptr, &r);
                t.killAtExit = true;
                run.calls.back() += " (torn)";
            } else {
                run.calls.back() += " (killed before)";
                run.killed = true;
                kill(child, SIGKILL);
            }
            return;
        }
        if (Fails(index)) {
            r.orig_rax = static_cast<unsigned long long>(-1);  // no such call: it is skipped
            ptrace(PTRACE_SETREGS, tid, nullptr, &r);
            // The skipped call would report ENOSYS by itself; OnExit puts this error in its place.
            t.injectErrno = how.failErrno;
            run.calls.back() += " (fails)";
        }
    }

    void OnExit(pid_t tid, ThreadState& t) {
        user_regs_struct r;
        ptrace(PTRACE_GETREGS, tid, nullptr, &r);
        if (t.injectErrno != 0) {
            // The kernel reports an error as a negative errno in rax, so ENOSPC (28) becomes -28,
            // which the C library turns into -1 and errno.
            r.rax = static_cast<unsigned long long>(-static_cast<long long>(t.injectErrno));
            ptrace(PTRACE_SETREGS, tid, nullptr, &r);
            t.injectErrno = 0;
            // Leaves before the descriptor updates: an open that was made to fail adds nothing,
            // and a close that never ran keeps its descriptor tracked.
            return;
        }
        long result = static_cast<long>(r.rax);
        if (t.openedPath && result >= 0) saveFds.insert(result);
        // The kernel reuses freed numbers, so one left in the set would make an unrelated file
        // count as a save file.
        if (t.nr == SYS_close && result == 0) saveFds.erase(static_cast<long>(r.rdi));
        if (t.killAtExit) {
            t.killAtExit = false;
            run.killed = true;
            kill(child, SIGKILL);
        }
    }

    void Loop() {
        threads[child] = {};
        for (;;) {
            int st = 0;
            // Waits for whichever thread stops next; __WALL includes threads made by clone, which
            // a plain wait passes over.
            pid_t tid = waitpid(-1, &st, __WALL);
            if (tid < 0) {
                if (errno == EINTR) continue;
                break;
            }
            if (WIFEXITED(st) || WIFSIGNALED(st)) {
                threads.erase(tid);
                if (tid == child) {
                    // The end of the main process gives the status and ends the loop; after
                    // SIGKILL it is 128 + 9 = 137.
                    run.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
                    break;
                }
                continue;
            }
            if (!WIFSTOPPED(st)) continue;
            int sig = WSTOPSIG(st);
            int event = st >> 16;
            int deliver = 0;
            // PTRACE_O_TRACESYSGOOD sets bit 0x80 on system call stops, which keeps them apart
            // from a real SIGTRAP.
            if (sig == (SIGTRAP | 0x80)) {
                ThreadState& t = threads[tid];
                __ptrace_syscall_info info{};
                ptrace(PTRACE_GET_SYSCALL_INFO, tid, sizeof info, &info);
                if (info.op == PTRACE_SYSCALL_INFO_ENTRY) OnEntry(tid, t);
                else if (info.op == PTRACE_SYSCALL_INFO_EXIT) OnExit(tid, t);
            } else if (event != 0) {
                // clone, exec: nothing to deliver
            } else if (sig == SIGSTOP && !threads.count(tid)) {
                // deliver stays 0 here, since passing this SIGSTOP on would stop the child for
                // real.
                threads[tid] = {};  // a new thread's first stop
            } else {
                deliver = sig;
            }
            ptrace(PTRACE_SYSCALL, tid, nullptr, deliver);
        }
    }
};

// Without the capabilities that let root ignore file permissions, also after exec.
void DropFileOverride() {
    // An exec by root regains capabilities from the bounding set, so clearing only the current
    // sets would not last into the simulator.
    prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
    prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (syscall(SYS_capget, &header, data) != 0) return;
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
        // Version 3 splits the capabilities over two 32-bit words: CAP_DAC_OVERRIDE is 1, so it is
        // bit 1 of word 0.
        data[cap / 32].effective &= ~(1u << (cap % 32));
        data[cap / 32].permitted &= ~(1u << (cap % 32));
        data[cap / 32].inheritable &= ~(1u << (cap % 32));
    }
    syscall(SYS_capset, &header, data);
}

// Drains the child's standard output and error into files of the test's own, so that a file
// size limit on the child never cuts its messages short.
void Drain(int outFd, int errFd, fs::path outPath, std::string* err) {
    // Takes over both descriptors and closes them, returning once both have ended. err must
    // outlive the thread and be left alone until the join.
    std::ofstream out(outPath, std::ios::binary);
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    int open = 2;
    char buffer[4096];
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (pollfd& p : fds) {
            // Hang-ups are read too, because data may still be waiting; the read that returns 0
            // then closes the pipe. poll ignores the -1 left behind.
            if (p.fd < 0 || !(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            ssize_t n = read(p.fd, buffer, sizeof buffer);
            if (n <= 0) {
                close(p.fd);
                p.fd = -1;
                --open;
                continue;
            }
            if (p.fd == outFd) out.write(buffer, n);
            else err->append(buffer, static_cast<std::size_t>(n));
        }
    }
}

}  // namespace

TracedRun RunInterfered(const fs::path& dir, const std::string& sim, const std::string& script,
                        const SaveInterference& how) {
    TracedRun run;
    {
        std::ofstream s(dir / "script.txt");
        s << script;
    }
    int outPipe[2], errPipe[2];
    // Without pipes nothing is started and the status stays -1.
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return run;

    pid_t pid = fork();
    if (pid == 0) {
        dup2(outPipe[1], 1);
        dup2(errPipe[1], 2);
        for (int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) close(fd);
        int in = open("/dev/null", O_RDONLY);
        dup2(in, 0);
        // Codes 120, 121 and 122 tell a failed chdir, trace request and exec apart. _exit avoids
        // flushing stdio buffers copied from the parent.
        if (chdir(dir.c_str()) != 0) _exit(120);
        if (how.dropFileOverride) DropFileOverride();
        if (how.fileSizeLimit != RLIM_INFINITY) {
            // An ignored signal stays ignored across exec, so a write past the limit fails with
            // EFBIG instead of ending the program.
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit{how.fileSizeLimit, how.fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (how.trace) {
            // The leak check at exit attaches with ptrace itself, which a traced process cannot.
            setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(121);
            // Holds the child here until the parent has set its options, so tracing is in place
            // before exec.
            raise(SIGSTOP);
        }
        execl(sim.c_str(), sim.c_str(), "script.txt", static_cast<char*>(nullptr));
        _exit(122);
    }
    // The parent must give up its write ends, or Drain would never see end of file and the join
    // would hang.
    close(outPipe[1]);
    close(errPipe[1]);
    std::thread drain(Drain, outPipe[0], errPipe[0], dir / "out.txt", &run.err);

    if (how.trace) {
        int st = 0;
        waitpid(pid, &st, 0);  // the stop before exec
        if (WIFSTOPPED(st)) {
            // EXITKILL ends the child if the tracer dies, TRACECLONE attaches new threads, and
            // TRACEEXEC replaces the SIGTRAP after exec with an event that Loop does not deliver.
            ptrace(PTRACE_SETOPTIONS, pid, nullptr,
                   PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL | PTRACE_O_TRACECLONE |
                       PTRACE_O_TRACEEXEC);
            ptrace(PTRACE_SYSCALL, pid, nullptr, 0);
            // Runs on this thread because ptrace accepts requests only from the thread that is the
            // tracer, here the one that forked.
            Tracer tracer{pid, how, run, {}, {}, false};
            tracer.Loop();
        } else {
            run.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
        }
    } else {
        int st = 0;
        while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
        }
        run.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    }
    // run.err is complete only after this join.
    drain.join();
    return run;
}
