/*
 * Decodes a packaged record into a plain level array, flipping each y to count from the bottom and
 * numbering collector's levels by position.
 */
#include "profile/map_data_loader.h"

#include <string>

#include "engine/log.h"
#include "engine/resources.h"
#include "map/records/map_levels_data_container.h"
#include "serial/record_codec.h"

namespace ks {

std::vector<MapLevelData> MapDataLoader::Load(const Resources& resources, std::string_view name,
                                              bool isCollectors) {
    std::vector<MapLevelData> out;
    const auto bytes = resources.ReadBytes(name);
    MapLevelsDataContainer container;
    std::string error;
    if (!bytes) {
        Log("map data: " + std::string(name) + " is missing");
        return out;
    }
    if (!serial::Decode(*bytes, container, &error)) {
        Log("map data: " + std::string(name) + " is unreadable: " + error);
        return out;
    }
    out.reserve(container.levels.size());
    for (size_t i = 0; i < container.levels.size(); ++i) {
        // An empty slot becomes a default level instead of being dropped, so the levels after it
        // keep their index.
        MapLevelData d = container.levels[i] ? *container.levels[i] : MapLevelData{};
        // A y of 300 becomes 1080 - 300 = 780.
        d.y = kMapHeight - d.y;
        // Index 0 becomes level 201.
        if (isCollectors) d.levelId = static_cast<int>(i) + kFirstCollectorsLevel;
        out.push_back(d);
    }
    return out;
}

}  // namespace ks
