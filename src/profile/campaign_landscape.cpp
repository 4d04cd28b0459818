/*
 * Turns a campaign's level positions into the data its map is drawn from: the road takes all
 * levels, while castles and gates pick theirs by index. The list must therefore be in level order,
 * and a short one just yields fewer landmarks.
 */
#include "profile/campaign_landscape.h"

#include <algorithm>

#include "profile/mahjong_gate_rule.h"

namespace ks {

art::MapLandscape CampaignLandscape::Of(const std::vector<MapLevelData>& data, bool collectors) {
    art::MapLandscape land;
    land.collectors = collectors;
    land.seed = collectors ? 8u : 5u;
    double maxX = 1080;
    for (const MapLevelData& d : data) {
        land.road.push_back({static_cast<double>(d.x), static_cast<double>(d.y)});
        maxX = std::max(maxX, static_cast<double>(d.x));
    }
    // The width is at least 1380, even for an empty list.
    land.width = maxX + 300;
    const int first = collectors ? 6 : 1, last = collectors ? 8 : 5;
    for (int c = first; c <= last; ++c) {
        // With 40 levels to a castle, the first takes index 20 and the second index 60, in either
        // campaign.
        const size_t index =
            static_cast<size_t>((c - first) * kLevelsPerCastle + kLevelsPerCastle / 2);
        if (index >= data.size()) break;
        land.castles.push_back(
            {static_cast<double>(data[index].x), static_cast<double>(data[index].y)});
        land.castleNumbers.push_back(c);
    }
    // The standard campaign's mahjong gates stand by the levels that open them.
    if (!collectors)
        for (int g = 0; g < MahjongGateRule::kGates; ++g) {
            const size_t index = static_cast<size_t>(MahjongGateRule::OpeningLevel(g) - 1);
            if (index >= data.size()) break;
            land.gates.push_back(
                {static_cast<double>(data[index].x), static_cast<double>(data[index].y)});
        }
    return land;
}

}  // namespace ks
