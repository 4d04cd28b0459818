#pragma once
// When the standard map's mahjong gates open: gate g (0 to 9, layouts 5g + 1 to 5g + 5) opens
// once standard level 20 x (g + 1) is won, so the ten gates open along the campaign at levels
// 20, 40, ..., 200. An opened gate waits in the profile to be announced on the map.
#include <vector>

namespace ks {

class Profile;

struct MahjongGateRule {
    static constexpr int kGates = 10;
    static constexpr int kLevelsPerGate = 20;

    static int OpeningLevel(int gate) { return kLevelsPerGate * (gate + 1); }
    // The gate a standard level opens, or -1.
    static int GateOpenedBy(int standardLevel);
    // Every gate whose level the profile has won and that is neither open nor waiting joins
    // the gates waiting to be announced (with its layouts unlocked). Returns the gates added,
    // in gate order. Run when the map opens and after a level is won.
    static std::vector<int> OpenWonGates(Profile& profile);
};

}  // namespace ks
