#pragma once
// What the collector's screens share: entering the collector's campaign, and the finished
// castle behind them.
#include <string_view>

namespace ks {

class Node;
class Profile;

struct ExtrasCommon {
    static constexpr int kFirstCollectorsLevel = 201;
    // The collector's campaign becomes the player's, at level 201 (unlocked) when it has not
    // gone further yet.
    static void EnterCollectorsCampaign(Profile& p);
    // A castle with every part built behind a screen, darkened by `shade` (0 none, 1 black);
    // the painted valley stands in when the picture is missing.
    static void AddFinishedCastle(Node& root, int castleId, float shade);
};

}  // namespace ks
