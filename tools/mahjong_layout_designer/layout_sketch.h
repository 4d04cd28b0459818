#pragma once
// A layout being drawn: tiles on a grid of half faces, layer by layer. Shapes are laid as
// masks, upper layers grown from the ones below, and the whole trimmed or filled to the
// tile count while it stays mirror-symmetric where it was.
#include <string>
#include <vector>

#include "mahjong/mahjong_layout.h"

namespace ks {

class Random;

// Column and row in half faces; the tile covers c..c+1 and r..r+1.
struct SketchTile {
    int layer = 0, c = 0, r = 0;
};

// Which tiles go first when a sketch has too many.
enum class TrimOrder {
    TOP_CENTRE,  // highest layer first, from its centre out (flattens peaks)
    TOP_EDGE,    // highest layer first, from its rim in (rounds off the top)
};

class LayoutSketch {
  public:
    // A tile, unless one on that layer already overlaps the place.
    bool Add(int layer, int c, int r);
    bool Remove(int layer, int c, int r);
    // Every character other than ' ' and '.' puts a tile, one face apart, from (c, r).
    void Mask(int layer, int c, int r, const std::vector<std::string>& rows);
    void Rect(int layer, int c, int r, int cols, int rows);
    // Grows layers fromLayer+1..toLayer, each from the one below. Aligned: a tile goes on
    // every tile that has insetCols tiles on both sides and insetRows above and below.
    void PileAligned(int fromLayer, int toLayer, int insetCols, int insetRows);

    bool Has(int layer, int c, int r) const;
    bool Overlaps(int layer, int c, int r) const;
    bool isSupported(int layer, int c, int r) const;
    bool isCovered(const SketchTile& t) const;  // another tile lies on it
    int size() const { return static_cast<int>(tiles_.size()); }
    int layers() const;
    const std::vector<SketchTile>& tiles() const { return tiles_; }

    // Removes or adds tiles, mirror pairs together, until `target` tiles are left. Tiles are
    // added on top for TOP_CENTRE (a capstone), else on the lowest layer with room, centre
    // first.
    // Returns false when the target cannot be reached.
    bool Fit(int target, TrimOrder order, Random& random);

    // Source tiles, centred in the design.
    std::vector<MahjongLayoutTile> ToLayoutTiles() const;

  private:
    int MirrorC(int c) const { return axis_ - c; }
    void UpdateAxis();
    bool Trim(int target, TrimOrder order, Random& random);
    bool Grow(int target, TrimOrder order, Random& random);
    std::vector<SketchTile> tiles_;
    int axis_ = 0;
};

}  // namespace ks
