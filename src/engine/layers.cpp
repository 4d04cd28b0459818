/*
 * Keeps the layer names in one list for the whole process, where a name's position is its index.
 */
#include "engine/layers.h"

#include <algorithm>

namespace ks {

namespace {
// A static inside a function is built on first use, so the list is ready even for other static
// initialisers.
std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{"Default"};
    return layers;
}
}  // namespace

void SetDrawLayers(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    Layers() = std::move(names);
}

const std::vector<std::string>& DrawLayers() {
    return Layers();
}

int LayerIndex(std::string_view name) {
    const auto& layers = Layers();
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == name) return static_cast<int>(i);
    // SetDrawLayers keeps "Default" in the list, so this recursion goes one level deep at most.
    if (name != "Default") return LayerIndex("Default");
    return 0;
}

}  // namespace ks
