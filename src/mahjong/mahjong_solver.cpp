/*
 * Searches depth-first for an order of matches that clears a deal. The solver works out once per
 * layout which tiles wait on which; a search object made for each Solve call adds the kinds and a
 * position that Remove and Restore change in place. At each position Dfs takes the matches that
 * cost nothing, asks isDead whether the rest is hopeless, and lets Branch try the remaining
 * matches from the best score down. Run restarts this with varying budgets and keeps the dead
 * positions between runs. A failed branch must undo its matches exactly, since all depths share
 * one position.
 */
#include "mahjong/mahjong_solver.h"

#include <algorithm>
#include <bit>
#include <unordered_set>

namespace ks {

namespace {

size_t Idx(int i) {
    return static_cast<size_t>(i);
}

// Tile 130 is bit 2 of word 2: 130 / 64 = 2 and 130 % 64 = 2.
bool HasBit(const std::vector<uint64_t>& bits, int i) {
    return (bits[Idx(i) / 64] >> (Idx(i) % 64)) & 1u;
}

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

}  // namespace

MahjongSolver::MahjongSolver(const MahjongLayout& layout) : layout_(layout), n_(layout.size()) {
    // Rounds up to whole 64-bit words: 144 tiles need (144 + 63) / 64 = 3.
    words_ = (n_ + 63) / 64;
    leftOf_.assign(Idx(n_), {});
    rightOf_.assign(Idx(n_), {});
    below_.assign(Idx(n_), {});
    for (int u = 0; u < n_; ++u) {
        // Turn each list round: where the layout has t on the left of u, leftOf_[t] gains u, so
        // taking t away leads straight to the counters it affects.
        for (const int t : layout.leftNeighbors(u)) leftOf_[Idx(t)].push_back(u);
        for (const int t : layout.rightNeighbors(u)) rightOf_[Idx(t)].push_back(u);
        for (const int t : layout.tilesAbove(u)) below_[Idx(t)].push_back(u);
    }
    // Transitive closure of "lies on", lower layers first so each tile's covers are the
    // union over the tiles directly on it, which all sit on higher layers.
    std::vector<int> order(Idx(n_));
    for (int i = 0; i < n_; ++i) order[Idx(i)] = i;
    // Higher layer numbers come first, so covers_[u] is complete before a tile beneath u merges
    // it. With C on B on A, B first gets {C}, then A gets B and the bits of B, which makes {B, C}.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return layout.tiles()[Idx(a)].layer > layout.tiles()[Idx(b)].layer;
    });
    covers_.assign(Idx(n_), std::vector<uint64_t>(Idx(words_), 0));
    for (const int t : order) {
        auto& bits = covers_[Idx(t)];
        for (const int u : layout.tilesAbove(t)) {
            bits[Idx(u) / 64] |= uint64_t{1} << (Idx(u) % 64);
            const auto& upper = covers_[Idx(u)];
            for (int w = 0; w < words_; ++w) bits[Idx(w)] |= upper[Idx(w)];
        }
    }
    under_.assign(Idx(n_), std::vector<uint64_t>(Idx(words_), 0));
    for (int t = 0; t < n_; ++t)
        for (int u = 0; u < n_; ++u)
            if (HasBit(covers_[Idx(t)], u))
                under_[Idx(u)][Idx(t) / 64] |= uint64_t{1} << (Idx(t) % 64);
    // The next tile along the same row (same layer and height), for row reasoning.
    rowNext_.assign(Idx(n_), -1);
    for (int t = 0; t < n_; ++t)
        for (const int u : layout.rightNeighbors(t))
            if (layout.tiles()[Idx(u)].baseY == layout.tiles()[Idx(t)].baseY) rowNext_[Idx(t)] = u;
    zobrist_.resize(Idx(n_));
    uint64_t seed = 0x6d61686a6f6e67ull;
    for (auto& z : zobrist_) z = SplitMix(seed);
}

// One search: the mutable position with counters kept up to date on every removal.
class MahjongSearch {
  public:
    // kinds needs one entry per tile, each in 0..41, which Solve checks beforehand. Every tile
    // starts on the table, so the counters begin as the full neighbour counts and the hash as 0.
    MahjongSearch(const MahjongSolver& solver, const std::vector<int>& kinds)
        : s_(solver), n_(solver.n_) {
        group_.resize(Idx(n_));
        present_.assign(Idx(n_), 1);
        presentBits_.assign(Idx(solver.words_), 0);
        for (int i = 0; i < n_; ++i) presentBits_[Idx(i) / 64] |= uint64_t{1} << (Idx(i) % 64);
        aboveCount_.assign(Idx(n_), 0);
        leftCount_.assign(Idx(n_), 0);
        rightCount_.assign(Idx(n_), 0);
        groupLeft_.assign(MahjongLayout::kGroupCount, 0);
        for (int i = 0; i < n_; ++i) {
            group_[Idx(i)] = MahjongLayout::MatchGroup(kinds[Idx(i)]);
            ++groupLeft_[Idx(group_[Idx(i)])];
            const auto& layout = s_.layout_;
            aboveCount_[Idx(i)] = static_cast<int>(layout.tilesAbove(i).size());
            leftCount_[Idx(i)] = static_cast<int>(layout.leftNeighbors(i).size());
            rightCount_[Idx(i)] = static_cast<int>(layout.rightNeighbors(i).size());
        }
        remaining_ = n_;
        // Each match takes two tiles of one group, so a group of odd size can never be emptied;
        // Run then skips the search and reports UNSOLVABLE.
        for (int g = 0; g < MahjongLayout::kGroupCount; ++g)
            validKinds_ &= groupLeft_[Idx(g)] % 2 == 0;
    }

    // Every run begins at the full table, because an unsuccessful Dfs has undone all its matches.
    // A run that fails within its budget has ruled out every line of play, so the deal counts as
    // unsolvable and no further run is made.
    MahjongSolveResult Run(int64_t limit) {
        MahjongSolveResult result;
        bool solved = false;
        // Short runs with shuffled tie-breaks beat one long run: a bad early choice costs a
        // whole subtree, and dead positions found by earlier runs stay known.
        int64_t total = 0;
        for (int run = 1; validKinds_ && total < limit; ++run) {
            // The unit times the Luby number gives budgets of 128, 128, 256, 128, 128, 256, 512
            // and so on, cut to what is left of the limit.
            const int64_t budget = std::min<int64_t>(limit - total, kRestartBase * Luby(run));
            nodes_ = 0;
            limit_ = budget;
            gaveUp_ = false;
            noise_ = run == 1 ? 0 : 64;
            solved = Dfs();
            total += nodes_;
            if (solved || !gaveUp_) break;
        }
        nodes_ = total;
        result.nodes = nodes_;
        if (solved) {
            result.outcome = MahjongSolveOutcome::SOLVED;
            result.moves = moves_;
        } else {
            result.outcome =
                gaveUp_ ? MahjongSolveOutcome::GAVE_UP : MahjongSolveOutcome::UNSOLVABLE;
        }
        return result;
    }

  private:
    static constexpr int64_t kRestartBase = 128;

    // The sequence 1, 1, 2, 1, 1, 2, 4, ..., counted from i = 1: position 2^k - 1 holds 2^(k-1),
    // and the positions before it repeat the start. Luby(6) lies below 7, becomes Luby(6 - 3) =
    // Luby(3) and yields 2.
    static int64_t Luby(int i) {
        for (int k = 1;; ++k) {
            const int64_t full = (int64_t{1} << k) - 1;
            if (i == full) return int64_t{1} << (k - 1);
            if (i < full) return Luby(i - static_cast<int>((int64_t{1} << (k - 1)) - 1));
        }
    }

    int Noise() {
        if (noise_ == 0) return 0;
        rng_ ^= rng_ << 13;
        rng_ ^= rng_ >> 7;
        rng_ ^= rng_ << 17;
        return static_cast<int>(rng_ % static_cast<uint64_t>(noise_ + 1));
    }

    bool isFree(int t) const {
        return present_[Idx(t)] && aboveCount_[Idx(t)] == 0 &&
               (leftCount_[Idx(t)] == 0 || rightCount_[Idx(t)] == 0);
    }

    // Updates every view of the position together: flag, bit set, neighbour counters, group size
    // and hash. The tile has to be on the table, or the counters would drop twice for it.
    void Remove(int t) {
        present_[Idx(t)] = 0;
        presentBits_[Idx(t) / 64] &= ~(uint64_t{1} << (Idx(t) % 64));
        for (const int u : s_.leftOf_[Idx(t)]) --leftCount_[Idx(u)];
        for (const int u : s_.rightOf_[Idx(t)]) --rightCount_[Idx(u)];
        for (const int u : s_.below_[Idx(t)]) --aboveCount_[Idx(u)];
        --groupLeft_[Idx(group_[Idx(t)])];
        --remaining_;
        hash_ ^= s_.zobrist_[Idx(t)];
    }

    void Restore(int t) {
        present_[Idx(t)] = 1;
        presentBits_[Idx(t) / 64] |= uint64_t{1} << (Idx(t) % 64);
        for (const int u : s_.leftOf_[Idx(t)]) ++leftCount_[Idx(u)];
        for (const int u : s_.rightOf_[Idx(t)]) ++rightCount_[Idx(u)];
        for (const int u : s_.below_[Idx(t)]) ++aboveCount_[Idx(u)];
        ++groupLeft_[Idx(group_[Idx(t)])];
        ++remaining_;
        hash_ ^= s_.zobrist_[Idx(t)];
    }

    void Match(int a, int b) {
        Remove(a);
        Remove(b);
        moves_.emplace_back(a, b);
    }

    void Unmatch() {
        const auto [a, b] = moves_.back();
        moves_.pop_back();
        Restore(b);
        Restore(a);
    }

    // Free tiles by group, in table order.
    void CollectFree(std::vector<std::vector<int>>& freeBy) const {
        for (auto& list : freeBy) list.clear();
        for (int t = 0; t < n_; ++t)
            if (isFree(t)) freeBy[Idx(group_[Idx(t)])].push_back(t);
    }

    // Two tiles can go together only if neither lies on the other. The closure of the full layout
    // stays right during play, since a tile in the middle of a chain cannot leave before those
    // above it.
    bool isCompatible(int x, int y) const {
        return !HasBit(s_.covers_[Idx(x)], y) && !HasBit(s_.covers_[Idx(y)], x);
    }

    // Positions that can never be cleared: a tile whose every partner lies on it or under
    // it, a group of four that cannot be split into two pairs that can both go, or forced
    // matches that wait on each other in a circle.
    bool isDead() const {
        auto& byGroup = scratchGroups_;
        for (auto& list : byGroup) list.clear();
        for (int t = 0; t < n_; ++t)
            if (present_[Idx(t)]) byGroup[Idx(group_[Idx(t)])].push_back(t);
        auto& forced = scratchForced_;
        forced.clear();
        for (const auto& m : byGroup) {
            for (const int x : m) {
                const bool partnered = std::any_of(
                    m.begin(), m.end(), [&](int y) { return y != x && isCompatible(x, y); });
                if (!partnered) return true;
            }
            // Two tiles left have one way to go, so that match is forced. Larger groups than four
            // pass on the partner test alone: the 16 tiles of kinds 30..33 are examined by splits
            // only once four are left.
            if (m.size() == 2) {
                forced.emplace_back(m[0], m[1]);
            } else if (m.size() == 4) {
                static constexpr int kSplits[3][4] = {{0, 1, 2, 3}, {0, 2, 1, 3}, {0, 3, 1, 2}};
                int ways = 0;
                std::pair<int, int> p1, p2;
                for (const auto& split : kSplits) {
                    const std::pair<int, int> a{m[Idx(split[0])], m[Idx(split[1])]};
                    const std::pair<int, int> b{m[Idx(split[2])], m[Idx(split[3])]};
                    if (!isCompatible(a.first, a.second) || !isCompatible(b.first, b.second))
                        continue;
                    // If each pair has to go before the other, neither can start, so this split is
                    // out.
                    if (mustPrecede(a, b) && mustPrecede(b, a)) continue;
                    ++ways;
                    p1 = a;
                    p2 = b;
                }
                if (ways == 0) return true;
                // With one split left, both its pairs are certain and join the order check. The
                // three splits share no pair, so with two or more left no pair is certain and
                // nothing is added.
                if (ways == 1) {
                    forced.push_back(p1);
                    forced.push_back(p2);
                }
            }
        }
        return hasCycle(forced);
    }

    // Two tiles of one layer that touch, or lie in one row, can only go together from the
    // open ends: orders them left to right and lists the tiles between them.
    bool isRowPair(int& a, int& b, std::vector<int>* between) const {
        const auto& tiles = s_.layout_.tiles();
        if (tiles[Idx(a)].layer != tiles[Idx(b)].layer) return false;
        if (tiles[Idx(a)].baseX > tiles[Idx(b)].baseX) std::swap(a, b);
        const auto& rightOfA = s_.layout_.rightNeighbors(a);
        // A touching pair returns before between is cleared, so callers clear it themselves. They
        // read it only after a true result, because a walk that ends at a gap leaves tiles in it.
        if (std::find(rightOfA.begin(), rightOfA.end(), b) != rightOfA.end()) return true;
        if (tiles[Idx(a)].baseY != tiles[Idx(b)].baseY) return false;
        if (between) between->clear();
        for (int t = s_.rowNext_[Idx(a)]; t >= 0; t = s_.rowNext_[Idx(t)]) {
            if (t == b) return true;
            if (between) between->push_back(t);
        }
        return false;
    }

    // Whether pair p has to go before pair q.
    bool mustPrecede(std::pair<int, int> p, std::pair<int, int> q) const {
        const auto inP = [&](int t) { return t == p.first || t == p.second; };
        const auto inQ = [&](int t) { return t == q.first || t == q.second; };
        for (const int x : {q.first, q.second})
            if (HasBit(s_.covers_[Idx(x)], p.first) || HasBit(s_.covers_[Idx(x)], p.second))
                return true;
        int a = q.first, b = q.second;
        // The tiles of such a pair close each other's inner sides, so the outer sides must be
        // open: whatever touches the left of a or the right of b goes first. isRowPair has put the
        // left tile in a.
        if (isRowPair(a, b, nullptr)) {
            for (const int t : s_.layout_.leftNeighbors(a))
                if (inP(t)) return true;
            for (const int t : s_.layout_.rightNeighbors(b))
                if (inP(t)) return true;
        }
        a = p.first;
        b = p.second;
        auto& between = scratchBetween_;
        between.clear();
        if (isRowPair(a, b, &between))
            for (const int t : between)
                if (inQ(t)) return true;
        return false;
    }

    // Pair j must go before pair k when a tile of j lies on a tile of k.
    bool hasCycle(const std::vector<std::pair<int, int>>& pairs) const {
        const size_t p = pairs.size();
        if (p < 2) return false;
        // Scratch kept between calls: the searcher asks this at every position.
        auto& pairOf = scratchPairOf_;
        // Maps a tile to its forced pair; -1 marks a tile without one, which adds no ordering.
        pairOf.assign(Idx(n_), -1);
        for (size_t k = 0; k < p; ++k) {
            pairOf[Idx(pairs[k].first)] = static_cast<int>(k);
            pairOf[Idx(pairs[k].second)] = static_cast<int>(k);
        }
        auto& before = scratchBefore_;
        if (before.size() < p) before.resize(p);
        for (size_t k = 0; k < p; ++k) before[k].clear();
        const auto addBefore = [&](size_t k, const std::vector<int>& list) {
            for (const int u : list) {
                const int j = present_[Idx(u)] ? pairOf[Idx(u)] : -1;
                if (j >= 0 && static_cast<size_t>(j) != k) before[k].push_back(j);
            }
        };
        for (size_t k = 0; k < p; ++k) {
            // What lies beyond the open ends goes first, what lies between them stays
            // until they are gone.
            int a = pairs[k].first, b = pairs[k].second;
            auto& between = scratchBetween_;
            between.clear();
            if (isRowPair(a, b, &between)) {
                addBefore(k, s_.layout_.leftNeighbors(a));
                addBefore(k, s_.layout_.rightNeighbors(b));
                for (const int t : between) {
                    const int j = pairOf[Idx(t)];
                    // Here the order turns round: k goes before j, so k is entered in the list of
                    // j.
                    if (j >= 0 && static_cast<size_t>(j) != k)
                        before[Idx(j)].push_back(static_cast<int>(k));
                }
            }

            for (const int x : {pairs[k].first, pairs[k].second}) {
                const auto& cov = s_.covers_[Idx(x)];
                for (int w = 0; w < s_.words_; ++w) {
                    uint64_t bits = cov[Idx(w)] & presentBits_[Idx(w)];
                    while (bits) {
                        const int u = w * 64 + std::countr_zero(bits);
                        bits &= bits - 1;
                        const int j = pairOf[Idx(u)];
                        if (j >= 0 && static_cast<size_t>(j) != k) before[k].push_back(j);
                    }
                }
            }
        }
        // Depth-first colouring: 1 on the path, 2 done.
        auto& colour = scratchColour_;
        colour.assign(p, 0);
        auto& stack = scratchStack_;
        stack.clear();
        for (size_t start = 0; start < p; ++start) {
            if (colour[start]) continue;
            stack.emplace_back(static_cast<int>(start), 0);
            colour[start] = 1;
            while (!stack.empty()) {
                // node and next refer into stack, and emplace_back may move its storage, so
                // nothing uses them after the push; the next round fetches them anew.
                auto& [node, next] = stack.back();
                if (next < before[Idx(node)].size()) {
                    const int j = before[Idx(node)][next++];
                    // A pair still on the path waits, through others, on itself. If pair 0 lists 1
                    // and pair 1 lists 0, the walk goes 0, 1 and meets 0 with colour 1.
                    if (colour[Idx(j)] == 1) return true;
                    if (colour[Idx(j)] == 0) {
                        colour[Idx(j)] = 1;
                        stack.emplace_back(j, 0);
                    }
                } else {
                    colour[Idx(node)] = 2;
                    stack.pop_back();
                }
            }
        }
        return false;
    }

    // How much a match opens up: tiles it frees, counting double those that can then be
    // matched at once, and how many tiles still lie under the pair.
    int Score(int a, int b, const std::vector<std::vector<int>>& freeBy) {
        // Plays the match on the real position to see what it frees, then puts both tiles back
        // before the weights are taken. freeBy must describe the position before the match,
        // because Touch compares with it.
        Remove(a);
        Remove(b);
        int score = 0;
        const auto count = [&](int t) {
            for (const int u : s_.leftOf_[Idx(t)]) Touch(u, freeBy, score);
            for (const int u : s_.rightOf_[Idx(t)]) Touch(u, freeBy, score);
            for (const int u : s_.below_[Idx(t)]) Touch(u, freeBy, score);
        };
        count(a);
        count(b);
        Restore(b);
        Restore(a);
        return score + Weight(a) + Weight(b);
    }

    // What still waits on a tile: everything under it, and the row it closes off.
    int Weight(int t) const {
        int under = 0;
        for (int w = 0; w < s_.words_; ++w)
            under += std::popcount(s_.under_[Idx(t)][Idx(w)] & presentBits_[Idx(w)]);
        int row = 0;
        // A free tile has an open side. If both are open, the walk goes right, finds no present
        // neighbour and leaves row at 0.
        const bool openLeft = leftCount_[Idx(t)] == 0;
        // Walk the row away from the open side.
        int cur = t;
        for (int steps = 0; steps < 24; ++steps) {
            const auto& side =
                openLeft ? s_.layout_.rightNeighbors(cur) : s_.layout_.leftNeighbors(cur);
            int step = -1;
            for (const int u : side)
                if (present_[Idx(u)]) {
                    step = u;
                    break;
                }
            if (step < 0) break;
            ++row;
            cur = step;
        }
        // A tile over 3 others with 5 in its row weighs 2 * 3 + 5 = 11.
        return 2 * under + row;
    }

    void Touch(int u, const std::vector<std::vector<int>>& freeBy, int& score) const {
        if (!isFree(u)) return;
        const auto& same = freeBy[Idx(group_[Idx(u)])];
        // Already free before this match: no gain.
        if (std::find(same.begin(), same.end(), u) != same.end()) return;
        // 5 when the group had a free tile before the match, 2 when it had none. A tile under both
        // a and b is counted for each.
        score += same.empty() ? 2 : 5;
    }

    // Returns true with the winning matches left in moves_; on false the position is as it was on
    // entry. A false with gaveUp_ set only means the budget ran out, so nothing may then be
    // recorded as dead.
    bool Dfs() {
        if (remaining_ == 0) return true;
        if (++nodes_ > limit_) {
            gaveUp_ = true;
            return false;
        }
        // The hash depends on which tiles are gone, not on their order, so a position reached
        // another way is recognised.
        if (dead_.count(hash_)) return false;
        const uint64_t entryHash = hash_;
        const size_t mark = moves_.size();
        // Shared by every depth: Branch reads it only before it goes deeper.
        auto& freeBy = scratchFree_;

        // Every free tile of a group whose remaining tiles are all free can go now: the
        // group is only ever matched within itself and taking tiles never blocks others.
        for (bool progress = true; progress;) {
            progress = false;
            // Collect again on each pass, since the matches just made can free tiles that complete
            // another group. The last pass makes no match, so freeBy fits the position that Branch
            // gets.
            CollectFree(freeBy);
            for (int g = 0; g < MahjongLayout::kGroupCount; ++g) {
                const auto& list = freeBy[Idx(g)];
                // With two of four tiles free, 2 != 4 and the group waits for Branch, as the
                // choice of partners may matter.
                if (list.empty() || static_cast<int>(list.size()) != groupLeft_[Idx(g)]) continue;
                for (size_t i = 0; i + 1 < list.size(); i += 2) Match(list[i], list[i + 1]);
                progress = true;
            }
        }
        if (remaining_ == 0) return true;

        bool solved = false;
        // Without forced matches the hash is the one checked above; after them it is a new
        // position that may already be known as dead.
        if (moves_.size() == mark || !dead_.count(hash_)) {
            if (!isDead()) solved = Branch(freeBy);
            if (!solved && !gaveUp_) dead_.insert(hash_);
        }
        if (solved) return true;
        while (moves_.size() > mark) Unmatch();
        // The entry position leads by costless matches to one that failed, so it is dead as well.
        if (!gaveUp_) dead_.insert(entryHash);
        return false;
    }

    bool Branch(const std::vector<std::vector<int>>& freeBy) {
        struct Candidate {
            int a, b, score;
        };
        std::vector<Candidate> candidates;
        // Tile numbers are copied out before the first Dfs, which overwrites the lists behind
        // freeBy.
        for (const auto& list : freeBy)
            for (size_t i = 0; i < list.size(); ++i)
                for (size_t j = i + 1; j < list.size(); ++j)
                    candidates.push_back({list[i], list[j], 0});
        // On later runs the noise of up to 64 can make up for a gap of 32 points, because scores
        // are doubled. Equal results keep the order in which they were found.
        for (auto& c : candidates) c.score = Score(c.a, c.b, freeBy) * 2 + Noise();
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Candidate& x, const Candidate& y) { return x.score > y.score; });
        for (const auto& c : candidates) {
            Match(c.a, c.b);
            if (Dfs()) return true;
            // The match is undone even when the budget is gone, so that the next run finds the
            // full table.
            Unmatch();
            if (gaveUp_) return false;
        }
        return false;
    }

    const MahjongSolver& s_;
    int n_;
    std::vector<int> group_;
    std::vector<char> present_;
    std::vector<uint64_t> presentBits_;
    std::vector<int> aboveCount_, leftCount_, rightCount_, groupLeft_;
    int remaining_ = 0;
    bool validKinds_ = true;
    uint64_t hash_ = 0;
    std::unordered_set<uint64_t> dead_;
    std::vector<std::pair<int, int>> moves_;
    int64_t nodes_ = 0, limit_ = 0;
    bool gaveUp_ = false;
    int noise_ = 0;
    uint64_t rng_ = 0x9e3779b97f4a7c15ull;
    std::vector<std::vector<int>> scratchFree_ =
        std::vector<std::vector<int>>(MahjongLayout::kGroupCount);
    mutable std::vector<std::vector<int>> scratchGroups_ =
        std::vector<std::vector<int>>(MahjongLayout::kGroupCount);
    mutable std::vector<std::pair<int, int>> scratchForced_;
    mutable std::vector<int> scratchBetween_, scratchPairOf_;
    mutable std::vector<std::vector<int>> scratchBefore_;
    mutable std::vector<char> scratchColour_;
    mutable std::vector<std::pair<int, size_t>> scratchStack_;
};

// Each call builds a new search, so dead positions never carry over to another deal: the hash
// tells only which tiles are gone, and with other kinds the same position could be winnable.
MahjongSolveResult MahjongSolver::Solve(const std::vector<int>& kinds) const {
    MahjongSolveResult result;
    // A deal that does not fit the layout, or holds kinds the game has no picture for,
    // cannot be cleared.
    const bool kindsValid = std::all_of(
        kinds.begin(), kinds.end(), [](int k) { return k >= 0 && k < MahjongLayout::kKindCount; });
    if (static_cast<int>(kinds.size()) != n_ || !kindsValid) {
        result.outcome = MahjongSolveOutcome::UNSOLVABLE;
        return result;
    }
    return MahjongSearch(*this, kinds).Run(nodeLimit);
}

}  // namespace ks
