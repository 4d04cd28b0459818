#pragma once
// The layer table of src/layers.txt and the include rules it sets, for the house tests.
#include <filesystem>
#include <string>
#include <vector>

namespace ks::house {

struct LayerLibrary {
    int level = 0;
    std::string name;
    bool backend = false;
    std::vector<std::string> folders;
};

struct LayerTable {
    std::vector<LayerLibrary> libraries;
    // The library a folder of src/ (relative, "maingame/records") belongs to, or null.
    const LayerLibrary* LibraryOf(const std::string& folder) const;
};

LayerTable ReadLayerTable(const std::filesystem::path& file, std::string& error);

// Every include in the tree under `src` that goes against the table, one line each:
// "file:line: includes x/y.h (library a, level n) from library b (level m)".
std::vector<std::string> IncludeViolations(const std::filesystem::path& src,
                                           const LayerTable& table);

}  // namespace ks::house
