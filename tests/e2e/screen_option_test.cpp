// --screen NAME: the program starts on a named screen of the current player, headless here.
#include <gtest/gtest.h>

#include "run_game.h"

namespace ks::e2e {
namespace {

// Each case runs the game with the shared options followed by its own. The three runs use one data
// folder, so a later run finds whatever an earlier one saved there, while each writes its own
// picture.
TEST(HeadlessScreenOption, StartsOnTheMapsAndALevel) {
    const auto dir = TempFolder("screen-option");
    struct Case {
        std::vector<std::string> args;
        const char* shot;
    };
    const Case cases[] = {{{"--screen", "MapScreen"}, "map.png"},
                          {{"--screen", "CEMap", "--collectors-edition"}, "cemap.png"},
                          {{"--screen", "MainGame", "--level", "7"}, "level7.png"}};
    for (const Case& c : cases) {
        std::vector<std::string> argv = {KS_GAME_BINARY, "--headless",
                                         "--frames",     "150",
                                         "--data-dir",   (dir / "data").string(),
                                         "--screenshot", (dir / c.shot).string()};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        RunResult r = RunGame(argv, {}, 60);
        ASSERT_EQ(r.status, 0) << c.shot << "\n" << r.output;
        const ImageStats st = ReadPng(dir / c.shot);
        EXPECT_EQ(st.width, 1920) << c.shot;
        EXPECT_GT(st.distinctColours, 50) << c.shot << ": a blank picture";
    }
    std::filesystem::remove_all(dir);
}

// Each command line must end with status 2: an unknown screen name, level 250, and --bot together
// with --screen. The limit of five frames keeps a run short if the options are accepted after all.
TEST(HeadlessScreenOption, RefusesWhatItCannotStart) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--screen", "Nowhere"},
          std::vector<std::string>{"--screen", "MainGame", "--level", "250"},
          std::vector<std::string>{"--bot", "--screen", "MapScreen"}}) {
        std::vector<std::string> argv = {KS_GAME_BINARY, "--headless", "--frames", "5"};
        argv.insert(argv.end(), args.begin(), args.end());
        // args[1] labels a failure: Nowhere or MainGame, and for the --bot case the word --screen.
        EXPECT_EQ(RunGame(argv, {}, 30).status, 2) << args[1];
    }
}

}  // namespace
}  // namespace ks::e2e
