/*
 * Turns a node tree into a flat list of sprites and texts in painting order, and hashes that list
 * so the engine can tell whether the picture changed. CollectDrawItems appends, so several roots
 * can share one list as long as they share the running `order` too; sorting follows, and the hash
 * is taken last because it depends on the items' sequence. Items point at the nodes' own sprites
 * and texts, so the list is usable only while those nodes live.
 */
#include "engine/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/node.h"

namespace ks {

namespace {

struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    // Hashes the raw bytes of the value, so it suits plain types without padding; a string has to
    // go through Bytes with its characters.
    template <class T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
};

// Walks depth first, parent before children. Depths add up: a child with z -0.5 under a parent at
// depth 2 lands at 1.5, nearer, and is painted over it. A negative own layer inherits the
// parent's. An inactive node drops its whole subtree, while a hidden sprite leaves the children
// in.
void Collect(const Node& node, const Affine2& parentWorld, float parentDepth, int parentLayer,
             DrawList& list, uint32_t& order) {
    if (!node.isActiveSelf()) return;
    const Affine2 world = parentWorld * node.transform.LocalMatrix();
    const float depth = parentDepth + node.transform.localPosition.z;
    const int layer = node.ownLayer() >= 0 ? node.ownLayer() : parentLayer;
    if (const Sprite* s = node.sprite(); s && s->visible && s->alpha > 0.001f) {
        list.items.push_back({DrawItem::Kind::SPRITE, world, layer, depth, order++, s, nullptr});
    }
    // Comes after the sprite so that a node's text, equal in layer and depth, gets the higher
    // order and is painted on top of it.
    if (const Text* t = node.text(); t && t->visible && t->alpha > 0.001f && !t->text.empty()) {
        list.items.push_back({DrawItem::Kind::TEXT, world, layer, depth, order++, nullptr, t});
    }
    for (const auto& c : node.children()) Collect(*c, world, depth, layer, list, order);
}

}  // namespace

void CollectDrawItems(const Node& root, DrawList& list, uint32_t& order) {
    const Node* p = root.parent();
    const Affine2 base = p ? p->WorldMatrix() : Affine2{};
    const float depth = p ? p->WorldDepth() : 0.f;
    Collect(root, base, depth, p ? p->layerIndex() : root.layerIndex(), list, order);
}

void SortDrawList(DrawList& list) {
    // The collection order breaks every tie, so the order is total and a sort in place gives
    // what a stable sort would, without the buffer a stable sort takes every frame. A depth
    // that is not a number sorts as the farthest, so the order stays total.
    auto depth = [](float d) { return std::isnan(d) ? std::numeric_limits<float>::infinity() : d; };
    std::sort(list.items.begin(), list.items.end(), [&](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        const float da = depth(a.depth), db = depth(b.depth);
        if (da != db) return da > db;  // far first
        return a.order < b.order;
    });
}

// Layer, depth and order are left out because the sequence of items already carries their effect:
// a depth change that swaps nothing leaves the picture, and the hash, the same.
uint64_t DrawList::Hash() const {
    Hasher h;
    h.Value(items.size());
    for (const DrawItem& it : items) {
        h.Value(it.kind);
        h.Value(it.world);
        if (it.sprite) {
            const Sprite& s = *it.sprite;
            const uint64_t id = s.image ? s.image->id() : 0;
            h.Value(id);
            h.Value(s.size);
            h.Value(s.pivot);
            h.Value(s.color);
            h.Value(s.alpha);
            h.Value(s.flipX);
            h.Value(s.flipY);
        }
        if (it.text) {
            const Text& t = *it.text;
            h.Bytes(t.text.data(), t.text.size());
            h.Value(t.font);
            h.Value(t.size);
            h.Value(t.color);
            h.Value(t.alpha);
            h.Value(t.align);
            h.Value(t.wrapWidth);
            h.Value(t.fitWidth);
            h.Value(t.fitLines);
            h.Value(t.fitHeight);
            h.Value(t.outline);
            h.Value(t.outlineColor);
        }
    }
    return h.h;
}

}  // namespace ks
