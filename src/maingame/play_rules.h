#pragma once
// The rules of the board solitaire that need no table: which rank may follow which, how the
// stars are counted, which plays break which seals, how a run turns into multiplier steps.
#include "profile/records/profile_enums.h"

namespace ks {

// `wasteRank` is the rank a played card must fit (a joker, 13, takes anything; the empty
// waste's rank takes nothing). Suits never matter; King and Ace follow each other.
bool isSequenceOk(int wasteRank, int seq);

struct StarThresholds {
    int for3 = 0, for2 = 0, for1 = 0;
};

// The other modes count what is left on the board; relaxed mode counts redeals, and gives no
// more than the cards left would give in the other modes.
int CountStars(ProfileGameMode mode, int redeals, int objectsLeft, StarThresholds t);

// A seal of `sealType` (1 to 6) breaks when a card of suit `color` is played.
bool isSealBrokenBy(int sealType, int color);
bool isGroupSealType(int sealType);

// Multiplier steps a run of `combo` board plays earns when it is closed.
inline int ComboSteps(int combo) {
    return combo > 4 ? combo - 4 : 0;
}

}  // namespace ks
