#pragma once
// What a board's layout means for play: which objects cover which (the game's rule: a later
// object that is not a coin or emerald piece and collides with an earlier one covers it),
// whether the layout keeps to the board's rules, and whether the board can be cleared.
#include <string>
#include <vector>

#include "board_layout.h"

namespace ks::design {

struct CoverGraph {
    std::vector<std::vector<int>> above;  // objects covering i directly
    std::vector<std::vector<int>> below;  // objects i covers directly

    size_t size() const { return above.size(); }
    // 0 for an object nothing covers, else 1 + the deepest of its coverers.
    std::vector<int> Depths() const;
    // Every object that must leave before i is uncovered (transitively above i).
    std::vector<bool> Ancestors(int i) const;
    // Every object that lies (transitively) under i.
    std::vector<bool> Descendants(int i) const;
};

CoverGraph BuildCoverGraph(const BoardLayout& layout);

// Layout rules; each problem is one line naming the object by its index.
//  - every outline lies inside the board;
//  - overlaps are clear (kMinGap / kMinOverlap) and agree with the collide-point test;
//  - every object keeps a visible part (kMinVisibleCard / kMinVisiblePiece);
//  - coin and emerald pieces are covered at the start and do not touch each other.
std::vector<std::string> CheckLayoutGeometry(const BoardLayout& layout);

// Rules for the special cards and covers:
//  - a sickle only with bushes, and one at most; hammers exactly as many as the most chains
//    on a card; scissors exactly as many as the most ribbons on a card; a key per lock;
//  - ribbons, chains and seals within their layout sizes (1-7, 1-4, 1-4), seal types 1-6;
//  - covers only on playing cards.
std::vector<std::string> CheckPieces(const BoardLayout& layout);

struct ClearResult {
    bool clearedAll = false;
    int remaining = 0;
    int boardPlays = 0;
    std::vector<std::string> problems;  // a tool that did nothing, a stuck object
};

// Plays the board as if every uncovered card fitted the waste: cards without bush, ribbon
// or chain go (a sealed card once enough other cards have been played to break its seals),
// tools do their work, keys open uncovered locks, pieces are collected when uncovered.
// What is left at the end can never be cleared, whatever the deal.
ClearResult SimulateClearing(const BoardLayout& layout);

}  // namespace ks::design
