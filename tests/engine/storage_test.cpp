#include "engine/storage.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(s.PathOf("/a.dat"), dir.path / "a.dat");
    EXPECT_FALSE(std::filesystem::exists(dir.path / "a.dat.tmp"));
}

TEST(Storage, AWriteStoppedAtAnyStepLeavesTheOldFileWhole) {
    for (Step failAt : {Step::OPEN_TEMP, Step::WRITE_DATA, Step::FLUSH, Step::RENAME}) {
        test::TempDir dir;
        Storage s(dir.path);
        ASSERT_TRUE(s.WriteText("/profile1.dat", "old progress"));
        s.SetFaultHook([&](Step step, const std::string&) { return step != failAt; });
        EXPECT_FALSE(s.WriteText("/profile1.dat", "new progress that never lands"));
        EXPECT_EQ(*s.ReadText("/profile1.dat"), "old progress") << static_cast<int>(failAt);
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
    EXPECT_EQ(s.KeepAside("/settings.dat").value_or(""), "/settings.dat.damaged-1");
    ASSERT_TRUE(s.WriteText("/settings.dat", "broken 2"));
    EXPECT_EQ(s.KeepAside("/settings.dat").value_or(""), "/settings.dat.damaged-2");
    EXPECT_FALSE(s.Exists("/settings.dat"));
    EXPECT_EQ(*s.ReadText("/settings.dat.damaged-1"), "broken 1");
    EXPECT_FALSE(s.KeepAside("/missing.dat"));
}

TEST(Resources, FindsByNameWithOrWithoutExtensionAndStaysInItsFolder) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path / "Levels");
    Storage w(dir.path);
    ASSERT_TRUE(w.WriteText("/Levels/Level-5.bytes", "five"));
    ASSERT_TRUE(w.WriteText("/Sounds.ogg", "ogg"));
    ASSERT_TRUE(w.WriteText("/../outside.bytes", "no"));
    Resources r(dir.path);
    EXPECT_EQ(r.ReadText("Levels/Level-5").value_or(""), "five");
    EXPECT_EQ(r.ReadText("/Levels/Level-5").value_or(""), "five");
    EXPECT_EQ(r.ReadText("Sounds.ogg").value_or(""), "ogg");
    EXPECT_FALSE(r.ReadText("Levels/Level-6"));
    EXPECT_FALSE(r.ReadText("../outside"));
    std::filesystem::remove(dir.path.parent_path() / "outside.bytes");
}

}  // namespace
}  // namespace ks
