/*
 * Holds the tiles of one drawing on a half-tile grid, brings them to an exact count and converts
 * them to pixel positions. Drawing calls all end in Add, which keeps tiles of one layer apart. Fit
 * then removes uncovered tiles or adds supported ones, in mirrored pairs where it can, so that a
 * symmetric drawing tends to stay symmetric. Both directions rely on the mirror axis, which is
 * renewed with every tile added or removed.
 */
#include "layout_sketch.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "engine/random.h"

namespace ks {

namespace {

constexpr int kHalfW = MahjongLayout::kTileWidth / 2;
constexpr int kHalfH = MahjongLayout::kTileHeight / 2;
// Bounds Grow only: it allows five layers, 0 to 4, while Add takes any layer from 0 up.
constexpr int kMaxLayer = 4;

bool SamePlace(const SketchTile& t, int layer, int c, int r) {
    return t.layer == layer && t.c == c && t.r == r;
}

}  // namespace

// A refused tile leaves the sketch as it was, which lets drawings overlap their blocks. Support is
// not tested here, so the caller must place a tile on something.
bool LayoutSketch::Add(int layer, int c, int r) {
    if (layer < 0 || Overlaps(layer, c, r)) return false;
    tiles_.push_back({layer, c, r});
    UpdateAxis();
    return true;
}

bool LayoutSketch::Remove(int layer, int c, int r) {
    const auto it = std::find_if(tiles_.begin(), tiles_.end(),
                                 [&](const SketchTile& t) { return SamePlace(t, layer, c, r); });
    if (it == tiles_.end()) return false;
    tiles_.erase(it);
    UpdateAxis();
    return true;
}

void LayoutSketch::Mask(int layer, int c, int r, const std::vector<std::string>& rows) {
    for (size_t j = 0; j < rows.size(); ++j)
        for (size_t i = 0; i < rows[j].size(); ++i)
            if (rows[j][i] != ' ' && rows[j][i] != '.')
                Add(layer, c + 2 * static_cast<int>(i), r + 2 * static_cast<int>(j));
}

void LayoutSketch::Rect(int layer, int c, int r, int cols, int rows) {
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) Add(layer, c + 2 * i, r + 2 * j);
}

void LayoutSketch::PileAligned(int fromLayer, int toLayer, int insetCols, int insetRows) {
    for (int l = fromLayer; l < toLayer; ++l) {
        // The copy is needed because Add appends to tiles_ and could move it while it is being
        // walked. Taking it anew for each layer lets the next one build on what was just added.
        const std::vector<SketchTile> snapshot = tiles_;
        for (const auto& t : snapshot) {
            if (t.layer != l) continue;
            bool keep = true;
            // A tile is raised only if it has insetCols exact neighbours on both sides. With an
            // inset of 1, columns 0, 2, 4, 6 give 2 and 4 above.
            for (int k = 1; k <= insetCols && keep; ++k)
                keep = Has(l, t.c - 2 * k, t.r) && Has(l, t.c + 2 * k, t.r);
            for (int k = 1; k <= insetRows && keep; ++k)
                keep = Has(l, t.c, t.r - 2 * k) && Has(l, t.c, t.r + 2 * k);
            if (keep) Add(l + 1, t.c, t.r);
        }
    }
}

bool LayoutSketch::Has(int layer, int c, int r) const {
    return std::any_of(tiles_.begin(), tiles_.end(),
                       [&](const SketchTile& t) { return SamePlace(t, layer, c, r); });
}

bool LayoutSketch::Overlaps(int layer, int c, int r) const {
    return std::any_of(tiles_.begin(), tiles_.end(), [&](const SketchTile& t) {
        // Tiles less than 2 apart in both directions collide: columns 3 and 4 do, columns 2 and 4
        // only touch.
        return t.layer == layer && std::abs(t.c - c) < 2 && std::abs(t.r - r) < 2;
    });
}

// The cells may rest on different tiles. A tile at column 1 is held by tiles at 0 and 2, but not
// by the one at 0 alone.
bool LayoutSketch::isSupported(int layer, int c, int r) const {
    if (layer == 0) return true;
    // Each of the four half-face cells must sit on some tile of the layer below.
    for (int dc = 0; dc < 2; ++dc)
        for (int dr = 0; dr < 2; ++dr) {
            const int cc = c + dc, rr = r + dr;
            const bool held = std::any_of(tiles_.begin(), tiles_.end(), [&](const SketchTile& t) {
                return t.layer == layer - 1 && cc >= t.c && cc <= t.c + 1 && rr >= t.r &&
                       rr <= t.r + 1;
            });
            if (!held) return false;
        }
    return true;
}

// Even a partial overlap counts, so taking away an uncovered tile can never leave another one
// floating.
bool LayoutSketch::isCovered(const SketchTile& t) const {
    return Overlaps(t.layer + 1, t.c, t.r);
}

int LayoutSketch::layers() const {
    int top = -1;
    for (const auto& t : tiles_) top = std::max(top, t.layer);
    return top + 1;
}

void LayoutSketch::UpdateAxis() {
    int lo = INT_MAX, hi = INT_MIN;
    for (const auto& t : tiles_) {
        if (t.layer != 0) continue;
        lo = std::min(lo, t.c);
        hi = std::max(hi, t.c);
    }
    // The axis is kept as a sum, twice its real place, to stay a whole number: columns 0 to 16
    // give 16 for a centre at 8. Without ground tiles it is 0.
    axis_ = lo <= hi ? lo + hi : 0;
}

bool LayoutSketch::Fit(int target, TrimOrder order, Random& random) {
    if (size() > target) return Trim(target, order, random);
    if (size() < target) return Grow(target, order, random);
    return true;
}

namespace {

struct Ranked {
    SketchTile t;
    long key1, key2;
    int tie;
};

// Squared distance (in doubled source pixels) from the middle of the footprint.
long Distance(const SketchTile& t, int axis, int midR2) {
    // Both the axis and midR2 are doubled sums, so the position is doubled to match.
    const long dx = static_cast<long>(2 * t.c - axis) * kHalfW;
    const long dy = static_cast<long>(2 * t.r - midR2) * kHalfH;
    return dx * dx + dy * dy;
}

}  // namespace

bool LayoutSketch::Trim(int target, TrimOrder order, Random& random) {
    // Ranks afresh after each removal, since that may uncover tiles and shift the bounds and the
    // axis.
    while (size() > target) {
        int rlo = INT_MAX, rhi = INT_MIN;
        for (const auto& t : tiles_) {
            rlo = std::min(rlo, t.r);
            rhi = std::max(rhi, t.r);
        }
        std::vector<Ranked> ranked;
        for (const auto& t : tiles_) {
            if (isCovered(t)) continue;
            const long d = Distance(t, axis_, rlo + rhi);
            const long away = order == TrimOrder::TOP_CENTRE ? d : -d;
            // The smallest key wins: the highest layer first, then the tile nearest to or farthest
            // from the middle. The random number settles what is still equal, and a seeded
            // generator makes it repeatable.
            ranked.push_back({t, -t.layer, away, random.Range(0, 1 << 20)});
        }
        if (ranked.empty()) return false;
        std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
            if (a.key1 != b.key1) return a.key1 < b.key1;
            if (a.key2 != b.key2) return a.key2 < b.key2;
            return a.tie < b.tie;
        });
        const int excess = size() - target;
        const auto mirrorOf = [&](const SketchTile& t) {
            return SketchTile{t.layer, MirrorC(t.c), t.r};
        };
        const auto isSingle = [&](const SketchTile& t) {
            const SketchTile m = mirrorOf(t);
            // A tile has no partner if it is its own mirror image, or if its mirror place is empty
            // or still covered.
            return m.c == t.c || !Has(m.layer, m.c, m.r) || isCovered(m);
        };
        const Ranked* pick = &ranked.front();
        // An odd excess is best met by one unpaired tile, leaving an even rest for pairs: 5
        // becomes 4, then 2, then 0. If no such tile exists, the front of the ranking is taken.
        if (excess % 2 == 1) {
            for (const auto& x : ranked)
                if (isSingle(x.t)) {
                    pick = &x;
                    break;
                }
        } else {
            for (const auto& x : ranked)
                if (!isSingle(x.t)) {
                    pick = &x;
                    break;
                }
        }
        const SketchTile t = pick->t;
        // Found before anything is removed, because losing a ground tile at the rim can move the
        // axis.
        const SketchTile m = mirrorOf(t);
        const bool pair = !isSingle(t) && excess >= 2;
        Remove(t.layer, t.c, t.r);
        if (pair) Remove(m.layer, m.c, m.r);
    }
    return true;
}

// Builds only on top of existing tiles and never widens the ground, so an empty sketch or one
// without a supported free place fails.
bool LayoutSketch::Grow(int target, TrimOrder order, Random& random) {
    while (size() < target) {
        int rlo = INT_MAX, rhi = INT_MIN;
        for (const auto& t : tiles_) {
            rlo = std::min(rlo, t.r);
            rhi = std::max(rhi, t.r);
        }
        std::vector<Ranked> ranked;
        for (const auto& below : tiles_) {
            if (below.layer >= kMaxLayer) continue;
            for (int dc = -1; dc <= 1; ++dc)
                for (int dr = -1; dr <= 1; ++dr) {
                    const SketchTile t{below.layer + 1, below.c + dc, below.r + dr};
                    if (Overlaps(t.layer, t.c, t.r) || !isSupported(t.layer, t.c, t.r)) continue;
                    // One place can be offered by up to four tiles below it, as when it sits on
                    // their shared corner; it is ranked just once.
                    const bool seen = std::any_of(
                        ranked.begin(), ranked.end(),
                        [&](const Ranked& x) { return SamePlace(x.t, t.layer, t.c, t.r); });
                    if (seen) continue;
                    // TOP_CENTRE builds up the highest layers first and TOP_EDGE fills the lowest
                    // first; both prefer places near the middle.
                    const long height = order == TrimOrder::TOP_CENTRE ? -t.layer : t.layer;
                    ranked.push_back(
                        {t, height, Distance(t, axis_, rlo + rhi), random.Range(0, 1 << 20)});
                }
        }
        if (ranked.empty()) return false;
        std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
            if (a.key1 != b.key1) return a.key1 < b.key1;
            if (a.key2 != b.key2) return a.key2 < b.key2;
            return a.tie < b.tie;
        });
        const int missing = target - size();
        const auto fits = [&](const SketchTile& m, const SketchTile& t) {
            // The mirror place must be free and held up, and must not overlap t itself.
            const bool apart = std::abs(m.c - t.c) >= 2;
            return apart && !Overlaps(m.layer, m.c, m.r) && isSupported(m.layer, m.c, m.r);
        };
        const Ranked* pick = nullptr;
        for (const auto& x : ranked) {
            const SketchTile m{x.t.layer, MirrorC(x.t.c), x.t.r};
            const bool onAxis = m.c == x.t.c;
            // An odd shortage looks for a place on the axis, an even one for a place whose mirror
            // is free too. Failing that, the best-ranked place is used.
            if (missing % 2 == 1 ? onAxis : (!onAxis && fits(m, x.t))) {
                pick = &x;
                break;
            }
        }
        if (!pick) pick = &ranked.front();
        const SketchTile t = pick->t;
        const SketchTile m{t.layer, MirrorC(t.c), t.r};
        Add(t.layer, t.c, t.r);
        // With only one tile missing the mirror is left out, so the count never passes the target.
        if (missing >= 2 && m.c != t.c && fits(m, t)) Add(m.layer, m.c, m.r);
    }
    return true;
}

std::vector<MahjongLayoutTile> LayoutSketch::ToLayoutTiles() const {
    std::vector<SketchTile> sorted = tiles_;
    // No two tiles share a place, so this order is unique and does not depend on the order of
    // drawing.
    std::sort(sorted.begin(), sorted.end(), [](const SketchTile& a, const SketchTile& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.r != b.r) return a.r < b.r;
        return a.c < b.c;
    });
    // Centre the drawn footprint, layer shift included, in the design.
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    for (const auto& t : sorted) {
        const int x = t.c * kHalfW + MahjongLayout::kLayerShiftX * t.layer;
        const int y = t.r * kHalfH - MahjongLayout::kLayerShiftY * t.layer;
        left = std::min(left, x);
        right = std::max(right, x + MahjongLayout::kTileWidth);
        top = std::min(top, y);
        bottom = std::max(bottom, y + MahjongLayout::kTileHeight);
    }
    // Taking off left moves the footprint to 0 before the margin is added. From -20 to 180 in a
    // design 400 wide, the offset is 100 + 20 = 120 and the drawing spans 100 to 300.
    const int ox = (MahjongLayout::kDesignWidth - (right - left)) / 2 - left;
    const int oy = (MahjongLayout::kDesignHeight - (bottom - top)) / 2 - top;
    std::vector<MahjongLayoutTile> out;
    out.reserve(sorted.size());
    for (const auto& t : sorted)
        out.push_back({t.layer, t.c * kHalfW + kHalfW + ox, t.r * kHalfH + kHalfH + oy});
    return out;
}

}  // namespace ks
