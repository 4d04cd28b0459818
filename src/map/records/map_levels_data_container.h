#pragma once
// The packaged map data of one campaign: one entry per level, in level order.
#include <memory>

#include "map/records/map_level_data.h"
#include "serial/record_binding.h"
#include "serial/sequence.h"

namespace ks {

struct MapLevelsDataContainer {
    serial::List<std::shared_ptr<MapLevelData>> levels;
};

template <>
struct serial::RecordBinding<MapLevelsDataContainer> {
    static constexpr std::string_view kClassName = "MapLevelsDataContainer";
    static constexpr auto Fields() {
        using R = MapLevelsDataContainer;
        return std::make_tuple(serial::Field("levels", &R::levels));
    }
};

}  // namespace ks
