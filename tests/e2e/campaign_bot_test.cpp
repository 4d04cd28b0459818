// The campaign bot run as a player would start it: a new game on the title screen, the
// levels played one after another through the map and the summary, one JSON line each and
// a closing line for the run.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "run_game.h"

namespace ks::e2e {
namespace {

std::vector<nlohmann::json> JsonLines(const std::string& output) {
    std::vector<nlohmann::json> out;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] == '{')
            out.push_back(nlohmann::json::parse(line, nullptr, false));
    return out;
}

TEST(HeadlessCampaignBot, PlaysTheFirstLevelsThroughTheScreens) {
    const auto dir = TempFolder("campaign-bot");
    RunResult r =
        RunGame({KS_GAME_BINARY, "--headless", "--bot", "--campaign", "--mode", "1", "--seed", "4",
                 "--frames", "15000", "--data-dir", (dir / "data").string()},
                {}, 120);
    // Stopped by its frame limit before the ending: the run says so and fails.
    EXPECT_EQ(r.status, 3) << r.output;
    const auto lines = JsonLines(r.output);
    ASSERT_GE(lines.size(), 6u) << r.output;
    int stars = 0;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        const auto& j = lines[i];
        ASSERT_TRUE(j.is_object()) << r.output;
        for (const char* key :
             {"level", "mode", "seed", "stars", "cardsLeft", "cardsPlayed", "combos", "multiplier",
              "gold", "emeralds", "frames", "castleParts"})
            EXPECT_TRUE(j.contains(key)) << key << " in line " << i;
        EXPECT_EQ(j["level"], static_cast<int>(i) + 1) << "the levels in campaign order";
        EXPECT_EQ(j["mode"], 1);
        EXPECT_GE(j["stars"].get<int>(), 0);
        stars += j["stars"].get<int>();
    }
    const auto& end = lines.back();
    for (const char* key :
         {"campaign", "levelsWon", "stars", "gold", "emeralds", "castlesBuilt", "ending", "frames",
          "goldSpent", "powerUpsUsed", "wildCardsPlayed", "jokersPlayed", "itemsBought"})
        EXPECT_TRUE(end.contains(key)) << key << " in the closing line";
    // The first levels pay for the cheapest items of the map's shop.
    EXPECT_GT(end["goldSpent"].get<int>(), 0);
    EXPECT_FALSE(end["itemsBought"].empty());
    EXPECT_EQ(end["campaign"], "standard");
    EXPECT_EQ(end["levelsWon"], static_cast<int>(lines.size()) - 1);
    EXPECT_EQ(end["stars"], stars);
    EXPECT_EQ(end["ending"], false);
    EXPECT_EQ(end["frames"], 15000);
    EXPECT_GT(end["gold"].get<int>(), 0);
    std::filesystem::remove_all(dir);
}

TEST(HeadlessCampaignBot, RefusesAWindowAndAStartingLevel) {
    RunResult r = RunGame({KS_GAME_BINARY, "--campaign"}, {}, 30);
    EXPECT_EQ(r.status, 2) << r.output;
    r = RunGame({KS_GAME_BINARY, "--headless", "--campaign", "--level", "3"}, {}, 30);
    EXPECT_EQ(r.status, 2) << r.output;
}

}  // namespace
}  // namespace ks::e2e

namespace ks::e2e {
namespace {

// The whole standard campaign: about seven processor seconds in the release build; the
// sanitizer build plays the shorter stretch above instead.
TEST(HeadlessCampaignBot, ReachesTheStandardEndingWithEveryCastleBuilt) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the whole campaign is for the release build";
#endif
    const auto dir = TempFolder("campaign-bot-full");
    RunResult r = RunGame({KS_GAME_BINARY, "--headless", "--campaign", "--seed", "1", "--data-dir",
                           (dir / "data").string()},
                          {}, 300);
    ASSERT_EQ(r.status, 0) << r.output.substr(r.output.size() > 2000 ? r.output.size() - 2000 : 0);
    const auto lines = JsonLines(r.output);
    ASSERT_GE(lines.size(), 2u);
    const auto& end = lines.back();
    EXPECT_EQ(end["campaign"], "standard");
    EXPECT_EQ(end["ending"], true);
    EXPECT_EQ(end["castlesBuilt"], 5);
    EXPECT_FALSE(end.contains("error"));
    int parts = 0, last = 0;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        parts += lines[i]["castleParts"].get<int>();
        EXPECT_GT(lines[i]["level"].get<int>(), last) << "each level once, in order";
        last = lines[i]["level"].get<int>();
    }
    EXPECT_GT(parts, 50) << "the parts of five castles were bought along the way";
    // Gold went on the shop, and what it bought was used in the levels.
    EXPECT_GT(end["goldSpent"].get<int>(), 5000);
    EXPECT_GT(end["powerUpsUsed"].get<int>(), 0);
    EXPECT_GT(end["wildCardsPlayed"].get<int>() + end["jokersPlayed"].get<int>(), 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ks::e2e
