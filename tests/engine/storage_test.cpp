/*
 * Runs Storage and Resources against real temporary folders on disk. A write goes to a temporary
 * file first and reaches its final name only by the rename at the end, so a write that stops early
 * leaves the old content in place. The tests stop writes through a fault hook, which is asked at
 * each step and refuses by returning false, and hear of failures through a failure hook. File
 * names begin with a slash but are taken relative to the storage's folder.
 */
#include "engine/storage.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>

#include "engine_test_util.h"

namespace ks {
namespace {

using Step = Storage::WriteStep;

TEST(Storage, WritesReadsAndReplaces) {
    test::TempDir dir;
    Storage s(dir.path);
    EXPECT_FALSE(s.Exists("/a.dat"));
    EXPECT_FALSE(s.Read("/a.dat"));
    ASSERT_TRUE(s.WriteText("/a.dat", "first"));
    EXPECT_EQ(*s.ReadText("/a.dat"), "first");
    ASSERT_TRUE(s.WriteText("/a.dat", "second, longer"));
    EXPECT_EQ(*s.ReadText("/a.dat"), "second, longer");
    // The leading slash must be dropped before joining: std::filesystem would take "/a.dat" as an
    // absolute path and throw the folder away.
    EXPECT_EQ(s.PathOf("/a.dat"), dir.path / "a.dat");
    EXPECT_FALSE(std::filesystem::exists(dir.path / "a.dat.tmp"));
}

TEST(Storage, AWriteStoppedAtAnyStepLeavesTheOldFileWhole) {
    for (Step failAt : {Step::OPEN_TEMP, Step::WRITE_DATA, Step::FLUSH, Step::RENAME}) {
        test::TempDir dir;
        Storage s(dir.path);
        ASSERT_TRUE(s.WriteText("/profile1.dat", "old progress"));
        // Returning true lets a step go ahead, so the write runs normally up to failAt and is cut
        // off there.
        s.SetFaultHook([&](Step step, const std::string&) { return step != failAt; });
        EXPECT_FALSE(s.WriteText("/profile1.dat", "new progress that never lands"));
        EXPECT_EQ(*s.ReadText("/profile1.dat"), "old progress") << static_cast<int>(failAt);
        // Clearing the hook lets later writes through on the same Storage, which shows that a
        // failed write leaves no bad state in the object.
        s.SetFaultHook(nullptr);
        // The next save after a crash works and replaces any half-written temporary file.
        ASSERT_TRUE(s.WriteText("/profile1.dat", "newer"));
        EXPECT_EQ(*s.ReadText("/profile1.dat"), "newer");
    }
}

TEST(Storage, KeepAsideFindsAFreeName) {
    test::TempDir dir;
    Storage s(dir.path);
    ASSERT_TRUE(s.WriteText("/settings.dat", "broken 1"));
    // The file is moved, not copied, and the new name is returned. The number goes up until a name
    // is free, so the second damaged file becomes damaged-2 and the first is not overwritten.
    EXPECT_EQ(s.KeepAside("/settings.dat").value_or(""), "/settings.dat.damaged-1");
    ASSERT_TRUE(s.WriteText("/settings.dat", "broken 2"));
    EXPECT_EQ(s.KeepAside("/settings.dat").value_or(""), "/settings.dat.damaged-2");
    EXPECT_FALSE(s.Exists("/settings.dat"));
    EXPECT_EQ(*s.ReadText("/settings.dat.damaged-1"), "broken 1");
    EXPECT_FALSE(s.KeepAside("/missing.dat"));
}

// Each process writes through a temporary file of its own name, so two copies of the game
// never write into one temporary file; whatever becomes of a write, no temporary file stays.
TEST(Storage, TheTemporaryFileIsThisProcessesOwnAndNeverStays) {
    test::TempDir dir;
    Storage s(dir.path);
    const std::string temp = "/profile1.dat.tmp-" + std::to_string(::getpid());
    bool seen = false;
    s.SetFaultHook([&](Step step, const std::string&) {
        // The hook is asked before the step is carried out, so at RENAME the temporary file is
        // written but still has its own name. This is the moment to look for it.
        if (step == Step::RENAME) seen = s.Exists(temp);
        return true;
    });
    ASSERT_TRUE(s.WriteText("/profile1.dat", "progress"));
    EXPECT_TRUE(seen);
    EXPECT_FALSE(s.Exists(temp));
    EXPECT_EQ(s.Files(), std::vector<std::string>{"/profile1.dat"});
}

// A write that fails tells why, removes its temporary file, and a later write tries again.
TEST(Storage, AFailedWriteSaysWhyAndLeavesNoTemporaryFile) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path& folder)> spoil;
        int error;
    };
    namespace fs = std::filesystem;
    // Each case spoils the folder in a way that makes the system itself refuse: a file cannot be
    // renamed over a folder (EISDIR), and nothing can be opened beneath a plain file (ENOTDIR).
    const Case cases[] = {
        {"a folder where the file should be",
         [](const fs::path& f) { fs::create_directories(f / "profile1.dat" / "x"); }, EISDIR},
        {"the data folder is a file",
         [](const fs::path& f) {
             // Whatever is at the path has to go first, or the stream could not create a plain
             // file under the folder's name.
             fs::remove_all(f);
             std::ofstream(f.string()) << "not a folder";
         },
         ENOTDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const fs::path folder = dir.path / "data";
        Storage s(folder);
        // Spoiled after the Storage is constructed, so the trouble is met by the write and not by
        // the setup.
        c.spoil(folder);
        std::vector<Storage::WriteFailure> failures;
        s.SetFailureHook([&](const Storage::WriteFailure& f) { failures.push_back(f); });
        EXPECT_FALSE(s.WriteText("/profile1.dat", "progress"));
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0].file, "/profile1.dat");
        EXPECT_EQ(failures[0].error, c.error) << std::strerror(failures[0].error);
        // The error code overload does not throw. In the second case the folder is a plain file,
        // so there is nothing to list and the loop is skipped.
        std::error_code ec;
        if (fs::is_directory(folder, ec)) {
            for (const auto& e : fs::directory_iterator(folder))
                EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
        }
    }
    // Stopped at every step, the temporary file goes too, and the failure is told.
    for (Step failAt : {Step::OPEN_TEMP, Step::WRITE_DATA, Step::FLUSH, Step::RENAME}) {
        test::TempDir dir;
        Storage s(dir.path);
        int told = 0;
        // One number checks two things: a report with error 0 adds 1, any other adds 100. A total
        // of 1 therefore means exactly one report, with no system error, because the hook stopped
        // the write and not the system.
        s.SetFailureHook([&](const Storage::WriteFailure& f) { told += f.error == 0 ? 1 : 100; });
        s.SetFaultHook([&](Step step, const std::string&) { return step != failAt; });
        EXPECT_FALSE(s.WriteText("/settings.dat", "x"));
        EXPECT_EQ(told, 1);
        EXPECT_TRUE(s.Files().empty()) << ::testing::PrintToString(s.Files());
        s.SetFaultHook(nullptr);
        EXPECT_TRUE(s.WriteText("/settings.dat", "x"));
    }
}

// No read throws: a folder, or anything else that is not a readable file, reads as nothing.
TEST(Storage, ReadingAFolderGivesNothing) {
    test::TempDir dir;
    Storage s(dir.path);
    std::filesystem::create_directories(dir.path / "settings.dat");
    // Exists is true only for a file, while isTaken is true for anything that has the name. A
    // folder in the way is thus taken but does not exist as a file.
    EXPECT_FALSE(s.Exists("/settings.dat"));
    EXPECT_TRUE(s.isTaken("/settings.dat"));
    EXPECT_FALSE(s.Read("/settings.dat"));
    EXPECT_FALSE(s.ReadText("/settings.dat"));
    EXPECT_FALSE(s.isTaken("/missing.dat"));
    // KeepAside moves a folder out of the way just like a file, which frees the name for a later
    // save.
    EXPECT_EQ(s.KeepAside("/settings.dat").value_or(""), "/settings.dat.damaged-1");
    EXPECT_FALSE(s.isTaken("/settings.dat"));
}

// One holder of the folder at a time; the lock goes with its holder.
TEST(Storage, TheFolderLockKeepsOutASecondHolder) {
    test::TempDir dir;
    {
        Storage first(dir.path);
        EXPECT_EQ(first.LockFolder(), Storage::FolderLock::HELD);
        Storage second(dir.path);
        EXPECT_EQ(second.LockFolder(), Storage::FolderLock::IN_USE);
        // Moving the storage (into the engine) keeps the lock.
        Storage moved(std::move(first));
        // The lock has passed from first to moved, so a third holder must still be refused; a
        // moved-from Storage may not release it.
        Storage third(dir.path);
        EXPECT_EQ(third.LockFolder(), Storage::FolderLock::IN_USE);
    }
    // The block has ended and its holders are destroyed, so the folder can be locked again.
    Storage later(dir.path);
    EXPECT_EQ(later.LockFolder(), Storage::FolderLock::HELD);
    test::TempDir other;
    std::ofstream((other.path / "file").string()) << "x";
    Storage onAFile(other.path / "file");
    // A path that is not a folder cannot be locked at all, which is told apart from a lock someone
    // else holds.
    EXPECT_EQ(onAFile.LockFolder(), Storage::FolderLock::UNAVAILABLE);
}

// Temporary files left by killed runs are cleared by the next holder of the folder; nothing
// else is touched.
TEST(Storage, StaleTemporaryFilesAreRemoved) {
    test::TempDir dir;
    Storage s(dir.path);
    for (const char* name : {"/profile1.dat.tmp-123", "/settings.dat.tmp", "/profile1.dat",
                             "/notes.tmp-x", "/profile2.dat.damaged-1"})
        ASSERT_TRUE(s.WriteText(name, "x"));
    // The two removed are profile1.dat.tmp-123 and settings.dat.tmp. The name notes.tmp-x stays
    // although it contains .tmp, and so does the damaged copy.
    EXPECT_EQ(s.RemoveStaleTemporaryFiles(), 2);
    // Compared in order, and the order differs from that of the writes: Files lists names sorted.
    EXPECT_EQ(s.Files(), (std::vector<std::string>{"/notes.tmp-x", "/profile1.dat",
                                                   "/profile2.dat.damaged-1"}));
}

TEST(Resources, FindsByNameWithOrWithoutExtensionAndStaysInItsFolder) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path / "Levels");
    Storage w(dir.path);
    ASSERT_TRUE(w.WriteText("/Levels/Level-5.bytes", "five"));
    ASSERT_TRUE(w.WriteText("/Sounds.ogg", "ogg"));
    // Puts a real file next to the resource folder. Without it the lookup of ../outside below
    // would fail merely because there is nothing to find.
    ASSERT_TRUE(w.WriteText("/../outside.bytes", "no"));
    Resources r(dir.path);
    // A name without extension finds the .bytes file, and a leading slash makes no difference;
    // Sounds.ogg is found by its full name.
    EXPECT_EQ(r.ReadText("Levels/Level-5").value_or(""), "five");
    EXPECT_EQ(r.ReadText("/Levels/Level-5").value_or(""), "five");
    EXPECT_EQ(r.ReadText("Sounds.ogg").value_or(""), "ogg");
    EXPECT_FALSE(r.ReadText("Levels/Level-6"));
    EXPECT_FALSE(r.ReadText("../outside"));
    // This file lies outside the test's own folder, so it is removed by hand.
    std::filesystem::remove(dir.path.parent_path() / "outside.bytes");
}

}  // namespace
}  // namespace ks
