#include "engine/damage.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <unordered_map>

namespace ks {

PixelRect PixelRect::Union(const PixelRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelRect PixelRect::Intersection(const PixelRect& o) const {
    PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    return r.empty() ? PixelRect{} : r;
}

namespace {

// Joins rectangles that overlap, then the pairs whose union grows least, until few are left.
std::vector<PixelRect> Merge(std::vector<PixelRect> rects, size_t maxRects) {
    constexpr size_t kMany = 64;  // past this many, one rectangle around all is cheaper
    if (rects.size() > kMany) {
        PixelRect all;
        for (const auto& r : rects) all = all.Union(r);
        return {all};
    }
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects.size() && !merged; ++i)
            for (size_t j = i + 1; j < rects.size(); ++j)
                if (rects[i].Intersects(rects[j])) {
                    rects[i] = rects[i].Union(rects[j]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
    }
    while (rects.size() > std::max<size_t>(maxRects, 1)) {
        size_t bi = 0, bj = 1;
        long long best = std::numeric_limits<long long>::max();
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const long long grow =
                    rects[i].Union(rects[j]).area() - rects[i].area() - rects[j].area();
                if (grow < best) {
                    best = grow;
                    bi = i;
                    bj = j;
                }
            }
        rects[bi] = rects[bi].Union(rects[bj]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
        // A union may now overlap a third rectangle; that is allowed (it is painted twice).
    }
    return rects;
}

}  // namespace

std::vector<PixelRect> FindDamage(const std::vector<PaintedItem>& before,
                                  const std::vector<PaintedItem>& after, int width, int height,
                                  size_t maxRects, int* largestMove) {
    const PixelRect window{0, 0, width, height};
    int moved = 0;
    std::vector<PixelRect> rects;
    auto add = [&](const PixelRect& r) {
        const PixelRect c = r.Intersection(window);
        if (!c.empty()) rects.push_back(c);
    };
    std::unordered_map<const void*, size_t> old;
    old.reserve(before.size());
    for (size_t i = 0; i < before.size(); ++i) old.emplace(before[i].id, i);
    std::vector<bool> kept(before.size(), false);
    // The common items in the order of each frame, to find those whose stacking changed.
    std::vector<size_t> orderBefore, orderAfter;
    for (size_t i = 0; i < after.size(); ++i) {
        const PaintedItem& now = after[i];
        auto it = old.find(now.id);
        if (it == old.end() || kept[it->second]) {
            add(now.bounds);
            continue;
        }
        kept[it->second] = true;
        const PaintedItem& was = before[it->second];
        if (was.bounds != now.bounds || was.hash != now.hash) {
            add(was.bounds);
            add(now.bounds);
            const PixelRect &a = was.bounds, &b = now.bounds;
            moved = std::max({moved, std::abs(a.x0 - b.x0), std::abs(a.y0 - b.y0),
                              std::abs(a.x1 - b.x1), std::abs(a.y1 - b.y1)});
        }
        orderAfter.push_back(i);
    }
    for (size_t i = 0; i < before.size(); ++i) {
        if (!kept[i])
            add(before[i].bounds);
        else
            orderBefore.push_back(i);
    }
    // If two items swapped places in the stacking, at least one of them is at another
    // position among the common items; repainting its box repaints where they overlap.
    for (size_t k = 0; k < orderAfter.size(); ++k) {
        const PaintedItem& now = after[orderAfter[k]];
        const PaintedItem& was = before[orderBefore[k]];
        if (now.id != was.id) {
            add(now.bounds);
            add(was.bounds);
        }
    }
    if (largestMove) *largestMove = moved;
    return Merge(std::move(rects), maxRects);
}

}  // namespace ks
