/*
 * Links won standard levels to gates, by arithmetic for one level and by a sweep over a whole
 * profile.
 */
#include "profile/mahjong_gate_rule.h"

#include "profile/records/profile.h"

namespace ks {

int MahjongGateRule::GateOpenedBy(int standardLevel) {
    if (standardLevel <= 0 || standardLevel % kLevelsPerGate != 0) return -1;
    // Level 40 gives 40 / 20 - 1 = gate 1; level 220 gives 10, which is past the last gate.
    const int gate = standardLevel / kLevelsPerGate - 1;
    return gate < kGates ? gate : -1;
}

std::vector<int> MahjongGateRule::OpenWonGates(Profile& profile) {
    std::vector<int> added;
    for (int g = 0; g < kGates; ++g) {
        if (profile.isMahjongGateUnlocked(g)) continue;
        if (!profile.isLevelPlayed(ProfileFlow::STANDARD, OpeningLevel(g))) continue;
        profile.UnlockMahjong(g);
        added.push_back(g);
    }
    return added;
}

}  // namespace ks
