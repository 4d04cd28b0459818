#pragma once
// Small tables for the rules tests: a game made of the piles a case needs.
#include <initializer_list>
#include <vector>

#include "bonus/bo_sol_logic.h"

namespace ks::test {

inline BoSolCard Up(int seq, int color) {
    return {color, seq, true};
}
inline BoSolCard Down(int seq, int color) {
    return {color, seq, false};
}

// A variant from piles; Index() is run.
inline BoSolVariant MakeVariant(std::vector<BoSolPileDef> piles,
                                BoSolMaxCardsHolding holding = BoSolMaxCardsHolding::ALL) {
    BoSolVariant v;
    v.piles = std::move(piles);
    v.holdingCardsType = holding;
    v.Index();
    return v;
}

inline BoSolPileDef Pile(BoSolPileKind kind) {
    BoSolPileDef d;
    d.kind = kind;
    d.cardsCanBeTaken = true;
    return d;
}

// Lays cards onto a pile, bottom first; returns their ids.
inline std::vector<int> Lay(BoSolLogic& l, int pile, std::initializer_list<BoSolCard> cards) {
    std::vector<int> ids;
    for (const BoSolCard& c : cards) ids.push_back(l.AddCard(pile, c));
    return ids;
}

}  // namespace ks::test
