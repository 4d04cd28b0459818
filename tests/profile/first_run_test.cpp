// The real program, headless: a first run that quits leaves the three files, and the
// profile it wrote reads back with nrbf-dump with every field in its saved order.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine_test_util.h"

namespace ks {
namespace {

namespace fs = std::filesystem;

// Runs a command; returns its exit status and fills `out` with its standard output.
int RunCommand(const std::string& command, std::string& out) {
    out.clear();
    FILE* p = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    const int status = ::pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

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
    const fs::path data = dir.path / "data";
    std::string out;
    ASSERT_EQ(RunCommand(std::string(KS_GAME_BINARY) + " --headless --frames 180 --data-dir " +
                             Quote(data),
                         out),
              0);
    for (const char* f : {"profile1.dat", "currprofile.txt", "settings.dat"})
        EXPECT_TRUE(fs::is_regular_file(data / f)) << f;
    EXPECT_FALSE(fs::exists(data / "profile2.dat"));

    ASSERT_EQ(RunCommand(
                  std::string(KS_NRBF_DUMP) + " --as Profile " + Quote(data / "profile1.dat"), out),
              0)
        << out;
    const auto j = nlohmann::ordered_json::parse(out);
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "$class") keys.push_back(it.key());
    EXPECT_EQ(j.value("$class", ""), "Profile");
    EXPECT_EQ(keys, kProfileFields);
    EXPECT_EQ(j["profileName"], "Player") << "the first player is named after BaseName";
    EXPECT_EQ(j["currReverseSet"], 2);
    EXPECT_EQ(j["mahjongLevelsPlayed"].size(), 100u);
    EXPECT_TRUE(j["standardLevel"].is_null());

    ASSERT_EQ(
        RunCommand(std::string(KS_NRBF_DUMP) + " --as SettingsSave " + Quote(data / "settings.dat"),
                   out),
        0);
    const auto s = nlohmann::ordered_json::parse(out);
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
        list.assign(buf, std::fread(buf, 1, sizeof buf - 1, f));
        std::fclose(f);
    }
    EXPECT_EQ(list, "0\n1\n");
}

}  // namespace
}  // namespace ks
