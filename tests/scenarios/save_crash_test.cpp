// Saving survives a kill at any point and disks that refuse to write: afterwards every slot
// file is either the one from before the save or the one the save meant to write, whole.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "save_tracer.h"
#include "sim_run.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

// Into the slot menu and onto slot 1: a new game at NORMAL when it is empty, else continued
// (the last press is then a jump). Play begins.
const char* const kIntoSlotOne =
    "wait title\n1 x\n1 -\n1 x\n1 -\n1 x\n1 -\n1 x\nwait play\n";

// A few steps, then the script runs out: play is left and the slot saved.
const std::string kFirstSave = std::string(kIntoSlotOne) + "20 right\n";

// Continues slot 1, changes what the slot records, and saves again.
const std::string kResave = std::string(kIntoSlotOne) +
                            "set heroLevel 7\nset statusPoints 42\nset heroExp 5\n5 -\n";

const char* const kSlotFiles[] = {"savedata/file1.dat", "savedata/start1.dat"};

std::string Sim() {
    const char* v = std::getenv("TESS_SIM");
    return v ? v : TESS_SIM_PATH;
}

// The slot's files as they are; nullopt for a missing file.
struct SlotFiles {
    std::optional<Bytes> file[2];
};

SlotFiles ReadSlot(const fs::path& dir) {
    SlotFiles s;
    for (int i = 0; i < 2; ++i)
        if (fs::exists(dir / kSlotFiles[i])) s.file[i] = ReadBytes(dir / kSlotFiles[i]);
    return s;
}

void CopySaveFolder(const fs::path& from, const fs::path& to) {
    fs::remove_all(to / "savedata");
    fs::copy(from / "savedata", to / "savedata", fs::copy_options::recursive);
}

// A story: the save folder before a save (after `before`, or as the game ships it) and the
// script whose save is interfered with.
struct Story {
    const char* name;
    bool resave;  // false: the very first save into an empty slot
};
constexpr Story kStories[] = {{"first save", false}, {"save over a saved game", true}};

class SaveCrashTest : public ::testing::Test {
protected:
    // Prepares `before` (the folder before the save) and `after` (the folder the save writes,
    // uninterrupted) for a story.
    void Prepare(const Story& story) {
        before = FreshDataDir();
        if (story.resave) {
            ASSERT_EQ(RunSim(kFirstSave, {}, before).status, 0);
        }
        script = story.resave ? kResave : kFirstSave;
        old = ReadSlot(before);

        fs::path after = FreshDataDir();
        CopySaveFolder(before, after);
        TracedRun run = RunInterfered(after, Sim(), script, {});
        ASSERT_EQ(run.status, 0) << run.err;
        fresh = ReadSlot(after);
        saveCalls = run.saveCalls;
        calls = run.calls;
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(fresh.file[i]) << kSlotFiles[i];
            ASSERT_NE(old.file[i], fresh.file[i]) << kSlotFiles[i] << ": the save changes it";
        }
        ASSERT_GT(saveCalls, 0);
    }

    // A folder like `before`, to interfere with.
    fs::path Copy() {
        fs::path dir = FreshDataDir();
        CopySaveFolder(before, dir);
        return dir;
    }

    // Every slot file is the old one or the new one; counts which.
    void ExpectOldOrNew(const fs::path& dir, const std::string& what) {
        SlotFiles now = ReadSlot(dir);
        for (int i = 0; i < 2; ++i) {
            bool isOld = now.file[i] == old.file[i], isNew = now.file[i] == fresh.file[i];
            EXPECT_TRUE(isOld || isNew)
                << what << ": " << kSlotFiles[i] << " is neither the old nor the new file ("
                << (now.file[i] ? std::to_string(now.file[i]->size()) + " bytes" : "missing")
                << ")";
            (isNew ? sawNew : sawOld)[i] = true;
        }
    }

    std::string Describe(int k) const { return "call " + std::to_string(k) + " (" + calls[k] + ")"; }

    fs::path before;
    std::string script;
    SlotFiles old, fresh;
    int saveCalls = 0;
    std::vector<std::string> calls;
    bool sawOld[2] = {}, sawNew[2] = {};
};

TEST_F(SaveCrashTest, KilledAtEveryPointOfASave) {
    for (const Story& story : kStories) {
        SCOPED_TRACE(story.name);
        Prepare(story);
        if (HasFatalFailure()) return;
        sawOld[0] = sawOld[1] = sawNew[0] = sawNew[1] = false;
        fs::path last;
        for (int k = 0; k < saveCalls; ++k) {
            for (bool torn : {false, true}) {
                if (torn && calls[k].rfind("write", 0) != 0) continue;
                fs::path dir = Copy();
                SaveInterference how;
                how.killAt = k;
                how.tornWrite = torn;
                TracedRun run = RunInterfered(dir, Sim(), script, how);
                std::string what = Describe(k) + (torn ? " torn" : "");
                ASSERT_TRUE(run.killed) << what << ": ended with status " << run.status
                                        << " after " << run.saveCalls << " save calls\n"
                                        << run.err;
                EXPECT_EQ(run.status, 128 + SIGKILL) << what;
                ExpectOldOrNew(dir, what);
                last = dir;
            }
        }
        // Killed before the first step the old files are all there is; killed after the last
        // the new ones are whole on the disk.
        EXPECT_TRUE(sawOld[0] && sawOld[1] && sawNew[0]);

        // After the last kill the game starts, continues or begins the slot, and saves.
        TracedRun again = RunInterfered(last, Sim(), kResave, {});
        EXPECT_EQ(again.status, 0) << again.err;
        SlotFiles now = ReadSlot(last);
        EXPECT_TRUE(now.file[0] && now.file[0]->size() == 63);
        EXPECT_TRUE(now.file[1] && now.file[1]->size() == 5);
    }
}

TEST_F(SaveCrashTest, AFailingCallAtAnyPointLeavesOldOrNew) {
    constexpr int kErrors[] = {ENOSPC, EIO, EDQUOT};
    for (const Story& story : kStories) {
        SCOPED_TRACE(story.name);
        Prepare(story);
        if (HasFatalFailure()) return;
        for (int k = 0; k < saveCalls; ++k) {
            fs::path dir = Copy();
            SaveInterference how;
            how.failFrom = k;
            how.failErrno = kErrors[k % 3];
            TracedRun run = RunInterfered(dir, Sim(), script, how);
            std::string what = Describe(k) + " failing";
            EXPECT_EQ(run.status, 0) << what << "\n" << run.err;
            ExpectOldOrNew(dir, what);
        }
        // Every call failing from the first on: nothing changes.
        fs::path dir = Copy();
        SaveInterference all;
        all.failFrom = 0;
        all.failCount = -1;
        TracedRun run = RunInterfered(dir, Sim(), script, all);
        EXPECT_EQ(run.status, 0) << run.err;
        SlotFiles now = ReadSlot(dir);
        EXPECT_EQ(now.file[0], old.file[0]);
        EXPECT_EQ(now.file[1], old.file[1]);
    }
}

TEST_F(SaveCrashTest, AFullDiskLeavesOldOrNewAndTheGameRunsOn) {
    // The disk fills up after this many bytes of a file: none, part of the game file, the
    // summary but not the game file.
    constexpr rlim_t kLimits[] = {0, 1, 40, 62};
    for (const Story& story : kStories) {
        SCOPED_TRACE(story.name);
        Prepare(story);
        if (HasFatalFailure()) return;
        for (rlim_t limit : kLimits) {
            fs::path dir = Copy();
            SaveInterference how;
            how.trace = false;
            how.fileSizeLimit = limit;
            TracedRun run = RunInterfered(dir, Sim(), script, how);
            std::string what = "files limited to " + std::to_string(limit) + " bytes";
            EXPECT_EQ(run.status, 0) << what << "\n" << run.err;
            ExpectOldOrNew(dir, what);
            EXPECT_EQ(ReadSlot(dir).file[0], old.file[0]) << what << ": the game file cannot fit";
        }
    }
}

TEST_F(SaveCrashTest, AReadOnlyFolderLeavesTheSaveAsItWas) {
    for (const Story& story : kStories) {
        SCOPED_TRACE(story.name);
        Prepare(story);
        if (HasFatalFailure()) return;
        fs::path dir = Copy();
        fs::permissions(dir / "savedata", fs::perms::owner_read | fs::perms::owner_exec |
                                              fs::perms::group_read | fs::perms::group_exec |
                                              fs::perms::others_read | fs::perms::others_exec);
        for (const char* f : kSlotFiles)
            if (fs::exists(dir / f)) fs::permissions(dir / f, fs::perms(0444));
        SaveInterference how;
        how.trace = false;
        how.dropFileOverride = true;
        TracedRun run = RunInterfered(dir, Sim(), script, how);
        EXPECT_EQ(run.status, 0) << run.err;
        SlotFiles now = ReadSlot(dir);
        EXPECT_EQ(now.file[0], old.file[0]);
        EXPECT_EQ(now.file[1], old.file[1]);
        fs::permissions(dir / "savedata", fs::perms::owner_all, fs::perm_options::add);

        // Writable again: the same save goes through.
        for (const char* f : kSlotFiles)
            if (fs::exists(dir / f)) fs::permissions(dir / f, fs::perms(0644));
        run = RunInterfered(dir, Sim(), script, {});
        EXPECT_EQ(run.status, 0) << run.err;
        now = ReadSlot(dir);
        EXPECT_EQ(now.file[0], fresh.file[0]);
        EXPECT_EQ(now.file[1], fresh.file[1]);
    }
}

}  // namespace
