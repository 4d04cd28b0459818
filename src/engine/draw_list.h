#pragma once
// One frame's drawing, flattened and sorted: layer first, then depth far to near, then the
// order of the scene tree. Backends paint it; the engine compares its hash with the last
// frame's to skip redrawing a still screen.
#include <cstdint>
#include <vector>

#include "engine/components.h"
#include "engine/math.h"

namespace ks {

class Node;

struct DrawItem {
    enum class Kind { SPRITE, TEXT } kind = Kind::SPRITE;
    // Maps the item's box to world space. For a sprite the box spans
    // [-pivot * size, (1 - pivot) * size] in node space; this is the node's world matrix.
    Affine2 world;
    int layer = 0;
    float depth = 0;
    uint32_t order = 0;
    const Sprite* sprite = nullptr;
    const Text* text = nullptr;
};

struct DrawList {
    std::vector<DrawItem> items;
    void Clear() { items.clear(); }
    uint64_t Hash() const;
};

// Adds every visible sprite and text of the active nodes under root (root included).
void CollectDrawItems(const Node& root, DrawList& list, uint32_t& order);
void SortDrawList(DrawList& list);

}  // namespace ks
