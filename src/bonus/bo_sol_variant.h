#pragma once
// One bonus patience game as design data: the rules record and the settings of its piles,
// in the game's pile order. A game has no logic of its own; everything that makes it differ
// from another follows from these values.
#include <string>
#include <vector>

#include "bonus/bo_sol_types.h"

namespace ks {

struct BoSolPileDef {
    BoSolPileKind kind = BoSolPileKind::TAB;
    // Where the pile lies on the table, in card widths from the table's top-left corner.
    float x = 0, y = 0;
    PileImageType imageType = PileImageType::STANDARD;
    PileDistanceSide distanceSide = PileDistanceSide::NONE;
    float baseDistance = 0;  // spacing between stacked cards, in card heights or widths
    PileCardsColorAllow cardsColorPuttingAllowance = PileCardsColorAllow::ALL;
    PileCardsSeqAllow cardsSeqPuttingAllowance = PileCardsSeqAllow::ALL;
    PileCardsColorAllow cardsColorHoldingAllowance = PileCardsColorAllow::ALL;
    PileCardsSeqAllow cardsSeqHoldingAllowance = PileCardsSeqAllow::ALL;
    std::vector<int> firstCardSeqPuttingAllowed;  // empty: any rank starts the pile
    int cardsAtStart = 0;
    int additionalCardsFaceUpAtStart = 0;
    CardSide standardCardsSide = CardSide::FRONT;
    bool cardsCanBeTaken = false;
    bool canAcceptOnlyOneCardAtOnce = false;
    bool doNotAcceptSequenceOfCards = false;
    PileForceCard forceCardAtStart = PileForceCard::NONE;
    // Tableau.
    bool takeNewCardFromStockIfEmpty = false;
    bool isFullSetAccordingToPuttingPattern = false;
    // Pyramid pile: the two piles that cover this one (indexes into the game's piles), or -1.
    int childPile1 = -1, childPile2 = -1;
    // Reserve.
    int maxCards = 0;
    ReserveType reserveType = ReserveType::STANDARD;
    bool doNotAllowPlayerToPutCardsHere = false;
    // Stock.
    int countSpecialDraws = 0;
    int drawsLeft = 0;  // redeals left; -1 unlimited
    BoSolStockDistribution distributionType = BoSolStockDistribution::TO_WASTE;
    int cardsPerDraw = 1;  // cards a press turns to the waste
};

struct BoSolVariant {
    int index = 0;
    std::string name;  // the design name, for logs and tools (players see "MiniSol_N")
    bool sendFullSetsToWasteAutomaticaly = false;
    bool sendFullSetsToFreeCellAutomaticaly = false;
    BoSolMaxCardsHolding holdingCardsType = BoSolMaxCardsHolding::ONE;
    BoSolLogicWinCondition winCondition = BoSolLogicWinCondition::CELLS_FULL;
    int decks = 1;
    BoSolLogicCardRandomizeType randomizeType = BoSolLogicCardRandomizeType::STANDARD;
    bool isOnlyOneKindAtCellsAllowed = false;
    // The table's size in card widths, for the screen's layout.
    float width = 10, height = 6;
    std::vector<BoSolPileDef> piles;

    // Filled by Index() from the piles: indexes into `piles` by kind, in pile order.
    std::vector<int> tabPiles, cellPiles, reservePiles;
    int stockPile = -1, wastePile = -1, piramidWastePile = -1;
    void Index();

    bool isPiramid() const {
        return !tabPiles.empty() && piles[tabPiles[0]].kind == BoSolPileKind::PIRAMID;
    }
    bool isMartha() const { return randomizeType == BoSolLogicCardRandomizeType::MARTHA; }
    bool isAcesUp() const { return winCondition == BoSolLogicWinCondition::ACES_UP; }
    // Cards the game is made of.
    int CardCount() const;
};

}  // namespace ks
