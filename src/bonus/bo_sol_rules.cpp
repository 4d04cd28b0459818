/*
 * Decides whether one card may lie on another, by suit and by rank. The functions keep no state:
 * the answer depends on the rule and the values passed in. Putting and holding share one set of
 * rank rules, and each first handles the rules on which they differ.
 */
#include "bonus/bo_sol_rules.h"

namespace ks::bo_sol_rules {

bool isColorOk(PileCardsColorAllow rule, int cSuit, int rSuit) {
    switch (rule) {
        case PileCardsColorAllow::ALL:
            return true;
        case PileCardsColorAllow::NONE:
            return false;
        case PileCardsColorAllow::OPPOSITE_COLOR:
            return ColorGroup(cSuit) != ColorGroup(rSuit);
        case PileCardsColorAllow::SAME_COLOR_GROUP:
            return ColorGroup(cSuit) == ColorGroup(rSuit);
        case PileCardsColorAllow::SAME_COLOR:
            return cSuit == rSuit;
        default:
            // The remaining rules name one suit, so here rSuit plays no part.
            return cSuit == SuitOf(rule);
    }
}

namespace {

// The rules that are the same for putting and holding.
bool isSeqCommonOk(PileCardsSeqAllow rule, int c, int t) {
    switch (rule) {
        case PileCardsSeqAllow::ALL:
            return true;
        case PileCardsSeqAllow::KING_TO_ACE:
            return c == t - 1;
        case PileCardsSeqAllow::ACE_TO_KING:
            return c == t + 1;
        // Up in rank, and from the King round to the Ace.
        case PileCardsSeqAllow::TWIN_QUEEN:
            return t == kBoSolKing ? c == kBoSolAce : c == t + 1;
        // Down in rank; on a King only an Ace, and nothing on an Ace.
        case PileCardsSeqAllow::TWIN_QUEEN_REVERSED:
            return t == kBoSolKing ? c == kBoSolAce : c == t - 1;
        case PileCardsSeqAllow::ALGERIAN_PATIENCE:
            return c == t + 1 || c == t - 1;
        default:
            // A rule without a case is refused, both for putting and for holding.
            return false;
    }
}

}  // namespace

bool isSeqPuttingOk(PileCardsSeqAllow rule, int c, int t, PileShape pile) {
    switch (rule) {
        case PileCardsSeqAllow::ACE_TO_KING_AND_BACK:
            // The pile climbs until its first King, then descends. With one King on top, a second
            // King fits but a Queen does not; once kings is 2 the Queen fits too, and after it
            // each card must be one lower, such as a 7 on an 8.
            if (pile.kings == 0) return c == t + 1;
            if (t == kBoSolKing) return c == kBoSolKing || (c == kBoSolQueen && pile.kings >= 2);
            return c == t - 1;
        case PileCardsSeqAllow::ACE_TO_KING_OR_KING_TO_ACE:
            return c == t + 1 || c == t - 1;
        case PileCardsSeqAllow::RESERVE_ONE_CARD:
            return false;
        default:
            return isSeqCommonOk(rule, c, t);
    }
}

bool isSeqHoldingOk(PileCardsSeqAllow rule, int c, int t) {
    switch (rule) {
        case PileCardsSeqAllow::ACE_TO_KING_AND_BACK:
        case PileCardsSeqAllow::ACE_TO_KING_OR_KING_TO_ACE:
        case PileCardsSeqAllow::RESERVE_ONE_CARD:
            // Stricter than putting: ACE_TO_KING_OR_KING_TO_ACE lets a 6 go onto a 5, yet the same
            // pair fails here.
            return false;
        default:
            return isSeqCommonOk(rule, c, t);
    }
}

}  // namespace ks::bo_sol_rules
