// A save interrupted at any step of any file leaves every listed player loadable, and none
// of them older than the last save that completed.
#include <gtest/gtest.h>

#include "profile/profile_manager.h"
#include "profile_test_util.h"

namespace ks {
namespace {

TEST(CrashSafety, AnInterruptedSaveNeverLosesACompletedOne) {
    test::SaveFolder folder;
    test::LogCapture log;
    int generation = 1;
    {
        ProfileManager m(folder.storage);
        m.Awake();
        m.Start("Anna");
        m.AddNewProfile("Ben");
        m.AddNewProfile("Cleo");
        for (auto& p : m.profiles) p->cash = generation;
        ASSERT_TRUE(m.Save());
    }
    int lastCompleted = generation;
    size_t lastCompletedPlayers = 3;
    int crashes = 0;

    for (int round = 0; round < 4; ++round) {
        for (int crashAt = 0;; ++crashAt) {
            ++generation;
            ProfileManager m(folder.storage);
            m.Awake();
            m.Start("Player");
            // Some rounds also add a player, so the list itself changes in the save.
            if (round % 2 == 1) m.AddNewProfile("New" + std::to_string(generation));
            for (auto& p : m.profiles) p->cash = generation;
            int steps = 0;
            bool crashed = false;
            folder.storage.SetFaultHook([&](Storage::WriteStep, const std::string&) {
                if (crashed || steps++ == crashAt) crashed = true;
                return !crashed;
            });
            const bool completed = m.Save();
            folder.storage.SetFaultHook(nullptr);
            EXPECT_EQ(completed, !crashed);
            if (completed) {
                // Every step of this save ran: the next round starts from it.
                lastCompleted = generation;
                lastCompletedPlayers = m.profiles.size();
                break;
            }
            ++crashes;

            // The next run reads what the crash left.
            log.lines.clear();
            ProfileManager after(folder.storage);
            after.Awake();
            after.Start("Player");
            SCOPED_TRACE("round " + std::to_string(round) + ", crash at step " +
                         std::to_string(crashAt));
            EXPECT_EQ(log.Count("profiles:"), 0) << ::testing::PrintToString(log.lines);
            EXPECT_GE(after.profiles.size(), lastCompletedPlayers);
            for (auto& p : after.profiles)
                EXPECT_TRUE(p->cash >= lastCompleted && p->cash <= generation)
                    << p->profileName.value_or("") << " has generation " << p->cash
                    << ", the last completed save was " << lastCompleted;
        }
    }
    EXPECT_GT(crashes, 50);
}

}  // namespace
}  // namespace ks
