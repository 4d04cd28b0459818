/*
 * Works out from source coordinates which tiles hold others in place. The constructor compares the
 * tiles once and stores each one's left, right and above neighbours as indexes. Later queries
 * check those lists against the caller's presence flags, so a layout needs no update as tiles go.
 */
#include "mahjong/mahjong_layout.h"

#include <cstdlib>
#include <utility>

namespace ks {

MahjongTablePosition MahjongLayout::TablePosition(int layer, int baseX, int baseY, float sizeX) {
    // Float arithmetic throughout, so the tool and the game land on the same values.
    const float w = sizeX;
    const float l = static_cast<float>(layer);
    MahjongTablePosition p;
    // Each layer shifts a tile 4 source pixels right and 14 up. On layer 0, the source point (960,
    // 540) lands on (0, 0) for any width.
    p.x = (static_cast<float>(baseX) + 4.0f * l) / 1920.0f * w - w / 2.0f;
    p.y = (14.0f * l - static_cast<float>(baseY) + 1080.0f) / 1080.0f * 10.0f - 5.0f;
    // A whole unit per layer outweighs the small x + y term, which only separates tiles within a
    // layer.
    p.z = (p.x + p.y) / 10000.0f - l;
    return p;
}

// Tells where b lies as seen from a. A lower b gives NONE, because only tiles above hold one down.
MahjongRelation MahjongLayout::Relate(const MahjongLayoutTile& a, const MahjongLayoutTile& b) {
    // Source coordinates are compared without the per-layer shift.
    const int dx = std::abs(a.baseX - b.baseX);
    const int dy = std::abs(a.baseY - b.baseY);
    if (b.layer == a.layer) {
        if (dx > kSideReachX || dy > kSideReachY) return MahjongRelation::NONE;
        return b.baseX > a.baseX ? MahjongRelation::RIGHT : MahjongRelation::LEFT;
    }
    if (b.layer > a.layer && dx <= kAboveReachX && dy <= kAboveReachY)
        return MahjongRelation::ABOVE;
    return MahjongRelation::NONE;
}

// Results 31 and 32 cannot clash with kinds 31 and 32, which already map to 30: kind 31 gives 30,
// kind 35 gives 31.
int MahjongLayout::MatchGroup(int kind) {
    if (kind >= 30 && kind <= 33) return 30;
    if (kind >= 34 && kind <= 37) return 31;
    if (kind >= 38 && kind <= 41) return 32;
    return kind;
}

std::vector<int> MahjongLayout::SetKinds() {
    std::vector<int> kinds;
    kinds.reserve(kTileCount);
    // 34 kinds four times make 136, and the eight single ones below bring the set to 144.
    for (int k = 0; k <= 33; ++k)
        for (int n = 0; n < 4; ++n) kinds.push_back(k);
    for (int k = 34; k <= 41; ++k) kinds.push_back(k);
    return kinds;
}

MahjongLayout::MahjongLayout(std::vector<MahjongLayoutTile> tiles) : tiles_(std::move(tiles)) {
    const size_t n = tiles_.size();
    left_.assign(n, {});
    right_.assign(n, {});
    above_.assign(n, {});
    for (size_t a = 0; a < n; ++a) {
        // Runs over both orders of a pair, since Relate answers for a only.
        for (size_t b = 0; b < n; ++b) {
            if (a == b) continue;
            const int bi = static_cast<int>(b);
            switch (Relate(tiles_[a], tiles_[b])) {
                case MahjongRelation::LEFT:
                    left_[a].push_back(bi);
                    break;
                case MahjongRelation::RIGHT:
                    right_[a].push_back(bi);
                    break;
                case MahjongRelation::ABOVE:
                    above_[a].push_back(bi);
                    break;
                case MahjongRelation::NONE:
                    break;
            }
        }
    }
}

// One present tile above is enough to block; at the sides it takes one on the left and one on the
// right. `present` needs an entry for each tile of the layout.
bool MahjongLayout::isBlocked(int i, const std::vector<bool>& present) const {
    const auto anyPresent = [&](const std::vector<int>& list) {
        for (const int t : list)
            if (present[Idx(t)]) return true;
        return false;
    };
    if (anyPresent(above_[Idx(i)])) return true;
    return anyPresent(left_[Idx(i)]) && anyPresent(right_[Idx(i)]);
}

std::vector<int> MahjongLayout::FreeTiles(const std::vector<bool>& present) const {
    std::vector<int> free;
    for (int i = 0; i < size(); ++i)
        if (present[Idx(i)] && !isBlocked(i, present)) free.push_back(i);
    return free;
}

}  // namespace ks
