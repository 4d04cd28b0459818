#pragma once
// Which cards of a board are covered: a card is covered when some later card (a piece
// excepted) collides with it, or when it carries a bush. Two outlines collide when a collide
// point of either lies inside the other's box. Works on plain outlines, so the board, the
// tests and the benchmarks share it.
#include <vector>

#include "engine/math.h"

namespace ks {

struct CardOutline {
    Affine2 m;  // the card's place on the board (its own space to board space)
    Vec2 size;  // its box, centred on its origin
    bool isPiece = false;
    bool hasBush = false;
};

bool CardsCollide(const CardOutline& a, const CardOutline& b);

struct CoverResult {
    bool covered = false;
    int coveredBy = -1;  // index of the first card above found lying on it, -1 for none
};

// `cards` in stacking order, later above earlier.
std::vector<CoverResult> ComputeCoverage(const std::vector<CardOutline>& cards);

}  // namespace ks
