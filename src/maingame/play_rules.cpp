#include "maingame/play_rules.h"

namespace ks {

bool isSequenceOk(int wasteRank, int seq) {
    const int a = wasteRank;
    return seq == a + 1 || a == seq + 1 || (a == 12 && seq == 0) || (a == 0 && seq == 12) ||
           a == 13;
}

namespace {
int StarsForCardsLeft(int objectsLeft, StarThresholds t) {
    if (objectsLeft <= t.for3) return 3;
    if (objectsLeft <= t.for2) return 2;
    if (objectsLeft <= t.for1) return 1;
    return 0;
}
}  // namespace

int CountStars(ProfileGameMode mode, int redeals, int objectsLeft, StarThresholds t) {
    const int byCards = StarsForCardsLeft(objectsLeft, t);
    if (mode != ProfileGameMode::RELAXED) return byCards;
    // A relaxed hand that ended with cards left (no redeal could free one) is held to what
    // those cards would give in the other modes.
    const int byRedeals = redeals >= 0 && redeals <= 2 ? 3 - redeals : 0;
    return byRedeals < byCards ? byRedeals : byCards;
}

bool isSealBrokenBy(int sealType, int color) {
    switch (sealType) {
        case 1:
            return color == 0 || color == 3;
        case 2:
            return color == 0;
        case 3:
            return color == 1;
        case 4:
            return color == 2;
        case 5:
            return color == 1 || color == 2;
        case 6:
            return color == 3;
        default:
            return false;
    }
}

bool isGroupSealType(int sealType) {
    return sealType == 1 || sealType == 5;
}

}  // namespace ks
