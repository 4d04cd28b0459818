#pragma once
// What a campaign's map landscape is made from: the road through its levels' markers, a
// landmark beside the middle level of each castle's stretch, and the standard campaign's
// mahjong gates beside the levels that open them. The map screen draws it in
// tiles; the collector's wallpapers show a stretch of it.
#include <vector>

#include "art/map/map_art.h"
#include "map/records/map_level_data.h"

namespace ks {

struct CampaignLandscape {
    // Levels of the road from one castle's landmark to the next.
    static constexpr int kLevelsPerCastle = 40;

    static art::MapLandscape Of(const std::vector<MapLevelData>& data, bool collectors);
};

}  // namespace ks
