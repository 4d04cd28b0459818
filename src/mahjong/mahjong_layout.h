#pragma once
// Tile geometry of a mahjong layout: where a tile sits on the table, which tiles touch it
// on its sides or lie on it, and so whether it is free. Pure logic, so the game, the
// content tools and the solver share one rule.
#include <cstddef>
#include <utility>
#include <vector>

namespace ks {

// A tile as the authors place it: its stacking level and its source coordinates, in
// pixels of a 1920 x 1080 design with y growing downward (the centre of the tile).
struct MahjongLayoutTile {
    int layer = 0;
    int baseX = 0;
    int baseY = 0;
    bool operator==(const MahjongLayoutTile&) const = default;
};

// Where a tile is placed on the table; smaller z is nearer the viewer.
struct MahjongTablePosition {
    float x = 0, y = 0, z = 0;
};

// How a tile B stands to a tile A, seen from A.
enum class MahjongRelation { NONE, LEFT, RIGHT, ABOVE };

class MahjongLayout {
  public:
    static constexpr int kTileCount = 144;
    static constexpr int kDesignWidth = 1920;
    static constexpr int kDesignHeight = 1080;
    // Each layer is drawn this far right and up, so the stack shows its depth.
    static constexpr int kLayerShiftX = 4;
    static constexpr int kLayerShiftY = 14;
    // The reach of the neighbour rule, in source pixels.
    static constexpr int kSideReachX = 89;
    static constexpr int kSideReachY = 117;
    static constexpr int kAboveReachX = 49;
    static constexpr int kAboveReachY = 64;
    // The face of a tile in source pixels. Authors place tiles on a grid of half faces;
    // on that grid touching, overlapping and lying-on agree exactly with the reach above.
    static constexpr int kTileWidth = 88;
    static constexpr int kTileHeight = 120;

    // Table position of a source tile; sizeX is the table width of the layout area.
    static MahjongTablePosition TablePosition(int layer, int baseX, int baseY, float sizeX);
    // The table is as wide as the design is, at 10 units for 1080 pixels.
    static constexpr float kDefaultSizeX = 10.0f * kDesignWidth / kDesignHeight;

    static MahjongRelation Relate(const MahjongLayoutTile& a, const MahjongLayoutTile& b);

    // Kinds 30..33, 34..37 and 38..41 each match within their group; others only themselves.
    static int MatchGroup(int kind);
    static bool AreKindsMatch(int k1, int k2) { return MatchGroup(k1) == MatchGroup(k2); }
    static constexpr int kKindCount = 42;
    static constexpr int kGroupCount = 33;
    // The 144 kinds of a full set in order: 0..33 four times each, then 34..41 once each.
    static std::vector<int> SetKinds();
    // The set in random order: a uniformly chosen kind is taken out of the remaining ones
    // again and again. Any source with Range(min, max) over [min, max) will do.
    template <class Rng>
    static std::vector<int> DealKinds(Rng& random) {
        std::vector<int> rest = SetKinds(), deal;
        deal.reserve(rest.size());
        while (!rest.empty()) {
            const int i = random.Range(0, static_cast<int>(rest.size()));
            deal.push_back(rest[static_cast<std::size_t>(i)]);
            rest.erase(rest.begin() + i);
        }
        return deal;
    }

    MahjongLayout() = default;
    explicit MahjongLayout(std::vector<MahjongLayoutTile> tiles);

    const std::vector<MahjongLayoutTile>& tiles() const { return tiles_; }
    int size() const { return static_cast<int>(tiles_.size()); }

    // Neighbours over the whole layout, as indexes into tiles().
    const std::vector<int>& leftNeighbors(int i) const { return left_[Idx(i)]; }
    const std::vector<int>& rightNeighbors(int i) const { return right_[Idx(i)]; }
    const std::vector<int>& tilesAbove(int i) const { return above_[Idx(i)]; }

    // Freedom among the tiles still on the table (present[i]): blocked when any present
    // tile lies on it, or when present tiles touch it on both sides.
    bool isBlocked(int i, const std::vector<bool>& present) const;
    std::vector<int> FreeTiles(const std::vector<bool>& present) const;

  private:
    static std::size_t Idx(int i) { return static_cast<std::size_t>(i); }
    std::vector<MahjongLayoutTile> tiles_;
    std::vector<std::vector<int>> left_, right_, above_;
};

}  // namespace ks
