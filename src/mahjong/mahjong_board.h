#pragma once
// The mahjong table as the game plays it, without a window: the tiles of a placed layout
// with their kinds, which are still on the table, which are free, the available pairs, the
// selection, matches, hints, shuffles and unlimited undo and redo. The screen, the keys, a
// recording and a bot all play through these calls.
#include <optional>
#include <utility>
#include <vector>

#include "mahjong/mahjong_layout.h"
#include "mahjong/records/mahjong_level.h"

namespace ks {

class Random;

// A tile on the table: where it was placed and its kind.
struct MahjongTile {
    MahjongLayoutTile place;
    MahjongTablePosition pos;
    int kind = 0;
    int tokenId = 0;  // 1-based position in the layout when it was placed
};

struct MahjongPair {
    int t1 = -1, t2 = -1;  // tile indexes, t1 earlier in table order
    bool isSuchPair(int a, int b) const { return (t1 == a && t2 == b) || (t1 == b && t2 == a); }
};

// What a click on a tile did.
enum class MahjongClick { IGNORED, SELECTED, UNSELECTED, MATCHED };

class MahjongBoard {
  public:
    MahjongBoard() = default;
    // Places a layout record (its kinds filled): every tile is on the table.
    explicit MahjongBoard(const MahjongLevel& level);
    MahjongBoard(std::vector<MahjongLayoutTile> tiles, const std::vector<int>& kinds);

    // The record of the tiles still on the table, in table order.
    MahjongLevel GetCurrState() const;

    int size() const { return static_cast<int>(tiles_.size()); }
    const MahjongTile& tile(int i) const { return tiles_[Idx(i)]; }
    const MahjongLayout& layout() const { return layout_; }
    bool isPresent(int i) const { return present_[Idx(i)]; }
    bool isFree(int i) const { return free_[Idx(i)]; }
    const std::vector<MahjongPair>& pairs() const { return pairs_; }
    int tilesLeft() const { return left_; }
    int picked() const { return picked_; }

    bool isWon() const { return left_ == 0 && size() > 0; }
    // Tiles are left but no pair can be taken.
    bool isDeadEnd() const { return left_ > 0 && pairs_.empty(); }

    static bool AreTokensMatch(int kind1, int kind2) {
        return MahjongLayout::AreKindsMatch(kind1, kind2);
    }

    // A click on a free tile: the same tile again clears the selection, a matching tile makes
    // the match, any other free tile becomes the selection. Blocked or gone tiles are ignored.
    MahjongClick Click(int i);
    void ClearSelection() { picked_ = -1; }
    // Removes two free matching tiles, saving the table for undo first; false when not legal.
    bool MakeMatch(int a, int b);
    // A uniformly chosen available pair, or none.
    std::optional<MahjongPair> Hint(Random& random) const;
    // Deals the kinds on the table anew over the same places; saves no undo state.
    void Shuffle(Random& random);
    bool canUndo() const { return !undos_.empty(); }
    bool canRedo() const { return !redos_.empty(); }
    bool Undo();
    bool Redo();
    // Forgets every saved table (a new deal).
    void ClearUndo();

    // Keyboard travel: the free tile nearest to `from` in the direction (dx, dy) (source
    // pixels, y down); the first free tile when `from` is none; -1 when there is none.
    int NextFree(int from, int dx, int dy) const;

  private:
    struct Saved {
        std::vector<bool> present;
        std::vector<int> kinds;
    };
    static std::size_t Idx(int i) { return static_cast<std::size_t>(i); }
    void Recompute();
    Saved Save() const;
    void Restore(const Saved& s);

    std::vector<MahjongTile> tiles_;
    MahjongLayout layout_;
    std::vector<bool> present_, free_;
    std::vector<MahjongPair> pairs_;
    std::vector<Saved> undos_, redos_;
    int left_ = 0;
    int picked_ = -1;
};

}  // namespace ks
