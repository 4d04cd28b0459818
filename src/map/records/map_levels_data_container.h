#pragma once
// The packaged map data of one campaign: one entry per level, in level order.
#include <memory>

#include "map/records/map_level_data.h"
#include "serial/sequence.h"

namespace ks {

struct MapLevelsDataContainer {
    serial::List<std::shared_ptr<MapLevelData>> levels;
};

}  // namespace ks
