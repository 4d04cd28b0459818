// The real program stopped with SIGTERM while the map is open: it quits through the normal
// path, and the profile it leaves says the player was on the map, so the game resumes there.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "campaign_run.h"
#include "engine/storage.h"
#include "engine_test_util.h"
#include "profile/profile_manager.h"
#include "profile/records/profile.h"
#include "profile/title/title_pop_ups.h"
#include "profile/title/title_screen.h"
#include "serial/record_codec.h"
#include "texts/starting_language_selector.h"
#include "ui/button.h"

namespace ks {
namespace {

using test::CampaignRun;

// Both passes share one data folder and their order matters: the first leaves a standard campaign
// on the map, and the second checks that playing the collector's campaign did not overwrite it.
TEST(MapResume, SigtermOnTheMapSavesThePlayerOnTheMapAndTheGameContinuesThere) {
    test::TempDir data;
    for (const char* screen : {"MapScreen", "CEMap"}) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Sends the child's output and errors to nowhere, so they do not mix with the test's
            // own report.
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            execl(KS_GAME_BINARY, KS_GAME_BINARY, "--headless", "--collectors-edition", "--screen",
                  screen, "--data-dir", data.path.c_str(), static_cast<char*>(nullptr));
            // Reached only if execl fails. It leaves without running the exit handlers copied from
            // the test process, and the parent then sees status 127 instead of 0.
            _exit(127);
        }
        // Time for the program to start and open the map; the signal has to find it running there.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        ASSERT_EQ(kill(pid, SIGTERM), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // False if the signal itself ended the process, which is what happens when SIGTERM is not
        // handled.
        ASSERT_TRUE(WIFEXITED(status)) << screen << ": it did not quit by itself";
        EXPECT_EQ(WEXITSTATUS(status), 0) << screen;

        Storage storage(data.path);
        const auto bytes = storage.Read(ProfileManager::ProfileFile(1));
        ASSERT_TRUE(bytes) << screen;
        Profile p;
        ASSERT_TRUE(serial::Decode(*bytes, p)) << screen;
        // Done after the first pass only, while the folder holds nothing but the standard
        // campaign.
        if (std::string(screen) == "MapScreen") {
            // The next start: the title's Play offers to continue, and Continue opens the map.
            CampaignRun next(false, 1920, 1080, nullptr, [&](test::SaveFolder& f) {
                // Copies the files the real program left into the new run's own folder; one that
                // does not exist is passed over.
                for (const char* file : {"/currprofile.txt", "/profile1.dat"})
                    if (auto b = storage.Read(file)) f.storage.Write(file, *b);
            });
            TitleScreenManager::Register();
            next.Open("TitleScreen");
            // The chooser may not exist at all, but if it does, it must not be up over the title.
            if (StartingLanguageSelector* chooser = StartingLanguageSelector::instance) {
                EXPECT_FALSE(chooser->isShown());
            }
            ASSERT_NE(TitleScreenManager::instance, nullptr);
            next.Click(TitleScreenManager::instance->buttonPlay->node());
            next.Frames(70);
            ContinuePopUp* cont = ContinuePopUp::instance;
            ASSERT_TRUE(cont && cont->isWorking());
            next.Click(*cont->node().Child("continue"));
            next.Frames(130);
            EXPECT_EQ(next.screen(), "MapScreen");
            EXPECT_EQ(next.profile().currStandardLevel, 1);
        }
        if (std::string(screen) == "MapScreen") {
            EXPECT_EQ(p.flowType, ProfileFlow::STANDARD);
            EXPECT_EQ(p.currStandardScreen, ProfileScreen::MAP_SCREEN);
            EXPECT_EQ(p.currStandardLevel, 1);
            EXPECT_TRUE(p.isStandardMapFirstScrollShowed);
        } else {
            EXPECT_EQ(p.flowType, ProfileFlow::COLLECTORS);
            EXPECT_EQ(p.currCollectorsScreen, ProfileScreen::MAP_SCREEN);
            EXPECT_EQ(p.currCollectorsLevel, 201);
            // Each campaign keeps its own screen, so this value has to survive the second
            // program's load and save.
            EXPECT_EQ(p.currStandardScreen, ProfileScreen::MAP_SCREEN) << "kept from the first run";
        }
    }
}

}  // namespace
}  // namespace ks
