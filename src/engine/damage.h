#pragma once
// Which parts of the window a new frame changes. A painter describes every item it paints
// (in painting order) by an identity, the pixels it may touch and a hash of how it looks;
// comparing two frames' descriptions gives the rectangles to repaint, so a frame in which
// one card moves repaints the card's old and new place, not the whole window.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ks {

// Pixels [x0, x1) x [y0, y1) of the window.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long long area() const {
        return empty() ? 0 : static_cast<long long>(x1 - x0) * static_cast<long long>(y1 - y0);
    }
    bool Intersects(const PixelRect& o) const {
        return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    PixelRect Union(const PixelRect& o) const;
    PixelRect Intersection(const PixelRect& o) const;
    bool operator==(const PixelRect&) const = default;
};

struct PaintedItem {
    const void* id = nullptr;  // the same thing drawn in both frames has the same id
    PixelRect bounds;          // every pixel the item may touch
    uint64_t hash = 0;         // everything else that decides its pixels
};

// The rectangles (at most maxRects, inside width x height) outside which the two frames
// are the same: items that appeared, went, moved, changed, or changed their stacking.
// `largestMove`, when given, is set to the most pixels an edge of an item in both frames
// moved by (0 when nothing moved or grew).
std::vector<PixelRect> FindDamage(const std::vector<PaintedItem>& before,
                                  const std::vector<PaintedItem>& after, int width, int height,
                                  size_t maxRects = 8, int* largestMove = nullptr);

}  // namespace ks
