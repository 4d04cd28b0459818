#include "bonus/bo_sol_solver.h"

#include <algorithm>
#include <sstream>
#include <unordered_set>

#include "bonus/bo_sol_rules.h"
#include "engine/random.h"

namespace ks {

namespace {

uint64_t Mix(uint64_t h, uint64_t x) {
    h ^= x + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

// Positions that differ only in which of two equal cards lies where count as one.
// Free cells (reserves of one card) are interchangeable, so their cards count as a set.
uint64_t Hash(const BoSolLogic& l) {
    uint64_t h = 0x4b65657073746f6eull;
    std::vector<uint64_t> freeCells;
    for (size_t p = 0; p < l.table.piles.size(); ++p) {
        const auto& pile = l.table.piles[p];
        const BoSolPileDef& d = l.def(static_cast<int>(p));
        if (d.kind == BoSolPileKind::RESERVE && d.maxCards == 1) {
            uint64_t f = 0xfeedu;
            for (int id : pile) {
                const BoSolCard& c = l.card(id);
                f = Mix(f, static_cast<uint64_t>(c.color * 32 + c.seq * 2 + (c.front ? 1 : 0)));
            }
            freeCells.push_back(f);
            continue;
        }
        h = Mix(h, 0xffffu);
        for (int id : pile) {
            const BoSolCard& c = l.card(id);
            h = Mix(h, static_cast<uint64_t>(c.color * 32 + c.seq * 2 + (c.front ? 1 : 0)));
        }
    }
    std::sort(freeCells.begin(), freeCells.end());
    for (uint64_t f : freeCells) h = Mix(h, f);
    h = Mix(h, static_cast<uint64_t>(l.table.drawsLeft + 7));
    h = Mix(h, static_cast<uint64_t>(l.table.countSpecialDraws + 7));
    return h;
}

// Lower is tried first.
int Priority(const BoSolLogic& l, const BoSolMove& m) {
    if (m.type == BoSolMoveType::STOCK) return 6;
    if (m.type != BoSolMoveType::CARD) return 1;
    const BoSolPileKind to = l.def(m.pile).kind;
    if (to == BoSolPileKind::CELL || to == BoSolPileKind::OSMOSIS_CELL) return 0;
    const int from = l.pileOf(m.card);
    const int pos = l.PositionOf(m.card);
    if (pos > 0 && !l.card(l.cards(from)[static_cast<size_t>(pos - 1)]).front) return 1;
    if (pos == 0 && l.def(from).kind == BoSolPileKind::TAB) return 2;
    if (l.isEmpty(m.pile)) return 5;
    if (l.def(from).kind != BoSolPileKind::TAB) return 3;
    return 4;
}

// Moves that only turn a position into an equal one.
bool isPointless(const BoSolLogic& l, const BoSolMove& m) {
    if (m.type != BoSolMoveType::CARD) return false;
    const int from = l.pileOf(m.card);
    const BoSolPileKind fk = l.def(from).kind, tk = l.def(m.pile).kind;
    if (l.isEmpty(m.pile) && l.PositionOf(m.card) == 0 && fk == tk) return true;
    return false;
}

// Moves the search leaves out although they might help: taking cards back from the
// foundations, and (where runs move as one) splitting a run between two tableau piles unless
// the card it uncovers can then go to a foundation. A search that left any out cannot call a deal
// lost.
bool isUnpromising(const BoSolLogic& l, const BoSolMove& m) {
    if (m.type != BoSolMoveType::CARD) return false;
    const int from = l.pileOf(m.card);
    const BoSolPileDef& fd = l.def(from);
    if (fd.kind == BoSolPileKind::CELL || fd.kind == BoSolPileKind::OSMOSIS_CELL) return true;
    if (fd.kind != BoSolPileKind::TAB || l.def(m.pile).kind != BoSolPileKind::TAB) return false;
    // Where only single cards move, taking one off its run is the only way to dig.
    if (l.variant().holdingCardsType == BoSolMaxCardsHolding::ONE) return false;
    const int pos = l.PositionOf(m.card);
    if (pos == 0) return false;
    const int below = l.cards(from)[static_cast<size_t>(pos - 1)];
    const BoSolCard& b = l.card(below);
    const BoSolCard& c = l.card(m.card);
    if (!b.front) return false;
    if (!bo_sol_rules::isColorOk(fd.cardsColorPuttingAllowance, c.color, b.color) ||
        !bo_sol_rules::isSeqPuttingOk(fd.cardsSeqPuttingAllowance, c.seq, b.seq, {}))
        return false;
    for (int cell : l.variant().cellPiles)
        if (l.CanDropCardHere(cell, below)) return false;
    return true;
}

// How far a position looks from the win: foundations filled, tableau cleared, cards
// turned up, runs built. Children are tried best first.
int Score(const BoSolLogic& l) {
    const BoSolVariant& v = l.variant();
    int score = 0;
    for (int c : v.cellPiles) score += 10 * l.count(c);
    for (int t : v.tabPiles) {
        const auto& list = l.cards(t);
        if (v.winCondition != BoSolLogicWinCondition::CELLS_FULL)
            score -= 10 * static_cast<int>(list.size());
        if (list.empty()) score += 3;
        const BoSolPileDef& d = l.def(t);
        for (size_t i = 0; i < list.size(); ++i) {
            const BoSolCard& c = l.card(list[i]);
            if (!c.front) {
                score -= 5;
                continue;
            }
            if (i > 0 && l.card(list[i - 1]).front &&
                bo_sol_rules::isColorOk(d.cardsColorPuttingAllowance, c.color,
                                        l.card(list[i - 1]).color) &&
                bo_sol_rules::isSeqPuttingOk(d.cardsSeqPuttingAllowance, c.seq,
                                             l.card(list[i - 1]).seq, {}))
                score += 1;
        }
    }
    for (int r : v.reservePiles)
        if (l.def(r).maxCards == 1) score -= 2 * l.count(r);
    if (v.isAcesUp() && v.stockPile >= 0) score -= 10 * l.count(v.stockPile);
    return score;
}

// Whether the waste's top card could go anywhere.
bool isWasteTopPlayable(const BoSolLogic& l) {
    const int w = l.variant().wastePile;
    if (w < 0 || l.isEmpty(w)) return false;
    const int id = l.top(w);
    for (int p = 0; p < static_cast<int>(l.variant().piles.size()); ++p) {
        const BoSolPileKind k = l.def(p).kind;
        if (k == BoSolPileKind::STOCK || k == BoSolPileKind::WASTE) continue;
        if (l.CanDropCardHere(p, id)) return true;
    }
    return false;
}

// A stock that turns cards to the waste is searched as "press until that card shows": one
// move per waste card that could then be played, within one round of the stock.
void ExpandStock(const BoSolLogic& l, std::vector<BoSolMove>& moves, bool autoplay) {
    const int s = l.variant().stockPile;
    if (s < 0 || l.def(s).distributionType != BoSolStockDistribution::TO_WASTE ||
        l.variant().isPiramid())
        return;
    auto it = std::find_if(moves.begin(), moves.end(),
                           [](const BoSolMove& m) { return m.type == BoSolMoveType::STOCK; });
    if (it == moves.end()) return;
    moves.erase(it);
    BoSolLogic probe = l;
    Random none(0);
    const int w = l.variant().wastePile;
    auto inHand = [&](const BoSolLogic& x) { return x.count(s) + (w >= 0 ? x.count(w) : 0); };
    const int round = inHand(l) + 1;
    for (int k = 1; k <= round; ++k) {
        const int before = inHand(probe);
        if (!probe.isStockPressUseful() || !probe.PressStock(none)) break;
        probe.Settle(autoplay);  // as the game does between two presses
        // Worth stopping here when the waste's card can be played, or auto-play took one.
        if (isWasteTopPlayable(probe) || inHand(probe) < before) {
            moves.push_back({BoSolMoveType::STOCK, -1, s, k});
            if (inHand(probe) < before) break;  // the position changed: search on from there
        }
    }
}

// The moves searched from a position, each with the position it leads to, best first.
struct Child {
    BoSolMove move;
    BoSolLogic logic;
    int score;
};

std::vector<Child> Children(const BoSolLogic& l, bool autoplay, Random& random,
                            std::unordered_set<uint64_t>& seen, bool& pruned) {
    std::vector<BoSolMove> moves = l.LegalMoves();
    moves.erase(std::remove_if(moves.begin(), moves.end(),
                               [&](const BoSolMove& m) {
                                   if (isPointless(l, m)) return true;
                                   if (!isUnpromising(l, m)) return false;
                                   pruned = true;
                                   return true;
                               }),
                moves.end());
    ExpandStock(l, moves, autoplay);
    std::vector<Child> children;
    for (const BoSolMove& m : moves) {
        BoSolLogic next = l;
        bool ok = true;
        for (int k = 0; k < std::max(1, m.type == BoSolMoveType::STOCK ? m.card2 : 1) && ok; ++k) {
            ok = next.Apply(m, random);
            next.Settle(autoplay);
        }
        if (!ok || !seen.insert(Hash(next)).second) continue;
        const int score = Score(next) * 8 - Priority(l, m);
        children.push_back({m, std::move(next), score});
    }
    std::stable_sort(children.begin(), children.end(),
                     [](const Child& a, const Child& b) { return a.score > b.score; });
    return children;
}

struct Search {
    const BoSolSolver& solver;
    Random random;
    std::unordered_set<uint64_t> seen;
    std::vector<BoSolMove> path;
    int64_t nodes = 0;
    bool stopped = false;
    bool pruned = false;
    static constexpr int kMaxDepth = 600;

    bool Run(const BoSolLogic& l, int depth) {
        if (l.isWin()) return true;
        if (++nodes > solver.nodeLimit ||
            (solver.cancel && solver.cancel->load(std::memory_order_relaxed))) {
            stopped = true;
            return false;
        }
        if (depth > kMaxDepth) {
            pruned = true;
            return false;
        }
        std::vector<Child> children = Children(l, solver.autoplay, random, seen, pruned);
        for (Child& c : children) {
            path.push_back(c.move);
            if (Run(c.logic, depth + 1)) return true;
            path.pop_back();
            if (stopped) return false;
        }
        return false;
    }
};

}  // namespace

int BoSolSolution::Actions() const {
    int n = 0;
    for (const BoSolMove& m : moves) n += m.type == BoSolMoveType::STOCK ? std::max(1, m.card2) : 1;
    return n;
}

// A beam search: level by level, only the best-looking positions go on. It gives up
// completeness for reach, and finds the long wins of open games that the depth-first search
// loses itself in.
BoSolSolution Beam(const BoSolSolver& solver, const BoSolLogic& start, uint64_t seed,
                   int64_t budget, int width) {
    struct Node {
        int parent;
        BoSolMove move;
    };
    Random random(seed);
    std::vector<Node> tree;
    std::unordered_set<uint64_t> seen{Hash(start)};
    std::vector<std::pair<BoSolLogic, int>> layer;
    layer.emplace_back(start, -1);
    BoSolSolution out;
    bool pruned = false;
    for (int depth = 0; depth < 1500 && !layer.empty(); ++depth) {
        struct Candidate {
            int score;
            int parent;
            BoSolMove move;
            BoSolLogic logic;
        };
        std::vector<Candidate> next;
        for (auto& [l, index] : layer) {
            for (Child& c : Children(l, solver.autoplay, random, seen, pruned)) {
                ++out.nodes;
                if (c.logic.isWin()) {
                    std::vector<BoSolMove> path{c.move};
                    for (int i = index; i >= 0; i = tree[static_cast<size_t>(i)].parent)
                        path.push_back(tree[static_cast<size_t>(i)].move);
                    std::reverse(path.begin(), path.end());
                    out.moves = std::move(path);
                    out.result = BoSolSolveResult::WON;
                    return out;
                }
                next.push_back({c.score + random.Range(0, 4), index, c.move, std::move(c.logic)});
                if (out.nodes >= budget) return out;
            }
            if (solver.cancel && solver.cancel->load()) return out;
        }
        const size_t keep = std::min(next.size(), static_cast<size_t>(width));
        std::partial_sort(next.begin(), next.begin() + static_cast<std::ptrdiff_t>(keep),
                          next.end(),
                          [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
        layer.clear();
        for (size_t i = 0; i < keep; ++i) {
            tree.push_back({next[i].parent, next[i].move});
            layer.emplace_back(std::move(next[i].logic), static_cast<int>(tree.size()) - 1);
        }
    }
    return out;
}

BoSolSolution BoSolSolver::Solve(const BoSolLogic& start, uint64_t seed) const {
    // First a depth-first search on a quarter of the budget: it proves deals lost and wins
    // the closed games quickly; then the beam on the rest.
    BoSolSolver first = *this;
    first.nodeLimit = std::max<int64_t>(1, nodeLimit / 4);
    Search d{first, Random(seed), {}, {}, 0, false};
    d.seen.insert(Hash(start));
    BoSolSolution out;
    const bool won = d.Run(start, 0);
    out.nodes = d.nodes;
    if (won) {
        out.result = BoSolSolveResult::WON;
        out.moves = std::move(d.path);
        return out;
    }
    if (!d.stopped && !d.pruned) {
        out.result = BoSolSolveResult::LOST;
        return out;
    }
    if (cancel && cancel->load()) return out;
    BoSolSolution beam = Beam(*this, start, seed, nodeLimit - out.nodes, 120);
    beam.nodes += out.nodes;
    if (beam.result == BoSolSolveResult::WON || (cancel && cancel->load())) return beam;
    // The beam died out early (games whose lines end quickly, as Aces Up): the depth-first
    // search gets what is left of the budget, from the start again.
    const int64_t left = nodeLimit - beam.nodes;
    if (left <= first.nodeLimit) return beam;
    BoSolSolver again = *this;
    again.nodeLimit = left;
    Search e{again, Random(seed), {}, {}, 0, false};
    e.seen.insert(Hash(start));
    BoSolSolution last;
    last.nodes = beam.nodes + e.nodes;
    if (e.Run(start, 0)) {
        last.nodes = beam.nodes + e.nodes;
        last.result = BoSolSolveResult::WON;
        last.moves = std::move(e.path);
        return last;
    }
    last.nodes = beam.nodes + e.nodes;
    last.result = !e.stopped && !e.pruned ? BoSolSolveResult::LOST : BoSolSolveResult::UNKNOWN;
    return last;
}

BoSolLogic DealBoSol(const BoSolVariant& variant, uint64_t seed, bool autoplay) {
    Random random(seed);
    BoSolLogic l(variant);
    l.StartCards(random);
    l.StartGame(random);
    l.SettleAtStart();
    l.Settle(autoplay);
    return l;
}

std::string BoSolSolutionJson(int index, uint64_t seed, const BoSolSolution& s, double ms) {
    const char* result = s.result == BoSolSolveResult::WON    ? "won"
                         : s.result == BoSolSolveResult::LOST ? "lost"
                                                              : "unknown";
    std::ostringstream o;
    o << "{\"index\":" << index << ",\"seed\":" << seed << ",\"result\":\"" << result
      << "\",\"moves\":" << s.Actions() << ",\"nodes\":" << s.nodes
      << ",\"ms\":" << static_cast<int64_t>(ms + 0.5) << "}";
    return o.str();
}

}  // namespace ks
