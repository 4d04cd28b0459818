#include "bonus/bo_sol_solver.h"

#include <algorithm>
#include <chrono>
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
// Cards that never leave a pile again (a discard, Golf's foundation, a foundation nothing is
// taken from) matter only by their number and the top card, so two positions that differ in
// how such a pile was filled count as one.
bool isTopOnly(const BoSolLogic& l, int p) {
    const BoSolPileDef& d = l.def(p);
    if (d.cardsCanBeTaken) return false;
    const int s = l.variant().stockPile;
    if (s >= 0 && l.def(s).distributionType == BoSolStockDistribution::SHUFFLE) return false;
    switch (d.kind) {
        case BoSolPileKind::CELL:
        case BoSolPileKind::RESERVE:
            return true;
        case BoSolPileKind::WASTE:
            return s < 0 || l.def(s).drawsLeft == 0;
        default:
            return false;
    }
}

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
        if (isTopOnly(l, static_cast<int>(p))) {
            h = Mix(h, pile.size());
            if (!pile.empty()) {
                const BoSolCard& c = l.card(pile.back());
                h = Mix(h, static_cast<uint64_t>(c.color * 32 + c.seq * 2 + (c.front ? 1 : 0)));
            }
            continue;
        }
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
    uint64_t hash;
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
        const uint64_t hash = Hash(next);
        if (!ok || !seen.insert(hash).second) continue;
        const int score = Score(next) * 8 - Priority(l, m);
        children.push_back({m, std::move(next), score, hash});
    }
    std::stable_sort(children.begin(), children.end(),
                     [](const Child& a, const Child& b) { return a.score > b.score; });
    return children;
}

using Clock = std::chrono::steady_clock;

// The node limit, the cancel flag and the clock, in one test.
struct Stop {
    const BoSolSolver& solver;
    Clock::time_point deadline;
    bool timed;
    explicit Stop(const BoSolSolver& s)
        : solver(s),
          deadline(Clock::now() +
                   std::chrono::microseconds(static_cast<int64_t>(s.timeLimitMs * 1000))),
          timed(s.timeLimitMs > 0) {}
    bool operator()(int64_t nodes) const {
        if (solver.cancel && solver.cancel->load(std::memory_order_relaxed)) return true;
        return timed && (nodes & 63) == 0 && Clock::now() >= deadline;
    }
};

// The depth-first search. Every position it has met is remembered; when the budget stops it,
// the positions it had not finished are forgotten again on the way back, so that a later Run
// with more budget walks back along the same line and goes on where this one stopped.
struct Search {
    const BoSolSolver& solver;
    const Stop& stop;
    Random random;
    std::unordered_set<uint64_t> seen;
    std::vector<BoSolMove> path;
    int64_t nodes = 0;
    int64_t limit = 0;
    bool stopped = false;
    bool pruned = false;
    static constexpr int kMaxDepth = 600;

    Search(const BoSolSolver& s, const Stop& st, const BoSolLogic& start, uint64_t seed)
        : solver(s), stop(st), random(seed) {
        seen.insert(Hash(start));
    }

    // Searches on from the start with `budget` more positions.
    bool Resume(const BoSolLogic& start, int64_t budget) {
        limit = nodes + budget;
        stopped = false;
        path.clear();
        return Run(start, 0);
    }

    bool Run(const BoSolLogic& l, int depth) {
        if (l.isWin()) return true;
        if (++nodes > limit || stop(nodes)) {
            stopped = true;
            return false;
        }
        if (depth > kMaxDepth) {
            pruned = true;
            return false;
        }
        std::vector<Child> children = Children(l, solver.autoplay, random, seen, pruned);
        for (size_t i = 0; i < children.size(); ++i) {
            path.push_back(children[i].move);
            if (Run(children[i].logic, depth + 1)) return true;
            path.pop_back();
            if (stopped) {
                for (size_t j = i; j < children.size(); ++j) seen.erase(children[j].hash);
                return false;
            }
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
BoSolSolution Beam(const BoSolSolver& solver, const Stop& stop, const BoSolLogic& start,
                   uint64_t seed, int64_t budget, int width) {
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
            if (stop(0)) return out;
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
    // the closed games quickly; then the beam on most of the rest; then the depth-first search
    // goes on where it stopped with whatever is left.
    const Stop stop(*this);
    Search d(*this, stop, start, seed);
    BoSolSolution out;
    auto finish = [&](bool won) {
        out.nodes += d.nodes;
        if (won) {
            out.result = BoSolSolveResult::WON;
            out.moves = d.path;
        } else if (!d.stopped && !d.pruned) {
            out.result = BoSolSolveResult::LOST;
        }
        return out;
    };
    const int64_t first = std::max<int64_t>(1, nodeLimit / 4);
    const bool won = d.Resume(start, first);
    if (won || !d.stopped || stop(0)) return finish(won);
    BoSolSolution beam = Beam(*this, stop, start, seed, (nodeLimit - d.nodes) * 2 / 3, 120);
    if (beam.result == BoSolSolveResult::WON || stop(0)) {
        beam.nodes += d.nodes;
        return beam;
    }
    out.nodes = beam.nodes;
    const int64_t left = nodeLimit - d.nodes - beam.nodes;
    if (left <= 0) return finish(false);
    return finish(d.Resume(start, left));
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

uint64_t FindWinnableSeed(const BoSolVariant& variant, Random& random, double budgetMs,
                          bool autoplay, bool* won, int64_t nodesPerTry,
                          const std::atomic<bool>* cancel) {
    const Clock::time_point start = Clock::now();
    auto spent = [&] {
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    uint64_t first = 0;
    for (int tries = 0;; ++tries) {
        const uint64_t seed = (static_cast<uint64_t>(random.Range(0, 1 << 30)) << 30) ^
                              static_cast<uint64_t>(random.Range(0, 1 << 30));
        if (tries == 0) first = seed;
        const double left = budgetMs - spent();
        if (tries > 0 && (left <= 0 || (cancel && cancel->load()))) break;
        BoSolSolver solver;
        solver.cancel = cancel;
        solver.autoplay = autoplay;
        solver.nodeLimit = nodesPerTry;
        solver.timeLimitMs = std::max(left, 1.0);
        if (solver.Solve(DealBoSol(variant, seed, autoplay), seed).result ==
            BoSolSolveResult::WON) {
            if (won) *won = true;
            return seed;
        }
    }
    if (won) *won = false;
    return first;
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
