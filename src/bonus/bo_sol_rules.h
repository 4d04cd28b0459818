#pragma once
// The rule values as tests of a card c against a reference card r. For putting, r is the
// pile's top card; for holding, r is the card directly below c in a lifted run.
#include "bonus/bo_sol_types.h"

namespace ks::bo_sol_rules {

// What ACE_TO_KING_AND_BACK needs to know of the pile it puts onto.
struct PileShape {
    int kings = 0;  // Kings in the pile
};

bool isColorOk(PileCardsColorAllow rule, int cSuit, int rSuit);
bool isSeqPuttingOk(PileCardsSeqAllow rule, int cSeq, int topSeq, PileShape pile);
bool isSeqHoldingOk(PileCardsSeqAllow rule, int cSeq, int belowSeq);

}  // namespace ks::bo_sol_rules
