#pragma once
// Turns a campaign's two map texts into its packaged map level data:
//   "MapLevels.txt"          line i: "<levelId>,<x>,<y>" (y counted down from the map's top)
//   "MapLevelsEmeralds.txt"  line i: the emerald count of the i-th level
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "map/records/map_levels_data_container.h"

namespace ks {

class MapLevelsConverter {
  public:
    int levels = 200;
    bool isCE = false;
    std::filesystem::path inputFolder;  // holds the two texts
    std::filesystem::path outputFile;   // "MapLevels.bytes" in the packaged-data folder
    bool quiet = false;                 // leaves out the per-level log lines

    // Builds the container from the two texts. Errors name the file and line.
    bool Build(std::string_view levelsText, std::string_view emeraldsText,
               MapLevelsDataContainer& out, std::string* error) const;
    // Reads the texts from `inputFolder` and writes `outputFile`.
    bool Run(std::string* error) const;
};

// How the game reads the packaged record: y turned to count up from the map's bottom
// (1080 - y), and the collector's levels renumbered 201, 202, ... in list order.
bool ReadMapLevels(const std::vector<std::uint8_t>& bytes, bool isCE,
                   std::vector<MapLevelData>& out, std::string* error);

inline constexpr int kMapHeight = 1080;

}  // namespace ks
