/*
 * Estimates how hard a level is by playing it through over many random deals and averaging how
 * much of the board comes off. The cover graph is built once and shared by the deals, while each
 * deal works on its own fresh copy of the pieces. Index i means record i of level.cards in the
 * layout, the graph and that copy alike, so all three must keep that order. One generator runs
 * through all the deals, so each gets its own shuffle.
 */
#include "playtest.h"

#include <utility>
#include <vector>

#include "board_analysis.h"
#include "board_layout.h"
#include "engine/random.h"
#include "level_converter.h"
#include "maingame/play_rules.h"

namespace ks::design {

namespace {

// The game's own rules; an empty waste (-1) takes nothing.
bool Fits(int seq, int waste) {
    return waste >= 0 && isSequenceOk(waste, seq);
}

// Removed pieces are only marked gone, not erased, because the cover graph refers to them by
// index.
struct Piece {
    BoardObject o;
    int color = 0, seq = 0;
    bool gone = false;
};

// One deal played to its end; returns the share of playing cards played.
double PlayOnce(const Level& level, const CoverGraph& graph, Random& rng) {
    std::vector<Piece> board;
    std::vector<std::pair<int, int>> values;  // colour, rank of every plain card and stock card
    for (const auto& c : level.cards) {
        Piece p;
        p.o = FromRecord(*c, kDefaultBoardSizeX);
        board.push_back(p);
        if (p.o.isPlainCard()) values.push_back({c->color, c->seq});
    }
    for (const auto& c : level.deck) values.push_back({c->color, c->seq});
    // The record decides which values exist, not where they land. With 20 plain cards and a stock
    // of 10, the first 20 shuffled pairs go to the board and the last 10 to the stock.
    rng.Shuffle(values);
    size_t next = 0;
    int cards = 0;
    for (Piece& p : board) {
        if (!p.o.isPlainCard()) continue;
        p.color = values[next].first, p.seq = values[next].second;
        ++next, ++cards;
    }
    // Ranks are enough here: colour only serves to break seals, and only board cards do that.
    std::vector<int> stock;
    while (next < values.size()) stock.push_back(values[next++].second);
    int waste = -1;
    if (!stock.empty()) waste = stock.back(), stock.pop_back();

    const auto covered = [&](size_t i) {
        for (int a : graph.above[i])
            if (!board[static_cast<size_t>(a)].gone) return true;
        return false;
    };
    const auto playable = [&](size_t i) {
        const Piece& p = board[i];
        return !p.gone && p.o.isPlainCard() && !covered(i) && p.o.cover != Cover::BUSH &&
               p.o.ribbons == 0 && p.o.chains == 0 && p.o.SealCount() == 0;
    };
    int played = 0;
    // Each pass uses up a piece, a layer of ice or a stock card, so the loop must end.
    while (true) {
        // Tools and pieces first: they cost nothing.
        bool acted = false;
        for (size_t i = 0; i < board.size(); ++i) {
            Piece& p = board[i];
            if (p.gone || covered(i)) continue;
            switch (p.o.kind) {
                case ObjectKind::COIN:
                case ObjectKind::EMERALD:
                    p.gone = acted = true;
                    break;
                // A sickle clears every bush at once, but a hammer takes one chain off each card,
                // so a doubly chained card needs two.
                case ObjectKind::SICKLE:
                    for (Piece& q : board)
                        if (!q.gone && q.o.cover == Cover::BUSH) q.o.cover = Cover::NONE;
                    p.gone = acted = true;
                    break;
                case ObjectKind::HAMMER:
                    for (Piece& q : board)
                        if (!q.gone && q.o.chains > 0) --q.o.chains;
                    p.gone = acted = true;
                    break;
                case ObjectKind::KEY:
                    // The key leaves together with the first lock still on the board, or waits
                    // while that lock is covered.
                    for (size_t j = 0; j < board.size(); ++j) {
                        if (board[j].gone || board[j].o.kind != ObjectKind::LOCK) continue;
                        if (!covered(j)) board[j].gone = p.gone = acted = true;
                        break;
                    }
                    break;
                default:
                    break;
            }
        }
        // Scan again after any removal, since it may uncover a piece at an index already passed.
        if (acted) continue;
        int best = -1;
        double bestScore = -1;
        for (size_t i = 0; i < board.size(); ++i) {
            if (!playable(i) || !Fits(board[i].seq, waste)) continue;
            const bool iced = board[i].o.cover == Cover::ICE;
            // Mark the card gone for the moment so that the checks below see the board after the
            // move. An iced card would stay, so it uncovers nothing. One follow-up and two
            // uncovered pieces score 10 + 2 * 3 = 16.
            if (!iced) board[i].gone = true;
            double score = 0;
            for (size_t j = 0; j < board.size(); ++j)
                if (j != i && playable(j) && Fits(board[j].seq, board[i].seq)) score += 10;
            for (int b : graph.below[i])
                if (!board[static_cast<size_t>(b)].gone && !covered(static_cast<size_t>(b)))
                    score += 3;
            if (!iced) board[i].gone = false;
            // The first of equal scores wins, and the start of -1 lets a card scoring 0 be taken.
            if (score > bestScore) bestScore = score, best = static_cast<int>(i);
        }
        if (best < 0) {
            if (stock.empty()) break;
            waste = stock.back();
            stock.pop_back();
            continue;
        }
        Piece& p = board[static_cast<size_t>(best)];
        waste = p.seq;
        if (p.o.cover == Cover::ICE) {
            p.o.cover = Cover::NONE;  // the ice goes to the waste, the card stays
        } else {
            p.gone = true;
            ++played;
            if (p.o.cover == Cover::SCISSORS)
                for (Piece& q : board)
                    if (!q.gone && q.o.ribbons > 0) --q.o.ribbons;
        }
        // One seal of the played suit breaks on every card.
        for (Piece& q : board) {
            if (q.gone) continue;
            for (int& s : q.o.seals) {
                if (s > 0 && isSealBrokenBy(s, p.color)) {
                    s = 0;
                    break;
                }
            }
        }
    }
    // Lifting ice is not counted in played, so the share cannot pass 1.
    return cards ? static_cast<double>(played) / cards : 1.0;
}

}  // namespace

PlaytestResult Playtest(const Level& level, int deals, std::uint64_t seed) {
    PlaytestResult result;
    if (deals <= 0) return result;
    BoardLayout layout;
    for (const auto& c : level.cards) layout.push_back(FromRecord(*c, kDefaultBoardSizeX));
    const CoverGraph graph = BuildCoverGraph(layout);
    Random rng(seed);
    for (int d = 0; d < deals; ++d) {
        const double share = PlayOnce(level, graph, rng);
        result.cleared += share;
        result.perfect += share >= 1.0 ? 1 : 0;
    }
    result.cleared /= deals;
    result.perfect /= deals;
    return result;
}

}  // namespace ks::design
