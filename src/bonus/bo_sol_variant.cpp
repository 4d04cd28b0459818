/*
 * Derives lookup data from a game's settings: Index sorts pile numbers by kind, and CardCount
 * gives the deck size; Index must run again whenever piles changes, since nothing here refreshes
 * the lists.
 */
#include "bonus/bo_sol_variant.h"

namespace ks {

void BoSolVariant::Index() {
    tabPiles.clear();
    cellPiles.clear();
    reservePiles.clear();
    // Everything is reset first, so a repeated call leaves no stale or doubled indexes; -1 stays
    // where the game has no such pile.
    stockPile = wastePile = piramidWastePile = -1;
    for (int i = 0; i < static_cast<int>(piles.size()); ++i) {
        switch (piles[static_cast<size_t>(i)].kind) {
            case BoSolPileKind::TAB:
            case BoSolPileKind::PIRAMID:
                tabPiles.push_back(i);
                break;
            case BoSolPileKind::CELL:
            case BoSolPileKind::OSMOSIS_CELL:
                cellPiles.push_back(i);
                break;
            case BoSolPileKind::RESERVE:
                reservePiles.push_back(i);
                break;
            case BoSolPileKind::STOCK:
                // The first stock in pile order wins; later ones are not indexed.
                if (stockPile < 0) stockPile = i;
                break;
            case BoSolPileKind::WASTE:
                if (wastePile < 0) wastePile = i;
                break;
            case BoSolPileKind::PIRAMID_WASTE:
                if (piramidWastePile < 0) piramidWastePile = i;
                break;
        }
    }
}

int BoSolVariant::CardCount() const {
    switch (randomizeType) {
        case BoSolLogicCardRandomizeType::FOUR_COLORS:
            return 52;
        case BoSolLogicCardRandomizeType::SPIDER_ONE_SUITE:
        case BoSolLogicCardRandomizeType::SPIDER_TWO_SUITES:
            return 104;
        default:
            // Only these types heed decks: two decks give 104 cards.
            return 52 * decks;
    }
}

}  // namespace ks
