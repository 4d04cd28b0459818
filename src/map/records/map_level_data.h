#pragma once
// Where one level's marker stands on its campaign map, and how many emeralds it hides.
namespace ks {

struct MapLevelData {
    int x = 0;
    int y = 0;  // stored counted downwards from the map's top; turned on loading
    int levelId = 0;
    int emeralds = 0;  // 0 to 5
};

}  // namespace ks
