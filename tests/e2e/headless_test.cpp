/*
 * Starts the built game as a child process without a window and judges it from outside, by its
 * exit status, its combined output and the screenshot it leaves. One test lets a run end by itself
 * at a frame limit; the other goes through a table of command lines, expecting status 0 where help
 * or version text is asked for and 2 for a mistake.
 */
#include <gtest/gtest.h>

#include "run_game.h"

namespace ks::e2e {
namespace {

const std::string kGame = KS_GAME_BINARY;

TEST(Headless, RunsAFixedNumberOfFramesAndQuitsCleanly) {
    const auto dir = TempFolder("frames");
    const auto shot = dir / "title.png";
    RunResult r = RunGame({kGame, "--headless", "--frames", "150", "--data-dir",
                           (dir / "data").string(), "--screenshot", shot.string(), "--seed", "7"},
                          {}, 60);
    ASSERT_EQ(r.status, 0) << r.output;
    const ImageStats st = ReadPng(shot);
    EXPECT_EQ(st.width, 1920);
    EXPECT_EQ(st.height, 1080);
    EXPECT_GT(st.distinctColours, 50) << "the title screen is drawn, not a blank frame";
    std::filesystem::remove_all(dir);
}

TEST(Headless, CommandLineMistakesAreReported) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* expect;
    };
    const Case cases[] = {
        {{"--help"}, 0, "--data-dir"},
        {{"--version"}, 0, "Keepstone"},
        {{"--frames"}, 2, "--frames needs a value"},
        {{"--frames", "ten"}, 2, "positive number"},
        {{"--seed", "-1"}, 2, "whole number"},
        {{"--bogus"}, 2, "unknown option"},
        {{"--help"}, 0, "--save-every"},
        {{"--save-every", "0"}, 2, "positive number of frames"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv{kGame};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        RunResult r = RunGame(argv, {}, 20);
        EXPECT_EQ(r.status, c.status) << c.args[0] << "\n" << r.output;
        // RunGame joins standard output and standard error, so the text is found whichever of the
        // two it was printed on.
        EXPECT_NE(r.output.find(c.expect), std::string::npos) << c.args[0] << "\n" << r.output;
    }
}

}  // namespace
}  // namespace ks::e2e
