#pragma once
// Where one level's marker stands on its campaign map, and how many emeralds it hides.
#include <string_view>
#include <tuple>

#include "serial/record_binding.h"

namespace ks {

struct MapLevelData {
    int x = 0;
    int y = 0;  // stored counted downwards from the map's top; turned on loading
    int levelId = 0;
    int emeralds = 0;  // 0 to 5
};

template <>
struct serial::RecordBinding<MapLevelData> {
    static constexpr std::string_view kClassName = "MapLevelData";
    static constexpr auto Fields() {
        using R = MapLevelData;
        return std::make_tuple(serial::Field("x", &R::x), serial::Field("y", &R::y),
                               serial::Field("levelId", &R::levelId),
                               serial::Field("emeralds", &R::emeralds));
    }
};

}  // namespace ks
