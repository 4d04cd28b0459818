// The real program stopped with SIGTERM on the title screen: it quits through its normal
// path, the players are saved whole, and the next start continues where the game was.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "campaign_fixture.h"

namespace ks {
namespace {

TEST(Termination, SigtermOnTheTitleSavesAndTheGameContinuesOnItsScreen) {
    test::CampaignScreens s;
    Profile p = test::Named("Anna");
    p.StartNewGame();
    p.currStandardScreen = ProfileScreen::CASTLE_SCREEN;
    p.currTitleCastleId = 0;
    p.AddEmerald(101);
    s.WriteProfiles({p, test::Named("Ben")}, 0);

    const std::string data = s.saves.path.string();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        execl(KS_GAME_BINARY, KS_GAME_BINARY, "--headless", "--data-dir", data.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // Long enough for the title screen to be up and running.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    int status = 0;
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (i == 99) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            FAIL() << "the program did not stop on SIGTERM";
        }
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    const auto saved = s.Saved(1);
    ASSERT_TRUE(saved) << "the first player's file decodes";
    EXPECT_EQ(saved->profileName, "Anna");
    EXPECT_EQ(saved->currStandardScreen, ProfileScreen::CASTLE_SCREEN);
    EXPECT_EQ(saved->CountEmeralds(), 2);
    EXPECT_GT(saved->timePlayedSec + saved->timePlayedMin, 0.f) << "written on the way out";
    ASSERT_TRUE(s.Saved(2));
    EXPECT_EQ(s.Saved(2)->profileName, "Ben");

    // The next start: Play continues on the castle screen.
    s.Run();
    s.ClickPath("Canvas/Play");
    s.Frames(70);
    s.ClickPath("Canvas/ContinuePopUp/continue");
    s.UntilScene("CastleScreen");
    EXPECT_EQ(s.SceneName(), "CastleScreen");
}

}  // namespace
}  // namespace ks
