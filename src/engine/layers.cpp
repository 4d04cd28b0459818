#include "engine/layers.h"

namespace ks {

int LayerIndex(std::string_view name) {
    for (int i = 0; i < kLayerCount; ++i)
        if (kLayers[i] == name) return i;
    return LayerIndex("Default");
}

}  // namespace ks
