/*
 * Judges a board layout by the order of its list, in which later objects lie on top of earlier
 * ones. Pairs of outlines that collide become a cover graph, whose entries are list indexes. The
 * geometry check combines that graph with overlap depths and visible fractions, while the piece
 * check only compares counts and ranges. The clearing simulation builds the graph once, then
 * removes uncovered objects from a copy of the board until nothing more can go. The functions
 * share no state and can be called in any order; problems come back as texts, and an empty list
 * means that none was found.
 */
#include "board_analysis.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace ks::design {

namespace {

// In layout pixels: a piece and a card that overlap must do so by at least 12, and two pieces must
// stay at least 10 apart.
constexpr double kMinPieceOverlap = 12.0;
constexpr double kMinPieceGap = 10.0;

std::string Name(const BoardLayout& layout, int i) {
    return std::string(KindName(layout[static_cast<size_t>(i)].kind)) + " #" + std::to_string(i);
}

// Plays needed, on average, before a card's seals have all broken: a colour seal waits for
// one suit in four, a group seal for one in two.
int SealPlays(const BoardObject& o) {
    int plays = 0;
    for (int s : o.seals) {
        // Types 1 and 5 count 2 plays, other positive types 4, and empty slots nothing. Seals 1,
        // 3, 0, 0 therefore need 2 + 4 = 6 plays.
        if (s == 1 || s == 5)
            plays += 2;
        else if (s > 0)
            plays += 4;
    }
    return plays;
}

}  // namespace

std::vector<int> CoverGraph::Depths() const {
    std::vector<int> depth(size(), 0);
    // Coverers come later in the list, so walking backwards sees them first.
    for (int i = static_cast<int>(size()) - 1; i >= 0; --i) {
        // With no coverers this stays 0. With coverers at depths 0 and 2 it becomes 3, because the
        // deepest one decides.
        int d = 0;
        for (int a : above[static_cast<size_t>(i)])
            d = std::max(d, depth[static_cast<size_t>(a)] + 1);
        depth[static_cast<size_t>(i)] = d;
    }
    return depth;
}

std::vector<bool> CoverGraph::Ancestors(int i) const {
    std::vector<bool> seen(size(), false);
    // Starts from the direct coverers, so i itself is not marked. The list is a copy, because the
    // loop uses it up as its stack.
    std::vector<int> todo = above[static_cast<size_t>(i)];
    while (!todo.empty()) {
        const int j = todo.back();
        todo.pop_back();
        // An object can be reached along several paths. Skipping it the second time keeps shared
        // coverers from being expanded again.
        if (seen[static_cast<size_t>(j)]) continue;
        seen[static_cast<size_t>(j)] = true;
        for (int a : above[static_cast<size_t>(j)]) todo.push_back(a);
    }
    return seen;
}

std::vector<bool> CoverGraph::Descendants(int i) const {
    std::vector<bool> seen(size(), false);
    // The same walk as in Ancestors, but down the `below` lists; i itself is again left unmarked.
    std::vector<int> todo = below[static_cast<size_t>(i)];
    while (!todo.empty()) {
        const int j = todo.back();
        todo.pop_back();
        if (seen[static_cast<size_t>(j)]) continue;
        seen[static_cast<size_t>(j)] = true;
        for (int b : below[static_cast<size_t>(j)]) todo.push_back(b);
    }
    return seen;
}

CoverGraph BuildCoverGraph(const BoardLayout& layout) {
    CoverGraph g;
    // Both lists get an entry for every object, even one that touches nothing, so they can be
    // indexed by layout position.
    g.above.resize(layout.size());
    g.below.resize(layout.size());
    std::vector<Outline> outlines;
    outlines.reserve(layout.size());
    for (const auto& o : layout) outlines.push_back(o.outline());
    for (size_t i = 0; i < layout.size(); ++i) {
        for (size_t j = i + 1; j < layout.size(); ++j) {
            // A piece never covers anything, but it can be covered: only the later object j is
            // tested, not i.
            if (layout[j].isPiece()) continue;
            // Half of each diagonal is the radius of the circle around that outline. Two outlines
            // of 60 by 80 have diagonals of 100, so with centres more than 100 apart they can't
            // meet and the costlier test is skipped.
            const double reach = (std::hypot(outlines[i].width, outlines[i].height) +
                                  std::hypot(outlines[j].width, outlines[j].height)) /
                                 2;
            if (std::hypot(outlines[i].x - outlines[j].x, outlines[i].y - outlines[j].y) > reach)
                continue;
            if (Collide(outlines[i], outlines[j])) {
                // Each edge is stored in both directions and runs from a lower index to a higher
                // one. Depths relies on this when it walks the list backwards.
                g.above[i].push_back(static_cast<int>(j));
                g.below[j].push_back(static_cast<int>(i));
            }
        }
    }
    return g;
}

std::vector<std::string> CheckLayoutGeometry(const BoardLayout& layout) {
    std::vector<std::string> problems;
    std::vector<Outline> outlines;
    for (const auto& o : layout) outlines.push_back(o.outline());
    const CoverGraph graph = BuildCoverGraph(layout);
    for (size_t i = 0; i < layout.size(); ++i) {
        const int ii = static_cast<int>(i);
        if (!InsideBoard(outlines[i])) problems.push_back(Name(layout, ii) + " leaves the board");
        std::vector<Outline> above;  // the later outlines that reach over this one
        for (size_t j = i + 1; j < layout.size(); ++j) {
            // The same circle test as in BuildCoverGraph, widened by the piece gap so that pieces
            // which nearly touch still get measured.
            const double reach = (std::hypot(outlines[i].width, outlines[i].height) +
                                  std::hypot(outlines[j].width, outlines[j].height)) /
                                 2;
            if (std::hypot(outlines[i].x - outlines[j].x, outlines[i].y - outlines[j].y) >
                reach + kMinPieceGap)
                continue;  // far apart
            const bool pieces = layout[i].isPiece() || layout[j].isPiece();
            // Positive is the overlap in pixels; negative is a gap.
            const double depth = OverlapDepth(outlines[i], outlines[j]);
            // Pieces are collected here too: they don't cover anything in the graph, but they do
            // hide what is under them. This must come before the branch for two pieces, which
            // skips the rest of the loop.
            if (depth > 0) above.push_back(outlines[j]);
            if (layout[i].isPiece() && layout[j].isPiece()) {
                // Two pieces that are apart but by less than 10 px are reported as well: a depth
                // of -4 is a problem, -10 is not.
                if (depth > -kMinPieceGap)
                    problems.push_back(Name(layout, ii) + " touches " +
                                       Name(layout, static_cast<int>(j)));
                continue;
            }
            const double minOverlap = pieces ? kMinPieceOverlap : kMinOverlap;
            // A pair is clear when it is plainly apart, or when it overlaps deeply enough and the
            // collide points agree. The second test matters because the cover graph uses Collide:
            // an overlap the player sees must also count as covering.
            const bool clear =
                depth <= -kMinGap || (depth >= minOverlap && Collide(outlines[i], outlines[j]));
            if (!clear)
                problems.push_back(Name(layout, ii) + " and " + Name(layout, static_cast<int>(j)) +
                                   " overlap unclearly (" + std::to_string(depth) + " px)");
        }
        const double visible = VisibleFraction(outlines[i], above.begin(), above.end());
        const double need = layout[i].isPiece() ? kMinVisiblePiece : kMinVisibleCard;
        if (visible < need)
            problems.push_back(Name(layout, ii) + " is hidden (" +
                               std::to_string(static_cast<int>(visible * 100)) + "% in sight)");
        // Uses the graph and not `above`, since another piece lying over this one would not cover
        // it.
        if (layout[i].isPiece() && graph.above[i].empty())
            problems.push_back(Name(layout, ii) + " lies uncovered at the start");
    }
    return problems;
}

std::vector<std::string> CheckPieces(const BoardLayout& layout) {
    std::vector<std::string> problems;
    int sickles = 0, hammers = 0, keys = 0, locks = 0, scissors = 0, bushes = 0;
    int mostChains = 0, mostRibbons = 0;
    for (size_t i = 0; i < layout.size(); ++i) {
        const BoardObject& o = layout[i];
        const int ii = static_cast<int>(i);
        switch (o.kind) {
            case ObjectKind::SICKLE:
                ++sickles;
                break;
            case ObjectKind::HAMMER:
                ++hammers;
                break;
            case ObjectKind::KEY:
                ++keys;
                break;
            case ObjectKind::LOCK:
                ++locks;
                break;
            default:
                break;
        }
        // The maximum counts are tested too, so an object with room for ribbons but none left
        // still counts as decorated.
        const bool decorated =
            o.cover != Cover::NONE || o.maxRibbons || o.maxChains || o.maxSeals || o.SealCount();
        // Objects other than plain cards may carry no decoration, and the card rules below don't
        // apply to them.
        if (!o.isPlainCard()) {
            if (decorated) problems.push_back(Name(layout, ii) + " carries a cover");
            continue;
        }
        if (o.cover == Cover::SCISSORS) ++scissors;
        if (o.cover == Cover::BUSH) ++bushes;
        // The current count may be below the maximum, and 0 of 0 passes. 3 of 2 fails, as does a
        // maximum of 8.
        if (o.ribbons < 0 || o.ribbons > o.maxRibbons || o.maxRibbons > 7)
            problems.push_back(Name(layout, ii) + " has " + std::to_string(o.ribbons) +
                               " ribbons of " + std::to_string(o.maxRibbons));
        if (o.chains < 0 || o.chains > o.maxChains || o.maxChains > 4)
            problems.push_back(Name(layout, ii) + " has " + std::to_string(o.chains) +
                               " chains of " + std::to_string(o.maxChains));
        if (o.SealCount() != o.maxSeals || o.maxSeals > 4)
            problems.push_back(Name(layout, ii) + " has " + std::to_string(o.SealCount()) +
                               " seals made as " + std::to_string(o.maxSeals));
        for (int s : o.seals)
            if (s < 0 || s > 6)
                problems.push_back(Name(layout, ii) + " has seal type " + std::to_string(s));
        // A card with ribbons can't be played, and its scissors work only when it is played, on
        // other cards. It would have to wait for another card's scissors.
        if (o.cover == Cover::SCISSORS && o.ribbons > 0)
            problems.push_back(Name(layout, ii) + " has scissors under its own ribbons");
        // The largest count on a single card is kept, not the sum, because one tool takes one
        // layer off every card that has any.
        mostChains = std::max(mostChains, o.chains);
        mostRibbons = std::max(mostRibbons, o.ribbons);
    }
    if (sickles > 1) problems.push_back(std::to_string(sickles) + " sickles; one cuts every bush");
    if (sickles && !bushes) problems.push_back("a sickle without bushes");
    if (bushes && !sickles) problems.push_back("bushes without a sickle");
    // Cards with 3, 1 and 1 chains need exactly 3 hammers: the first also frees the two single
    // ones. A fourth would find nothing to break.
    if (hammers != mostChains)
        problems.push_back(std::to_string(hammers) + " hammers for at most " +
                           std::to_string(mostChains) + " chains on a card");
    if (scissors != mostRibbons)
        problems.push_back(std::to_string(scissors) + " scissors for at most " +
                           std::to_string(mostRibbons) + " ribbons on a card");
    // A key leaves the board together with one lock, so the counts must be equal for both to run
    // out.
    if (keys != locks)
        problems.push_back(std::to_string(keys) + " keys for " + std::to_string(locks) + " locks");
    return problems;
}

ClearResult SimulateClearing(const BoardLayout& start) {
    ClearResult result;
    BoardLayout board = start;
    // The graph is built once and not changed afterwards; `gone` decides which of its edges still
    // count.
    const CoverGraph graph = BuildCoverGraph(board);
    std::vector<bool> gone(board.size(), false);
    // One remaining direct coverer is enough. Deeper ones needn't be looked at, since they hold
    // that coverer in place themselves.
    const auto covered = [&](size_t i) {
        for (int a : graph.above[i])
            if (!gone[static_cast<size_t>(a)]) return true;
        return false;
    };
    // Gives the lowest-numbered lock still on the board, or -1 when there is none.
    const auto firstLock = [&]() -> int {
        for (size_t i = 0; i < board.size(); ++i)
            if (!gone[i] && board[i].kind == ObjectKind::LOCK) return static_cast<int>(i);
        return -1;
    };
    bool progress = true;
    // Passes repeat until one removes nothing. Each earlier pass removes at least one object, so
    // the loop ends.
    while (progress) {
        progress = false;
        // The top of the board first, as a player sees it.
        for (int ii = static_cast<int>(board.size()) - 1; ii >= 0; --ii) {
            const size_t i = static_cast<size_t>(ii);
            // Because the walk runs from the top down, an object whose coverers have just gone can
            // leave in the same pass.
            if (gone[i] || covered(i)) continue;
            BoardObject& o = board[i];
            switch (o.kind) {
                case ObjectKind::COIN:
                case ObjectKind::EMERALD:
                    gone[i] = true;
                    break;
                // A lock doesn't leave by itself; the key's case below removes it.
                case ObjectKind::LOCK:
                    break;
                case ObjectKind::KEY: {
                    const int lock = firstLock();
                    // Key and lock leave together. While the lock is covered, or when there is
                    // none, the key stays and is tried again in the next pass.
                    if (lock >= 0 && !covered(static_cast<size_t>(lock))) {
                        gone[i] = true;
                        gone[static_cast<size_t>(lock)] = true;
                    }
                    break;
                }
                case ObjectKind::SICKLE: {
                    int cut = 0;
                    for (size_t j = 0; j < board.size(); ++j) {
                        // Bushes on covered cards are cut as well; only cards already gone are
                        // left out. The hammer and the scissors reach covered cards in the same
                        // way.
                        if (!gone[j] && board[j].cover == Cover::BUSH) {
                            board[j].cover = Cover::NONE;
                            ++cut;
                        }
                    }
                    if (!cut) result.problems.push_back(Name(start, ii) + " cut no bush");
                    gone[i] = true;
                    break;
                }
                case ObjectKind::HAMMER: {
                    int broke = 0;
                    for (size_t j = 0; j < board.size(); ++j) {
                        if (!gone[j] && board[j].chains > 0) {
                            // One chain comes off each chained card, so a card with 2 chains needs
                            // a second hammer.
                            --board[j].chains;
                            ++broke;
                        }
                    }
                    // The tool is used up even without an effect. That adds a problem but doesn't
                    // stop the clearing.
                    if (!broke) result.problems.push_back(Name(start, ii) + " broke no chain");
                    gone[i] = true;
                    break;
                }
                case ObjectKind::CARD: {
                    if (o.cover == Cover::BUSH || o.ribbons > 0 || o.chains > 0) break;
                    // Seals are not broken one by one. The card waits until the number of cards
                    // played so far reaches its estimate: a card that needs 6 plays stays while
                    // only 5 have been made.
                    if (result.boardPlays < SealPlays(start[i])) break;
                    if (o.cover == Cover::SCISSORS) {
                        int cut = 0;
                        for (size_t j = 0; j < board.size(); ++j) {
                            // The card's own index is left out: its ribbons are already at 0, or
                            // it would not have come this far.
                            if (!gone[j] && j != i && board[j].ribbons > 0) {
                                --board[j].ribbons;
                                ++cut;
                            }
                        }
                        if (!cut)
                            result.problems.push_back(Name(start, ii) +
                                                      "'s scissors cut no ribbon");
                    }
                    gone[i] = true;
                    // Only cards count as plays. Tools, keys and pieces leave without bringing
                    // sealed cards closer to opening.
                    ++result.boardPlays;
                    break;
                }
            }
            // Objects that had already gone were skipped above, so this is true only for one
            // removed just now.
            if (gone[i]) progress = true;
        }
    }
    for (size_t i = 0; i < board.size(); ++i) {
        if (gone[i]) continue;
        ++result.remaining;
        result.problems.push_back(Name(start, static_cast<int>(i)) + " can never be cleared");
    }
    for (size_t i = 0; i < board.size(); ++i) {
        // A key goes only together with a lock, so one still here opened none. It gets this line
        // in addition to the one from the loop above.
        if (start[i].kind == ObjectKind::KEY && !gone[i])
            result.problems.push_back(Name(start, static_cast<int>(i)) + " never opened a lock");
    }
    // This can be true while `problems` is not empty, for example after a hammer that broke no
    // chain.
    result.clearedAll = result.remaining == 0;
    return result;
}

}  // namespace ks::design
