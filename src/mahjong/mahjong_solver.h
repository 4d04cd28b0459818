#pragma once
// Decides whether a deal of a layout can be cleared: a depth-first search over matches with
// the moves that can never hurt taken at once, dead positions remembered, and a node budget
// so that a hard deal ends as "gave up" instead of running away.
#include <cstdint>
#include <utility>
#include <vector>

#include "mahjong/mahjong_layout.h"

namespace ks {

enum class MahjongSolveOutcome { SOLVED, UNSOLVABLE, GAVE_UP };

struct MahjongSolveResult {
    MahjongSolveOutcome outcome = MahjongSolveOutcome::GAVE_UP;
    // For a solved deal, the matches in playing order, as indexes into the layout's tiles.
    std::vector<std::pair<int, int>> moves;
    int64_t nodes = 0;
};

class MahjongSolver {
  public:
    // The layout must outlive the solver.
    explicit MahjongSolver(const MahjongLayout& layout);

    // Positions searched before giving up.
    int64_t nodeLimit = 200000;

    // kinds[i] is the kind of tile i (0..41). Tiles are all on the table at the start.
    MahjongSolveResult Solve(const std::vector<int>& kinds) const;

  private:
    const MahjongLayout& layout_;
    int n_ = 0;
    int words_ = 0;
    // Reverse neighbour lists: removing tile t changes the counters of these tiles.
    std::vector<std::vector<int>> leftOf_, rightOf_, below_;
    // covers_[t]: the tiles that lie on t, directly or through a chain of tiles.
    std::vector<std::vector<uint64_t>> covers_;
    // under_[t]: the tiles that t lies on, directly or through a chain.
    std::vector<std::vector<uint64_t>> under_;
    std::vector<int> rowNext_;
    std::vector<uint64_t> zobrist_;
    friend class MahjongSearch;
};

}  // namespace ks
