// The real program, headless: a first run that quits leaves the three files, and the
// profile it wrote reads back with nrbf-dump with every field in its saved order.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/storage.h"
#include "engine_test_util.h"

namespace ks {
namespace {

namespace fs = std::filesystem;

// Runs a command; returns its exit status and fills `out` with its standard output (and
// its standard error, when asked).
int RunCommand(const std::string& command, std::string& out, bool withErrors = false) {
    // Callers use one string for several commands, so the output of the previous one must not
    // remain in front of the new.
    out.clear();
    // The redirection is added to the end of the text, so in a compound shell command it covers
    // just the last part. A loop has to redirect the output of its own programs.
    FILE* p = ::popen((command + (withErrors ? " 2>&1" : " 2>/dev/null")).c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    // Waits for the command to end, and only then is there a status to look at.
    const int status = ::pclose(p);
    // An end without a normal exit gives -1, the same as a failed start, so neither can be taken
    // for the 0 or 4 that the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The quotes keep the shell from splitting a path at its spaces or expanding characters such as a
// dollar sign.
std::string Quote(const fs::path& p) {
    return "'" + p.string() + "'";
}

// The saved fields of a profile, in their order in the file.
const std::vector<std::string> kProfileFields = {"profileName",
                                                 "currCardSet",
                                                 "currReverseSet",
                                                 "currTitleCastleId",
                                                 "currStandardScreen",
                                                 "currCollectorsScreen",
                                                 "collectedEmeralds",
                                                 "collectedCoins",
                                                 "usedEmeralds",
                                                 "standardFlowLevels",
                                                 "collectorsFlowLevels",
                                                 "standardCastles",
                                                 "collectorsCastles",
                                                 "powerUps",
                                                 "awards",
                                                 "awaitingAwards",
                                                 "tipsShowed",
                                                 "lastStandardLevel",
                                                 "lastCollectorsLevel",
                                                 "unlockedBonusSolitaires",
                                                 "bonusSolitairesAwaitingToUnlock",
                                                 "currBonusSolitaireLogic",
                                                 "bonusSolitaireOut",
                                                 "currMahjongLevel",
                                                 "mahjongOut",
                                                 "unlockedMahjongGates",
                                                 "mahjongGatesAwaitingToUnlock",
                                                 "mahjongLevelsPlayed",
                                                 "mahjongLevelsUnlocked",
                                                 "flowType",
                                                 "gameMode",
                                                 "wildCards",
                                                 "currStandardLevel",
                                                 "currCollectorsLevel",
                                                 "currStandardCastle",
                                                 "currCollectorsCastle",
                                                 "cash",
                                                 "levelsSinceWildCard",
                                                 "levelsSinceJoker",
                                                 "cashAccumulated",
                                                 "queensPlayed",
                                                 "kingsPlayed",
                                                 "sealsPlayed",
                                                 "chainsPlayed",
                                                 "ribbonsPlayed",
                                                 "bonusGamesWon",
                                                 "combosOf6Made",
                                                 "maxComboMade",
                                                 "timePlayedSec",
                                                 "timePlayedMin",
                                                 "stars",
                                                 "levelsWith3Stars",
                                                 "icePlayed",
                                                 "standardLevel",
                                                 "collectorsLevel",
                                                 "nextStandardLevelToGo",
                                                 "nextCollectorsLevelToGo",
                                                 "isEndingSceneStandardAvailable",
                                                 "isEndingSceneCollectorsAvailable",
                                                 "isStandardMapFirstScrollShowed",
                                                 "isCollectorsMapFirstScrollShowed",
                                                 "isEndingSceneStandardShowed",
                                                 "isEndingSceneCollectorsShowed",
                                                 "isShopVisited",
                                                 "isShopTutorialShowed",
                                                 "isShopTwistShowed",
                                                 "isFirstTimeOnMainGame",
                                                 "isLevelReplayed",
                                                 "isNotAllCastlePopUpToBeShowedSE",
                                                 "isNotAllCastlePopUpToBeShowedCE"};

TEST(FirstRun, QuittingWritesTheFilesAndTheProfileDecodesFieldByField) {
    test::TempDir dir;
    // The test does not create this folder, so the first run has to do it before it can save
    // there.
    const fs::path data = dir.path / "data";
    std::string out;
    ASSERT_EQ(RunCommand(std::string(KS_GAME_BINARY) + " --headless --frames 180 --data-dir " +
                             Quote(data),
                         out),
              0);
    for (const char* f : {"profile1.dat", "currprofile.txt", "settings.dat"})
        EXPECT_TRUE(fs::is_regular_file(data / f)) << f;
    // One player means one profile file, so a second one would show that the first run had made a
    // player too many.
    EXPECT_FALSE(fs::exists(data / "profile2.dat"));

    ASSERT_EQ(RunCommand(
                  std::string(KS_NRBF_DUMP) + " --as Profile " + Quote(data / "profile1.dat"), out),
              0)
        << out;
    // The ordered variant keeps the keys as they stand in the dump. Plain nlohmann::json sorts
    // them by name, and the comparison of the field order below would then mean nothing.
    const auto j = nlohmann::ordered_json::parse(out);
    // The class name is left out here because it is not one of the profile's fields; it gets a
    // check of its own.
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "$class") keys.push_back(it.key());
    EXPECT_EQ(j.value("$class", ""), "Profile");
    // Comparing the whole lists catches a missing, an additional and a misplaced field alike. A
    // new saved field therefore needs its entry in kProfileFields at the right place.
    EXPECT_EQ(keys, kProfileFields);
    EXPECT_EQ(j["profileName"], "Player") << "the first player is named after BaseName";
    EXPECT_EQ(j["currReverseSet"], 2);
    EXPECT_EQ(j["mahjongLevelsPlayed"].size(), 100u);
    // A field without a value is still written, as null, so it keeps its place among the keys
    // compared above.
    EXPECT_TRUE(j["standardLevel"].is_null());

    ASSERT_EQ(
        RunCommand(std::string(KS_NRBF_DUMP) + " --as SettingsSave " + Quote(data / "settings.dat"),
                   out),
        0);
    const auto s = nlohmann::ordered_json::parse(out);
    // One half has an exact binary form, so plain equality works here without a tolerance.
    EXPECT_EQ(s["musicVolume"], 0.5);
    EXPECT_EQ(s["isAutoPlay"], true);

    // A second run reads them back and keeps the same single player.
    ASSERT_EQ(
        RunCommand(
            std::string(KS_GAME_BINARY) + " --headless --frames 30 --data-dir " + Quote(data), out),
        0);
    std::string list;
    {
        std::FILE* f = std::fopen((data / "currprofile.txt").c_str(), "r");
        ASSERT_NE(f, nullptr);
        char buf[64] = {};
        // The count returned by fread sets the length of the string, so the comparison below
        // covers the line ends too, including the last one.
        list.assign(buf, std::fread(buf, 1, sizeof buf - 1, f));
        std::fclose(f);
    }
    EXPECT_EQ(list, "0\n1\n");
}

// Every file of a folder and its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    // Being keyed by file name, two snapshots compare equal whatever order the directory iterator
    // returns, and a file added, removed or changed makes them differ.
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) {
        std::ifstream in(e.path(), std::ios::binary);
        // A folder is entered under its name with a fixed mark and is not descended into, so
        // changes inside it do not show.
        out[e.path().filename().string()] =
            e.is_regular_file() ? std::string(std::istreambuf_iterator<char>(in), {}) : "<folder>";
    }
    return out;
}

std::string Game(const fs::path& data, int frames) {
    return std::string(KS_GAME_BINARY) + " --headless --frames " + std::to_string(frames) +
           " --data-dir " + Quote(data);
}

// A copy started on a folder that another copy holds says so and quits without writing.
TEST(DataFolder, ASecondCopySaysSoAndWritesNothing) {
    test::TempDir dir;
    const fs::path data = dir.path / "data";
    std::string out;
    // A normal run first fills the folder, so that the refused copies have real files they could
    // have changed.
    ASSERT_EQ(RunCommand(Game(data, 60), out), 0);
    // Taken before the lock, so the comparisons below also cover what taking and holding it might
    // leave in the folder.
    const auto before = Snapshot(data);
    // Must stay alive through the whole loop, as it stands in for the running copy that both modes
    // have to find.
    Storage holder(data);
    ASSERT_EQ(holder.LockFolder(), Storage::FolderLock::HELD);
    // Headless it says so in the log; in a window, in a pop-up of its own (until OK, or
    // here until the frames run out).
    for (const char* mode : {"--headless", "--windowed"}) {
        SCOPED_TRACE(mode);
        const std::string command =
            std::string(KS_GAME_BINARY) + " " + mode + " --frames 90 --data-dir " + Quote(data);
        // Status 4 is how the program reports a folder in use. Error output is captured as well,
        // so the message is found on whichever stream it is written.
        EXPECT_EQ(RunCommand(command, out, true), 4) << out;
        EXPECT_NE(out.find("Keepstone is already running with this data folder"), std::string::npos)
            << out;
        EXPECT_NE(out.find(data.string()), std::string::npos) << out;
        // Compared after each mode, so that a write is reported under the mode that made it.
        EXPECT_EQ(Snapshot(data), before);
    }
}

// Eight copies started together on one folder: one plays, the others step back, and no
// file is ever set aside as damaged. The races want many rounds, which the release build
// runs; the sanitizer build's copies are slow, so it runs a few.
TEST(DataFolder, EightCopiesStartedTogetherLoseNothing) {
    constexpr int kRounds = KS_SANITIZED ? 6 : 40;
    test::TempDir dir;
    const fs::path data = dir.path / "data";
    std::string out;
    // The folder is set up by one copy alone, so every round races over files that already exist.
    ASSERT_EQ(RunCommand(Game(data, 30), out), 0);
    int played = 0, refused = 0;
    for (int round = 0; round < kRounds; ++round) {
        std::string all;
        // Each copy runs in a background subshell that drops the game's output and prints one
        // status line. The final wait keeps the shell until all eight are done. The status checked
        // here is that of the shell; those of the copies are in the text.
        ASSERT_EQ(RunCommand("for i in 1 2 3 4 5 6 7 8; do (" + Game(data, 40) +
                                 " >/dev/null 2>&1; echo status $?) & done; wait",
                             all),
                  0);
        for (size_t at = all.find("status "); at != std::string::npos;
             at = all.find("status ", at + 1)) {
            // The word and its space take 7 characters, and atoi stops at the line end. With
            // "status 4" at offset 9, the number is read from offset 16.
            const int status = std::atoi(all.c_str() + at + 7);
            EXPECT_TRUE(status == 0 || status == 4) << all;
            played += status == 0 ? 1 : 0;
            refused += status == 4 ? 1 : 0;
        }
    }
    // A copy that left no status line would make the sum too small: 40 rounds must give 320 and 6
    // rounds 48.
    EXPECT_EQ(played + refused, 8 * kRounds);
    // A lower bound, since more than one copy may play in a round when an early one has quit
    // before a late one tries the folder.
    EXPECT_GE(played, kRounds);
    // Looks once after all the rounds, which is enough as long as a file set aside or a leftover
    // temporary file stays in the folder.
    for (const auto& [name, bytes] : Snapshot(data)) {
        EXPECT_EQ(name.find("damaged"), std::string::npos) << name;
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    }
    ASSERT_EQ(RunCommand(
                  std::string(KS_NRBF_DUMP) + " --as Profile " + Quote(data / "profile1.dat"), out),
              0);
    EXPECT_EQ(nlohmann::json::parse(out)["profileName"], "Player");
}

// A folder where one of the game's files should be never stops the game: it starts, plays
// and quits normally, and what it writes reads back.
TEST(DataFolder, AFolderInAFilesPlaceDoesNotStopTheGame) {
    for (const char* name : {"settings.dat", "profile1.dat", "currprofile.txt"}) {
        SCOPED_TRACE(name);
        // A new folder for each name, so the damage done for one file does not carry over to the
        // next and the number after "damaged" is 1 each time.
        test::TempDir dir;
        const fs::path data = dir.path / "data";
        std::string out;
        ASSERT_EQ(RunCommand(Game(data, 30), out), 0);
        fs::remove(data / name);
        // The inner folder makes the obstacle non-empty, so it cannot be removed like a file or an
        // empty folder.
        fs::create_directories(data / name / "inside");
        EXPECT_EQ(RunCommand(Game(data, 60), out, true), 0) << out;
        EXPECT_TRUE(fs::is_regular_file(data / name)) << "written again after the folder moved";
        // The obstacle is moved aside and kept: a folder at settings.dat ends up as
        // settings.dat.damaged-1, next to the new file.
        EXPECT_TRUE(fs::is_directory(data / (std::string(name) + ".damaged-1")));
        // One more run starts from the files just written, which shows that the game can go on
        // from them.
        EXPECT_EQ(RunCommand(Game(data, 30), out), 0);
    }
}

}  // namespace
}  // namespace ks
