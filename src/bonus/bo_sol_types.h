#pragma once
// The vocabulary of the bonus patience games: suits and ranks, the rule values every pile
// is set up with, the pile kinds, and the settings of a game as a whole.
#include <cstdint>

namespace ks {

// Suits 0 CLOVER, 1 TILES, 2 HEARTS, 3 PIKES; ranks 0 Ace .. 12 King.
enum BoSolSuit : int32_t { CLOVER = 0, TILES = 1, HEARTS = 2, PIKES = 3 };
inline constexpr int kBoSolAce = 0;
inline constexpr int kBoSolQueen = 11;
inline constexpr int kBoSolKing = 12;
// Red suits (TILES, HEARTS) are colour group 1, black ones (CLOVER, PIKES) group 0.
inline constexpr int ColorGroup(int suit) {
    return (suit == TILES || suit == HEARTS) ? 1 : 0;
}

enum class CardSide : int32_t { FRONT = 0, REVERSE = 1 };

enum class BoSolLogicWinCondition : int32_t { CELLS_FULL = 0, TABLEU_EMPTY = 1, ACES_UP = 2 };

enum class BoSolMaxCardsHolding : int32_t {
    ONE = 0,
    ALL = 1,
    AS_MUCH_AS_FREE_PILES = 2,
    ACES_UP = 3
};

enum class BoSolLogicCardRandomizeType : int32_t {
    STANDARD = 0,
    NONE = 1,
    FOUR_COLORS = 2,
    MARTHA = 3,
    SPIDER_ONE_SUITE = 4,
    // 104 cards: four runs Ace to King of CLOVER and four of HEARTS, shuffled together.
    SPIDER_TWO_SUITES = 5,
};

enum class PileCardsColorAllow : int32_t {
    ALL = 0,
    NONE = 1,
    OPPOSITE_COLOR = 2,
    SAME_COLOR_GROUP = 3,
    SAME_COLOR = 4,
    CLOVER = 5,
    TILES = 6,
    HEARTS = 7,
    PIKES = 8,
};

enum class PileCardsSeqAllow : int32_t {
    ALL = 0,
    NONE = 1,
    KING_TO_ACE = 2,
    ACE_TO_KING = 3,
    TWIN_QUEEN = 4,
    TWIN_QUEEN_REVERSED = 5,
    ALGERIAN_PATIENCE = 6,
    ACE_TO_KING_AND_BACK = 7,
    ACE_TO_KING_OR_KING_TO_ACE = 8,
    RESERVE_ONE_CARD = 9,
};

enum class PileForceCard : int32_t {
    NONE = 0,
    ACE_CLOVER = 1,
    ACE_TILES = 2,
    ACE_HEARTS = 3,
    ACE_PIKES = 4,
    KING_CLOVER = 5,
    KING_TILES = 6,
    KING_HEARTS = 7,
    KING_PIKES = 8,
    RANDOM = 9,
    RANDOM_ACE = 10,
};

enum class PileImageType : int32_t {
    STANDARD = 0,
    ACE = 1,
    KING = 2,
    CLOVER = 3,
    TILES = 4,
    HEARTS = 5,
    PIKES = 6,
    RESERVE = 7,
    NONE = 8,
};

enum class ReserveType : int32_t { STANDARD = 0, BRIGADE_RESERVE = 1 };

enum class BoSolStockDistribution : int32_t {
    TO_WASTE = 0,
    TO_EACH_TABLEU = 1,
    TO_EACH_TABLEU_SPECIAL_AND_THEN_WASTE = 2,
    TO_RESERVES = 3,
    SHUFFLE = 4,
};

enum class PileDistanceSide : int32_t {
    NONE = 0,
    VERTICAL = 1,
    HORIZONTAL = 2,
    VERTICAL_FLIP = 3,
    HORIZONTAL_FLIP = 4
};

// The eight kinds of pile.
enum class BoSolPileKind : int32_t {
    TAB = 0,
    PIRAMID = 1,
    CELL = 2,
    OSMOSIS_CELL = 3,
    RESERVE = 4,
    STOCK = 5,
    WASTE = 6,
    PIRAMID_WASTE = 7,
};

// The suit a pile picture or a colour rule names, or -1 for the others.
inline constexpr int SuitOf(PileImageType t) {
    switch (t) {
        case PileImageType::CLOVER:
            return CLOVER;
        case PileImageType::TILES:
            return TILES;
        case PileImageType::HEARTS:
            return HEARTS;
        case PileImageType::PIKES:
            return PIKES;
        default:
            return -1;
    }
}
inline constexpr int SuitOf(PileCardsColorAllow a) {
    switch (a) {
        case PileCardsColorAllow::CLOVER:
            return CLOVER;
        case PileCardsColorAllow::TILES:
            return TILES;
        case PileCardsColorAllow::HEARTS:
            return HEARTS;
        case PileCardsColorAllow::PIKES:
            return PIKES;
        default:
            return -1;
    }
}

}  // namespace ks
