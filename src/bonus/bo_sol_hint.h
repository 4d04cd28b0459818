#pragma once
// The hint search: a card that can be played, the stock to press, or nothing, which is
// what makes a game lost.
#include <cstdint>

namespace ks {

class BoSolLogic;
class Random;

enum class BoSolHintType : int32_t { NONE = 0, CARD = 1, PILE = 2 };

struct BoSolHintResult {
    BoSolHintType type = BoSolHintType::NONE;
    int card = -1;
    int pile = -1;
    // For a pyramid pair: the card to pair the hinted one with.
    int partner = -1;
};

// The general search, or the Aces Up search when the game holds cards the Aces Up way.
BoSolHintResult FindBoSolHint(const BoSolLogic& logic, Random& random);

}  // namespace ks
