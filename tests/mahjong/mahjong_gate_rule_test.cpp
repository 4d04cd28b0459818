// The mahjong gates open along the standard campaign, one every twenty levels.
#include "profile/mahjong_gate_rule.h"

#include <gtest/gtest.h>

#include "profile/records/profile.h"

namespace ks {
namespace {

TEST(MahjongGateRule, EveryTwentiethStandardLevelOpensAGate) {
    const std::pair<int, int> cases[] = {{19, -1}, {20, 0},  {21, -1},  {40, 1},
                                         {100, 4}, {200, 9}, {220, -1}, {0, -1}};
    for (const auto& [level, gate] : cases) EXPECT_EQ(MahjongGateRule::GateOpenedBy(level), gate);
    for (int g = 0; g < MahjongGateRule::kGates; ++g)
        EXPECT_EQ(MahjongGateRule::GateOpenedBy(MahjongGateRule::OpeningLevel(g)), g);
}

TEST(MahjongGateRule, WonLevelsQueueTheirGatesOnce) {
    Profile p;
    p.PutWonLevelData(19, ProfileGameMode::NORMAL, ProfileFlow::STANDARD, 3, 0, 10, {});
    EXPECT_TRUE(MahjongGateRule::OpenWonGates(p).empty());
    p.PutWonLevelData(20, ProfileGameMode::NORMAL, ProfileFlow::STANDARD, 3, 0, 10, {});
    p.PutWonLevelData(60, ProfileGameMode::NORMAL, ProfileFlow::STANDARD, 1, 0, 10, {});
    // A collector's level of the same number opens nothing.
    p.PutWonLevelData(240, ProfileGameMode::NORMAL, ProfileFlow::COLLECTORS, 1, 0, 10, {});
    EXPECT_EQ(MahjongGateRule::OpenWonGates(p), (std::vector<int>{0, 2}));
    EXPECT_EQ(std::vector<int>(p.mahjongGatesAwaitingToUnlock.begin(),
                               p.mahjongGatesAwaitingToUnlock.end()),
              (std::vector<int>{0, 2}));
    EXPECT_TRUE(p.mahjongLevelsUnlocked[0]);
    EXPECT_TRUE(p.mahjongLevelsUnlocked[14]);
    EXPECT_FALSE(p.mahjongLevelsUnlocked[5]);
    // Announced or not, a gate is queued only once.
    p.RemUnlockedMahjong(0);
    EXPECT_TRUE(MahjongGateRule::OpenWonGates(p).empty());
    EXPECT_EQ(p.mahjongGatesAwaitingToUnlock.size(), 1u);
}

}  // namespace
}  // namespace ks
