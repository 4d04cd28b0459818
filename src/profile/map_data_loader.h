#pragma once
// Reads a campaign's packaged map level data into the array the global object keeps.
#include <string_view>
#include <vector>

#include "map/records/map_level_data.h"

namespace ks {

class Resources;

struct MapDataLoader {
    // The map is 1080 units high; the data counts y downwards from its top.
    static constexpr int kMapHeight = 1080;
    static constexpr int kFirstCollectorsLevel = 201;

    // A missing or unreadable record gives an empty array, with one log line: the map then
    // shows no markers and every level reads as holding no emeralds.
    static std::vector<MapLevelData> Load(const Resources& resources, std::string_view name,
                                          bool isCollectors);
};

}  // namespace ks
