#pragma once
// The rules of a bonus patience game at play: the cards, the piles as lists of cards, and
// every rule the piles and the game apply. No window is needed: the screen, the hints, the
// undo list and the solver all play on this one model.
#include <cstdint>
#include <optional>
#include <vector>

#include "bonus/bo_sol_variant.h"

namespace ks {

class Random;

struct BoSolCard {
    int color = 0;  // suit
    int seq = 0;    // rank
    bool front = false;
};

// What changes while a game is played; cheap to copy.
struct BoSolTable {
    std::vector<BoSolCard> cards;
    std::vector<std::vector<int>> piles;  // card ids per pile, bottom first
    std::vector<int> pileOf;              // pile of each card
    int countSpecialDraws = 0;
    int drawsLeft = 0;
    int osmosisSeq = -1;  // the rank that starts every osmosis cell; -1 until the first arrives
};

enum class BoSolMoveType : int32_t {
    CARD = 0,     // `card` with the cards it carries onto `pile`
    STOCK = 1,    // press the stock
    ACES_UP = 2,  // the Aces Up click on `card`
    PIRAMID = 3,  // discard `card` (a King), or `card` and `card2` (ranks adding up to 11)
};

struct BoSolMove {
    BoSolMoveType type = BoSolMoveType::STOCK;
    int card = -1;
    int pile = -1;
    int card2 = -1;
    bool operator==(const BoSolMove& o) const {
        return type == o.type && card == o.card && pile == o.pile && card2 == o.card2;
    }
};

class BoSolLogic {
  public:
    // The variant must outlive the logic.
    explicit BoSolLogic(const BoSolVariant& variant);

    const BoSolVariant& variant() const { return *v_; }
    const BoSolPileDef& def(int pile) const { return v_->piles[static_cast<size_t>(pile)]; }
    BoSolTable table;

    // Makes the game's cards by its randomize type and puts them onto the stock, the first
    // card of the list at the bottom.
    void StartCards(Random& random);
    // Puts the given cards onto the stock in list order (tests lay out fixtures with it).
    void StartCards(const std::vector<BoSolCard>& cardsAtStart);
    // Makes a new card on top of a pile and returns its id (fixtures lay out tables with it).
    int AddCard(int pile, BoSolCard c);
    // Forced cards, then the deal; `dealOrder` lists the cards in the order they left the stock.
    void StartGame(Random& random);
    std::vector<int> dealOrder;
    // The settling step after the deal: sides by the piles' settings, top cards turned up.
    void SettleAtStart();

    // Piles.
    const std::vector<int>& cards(int pile) const { return table.piles[static_cast<size_t>(pile)]; }
    int count(int pile) const { return static_cast<int>(cards(pile).size()); }
    bool isEmpty(int pile) const { return cards(pile).empty(); }
    int top(int pile) const { return isEmpty(pile) ? -1 : cards(pile).back(); }
    const BoSolCard& card(int id) const { return table.cards[static_cast<size_t>(id)]; }
    int pileOf(int id) const { return table.pileOf[static_cast<size_t>(id)]; }
    // Position of a card in its pile from the bottom (0), or -1.
    int PositionOf(int id) const;
    // The cards above `id` in its pile, which go with it when it is lifted or sent (none on
    // a brigade reserve).
    std::vector<int> Carried(int id) const;
    // Cards from `id` to the top of its pile, `id` included.
    int CardsFromTheTop(int id) const;

    // Game-wide queries.
    int GetMaxHoldedCards() const;
    int CountEmptyReserves() const;
    int CountEmptyTableus() const;
    bool isWin() const;
    bool isAllreadySuchCardOnCell(int id) const;
    bool isAnyCardInWasteToReDraw() const;
    bool isDrawAvailable() const { return table.drawsLeft != 0; }
    // 0 while the stock can still give or redeal cards, 1 when it is spent.
    int StockPicture() const;

    // Pile rules.
    bool CanDropCardHere(int pile, int id) const;
    bool CanCardBeTaken(int pile, int id) const;
    // The player may pick up the card (no flight or game state is checked here).
    bool CanCardBeInteracted(int id) const;
    bool isCardUnderProperHoldingLayout(int id) const;
    bool isCardUnderProperPuttingLayout(int id) const;

    // Moves. Each returns false and changes nothing when the move is not legal.
    // The card with its carried cards onto the pile; `front` turns them face up.
    bool MoveCard(int id, int pile, bool front = false);
    // A short click: the first cell, non-empty tableau, empty tableau, or reserve with room
    // that accepts the card; -1 when none other than its own pile does.
    int FindMatchingPile(int id) const;
    bool PressStock(Random& random);
    // Whether pressing the stock would change anything.
    bool isStockPressUseful() const;
    // Where the Aces Up click sends the card: a pile, or -1 for nothing.
    int AcesUpTarget(int id) const;
    bool PiramidDiscard(int a, int b = -1);
    static bool isPiramidPair(const BoSolCard& a, const BoSolCard& b) {
        return a.seq + b.seq == kBoSolQueen;
    }
    bool Apply(const BoSolMove& move, Random& random);
    // Every legal move of the player, in pile order.
    std::vector<BoSolMove> LegalMoves() const;

    // The tableau shuffle: values move among the tableau's cards, cards keep pile and side.
    void ShuffleTableau(Random& random);

    // The settle cycle. TurnTops turns every top card up except the stock's and returns
    // the cards it turned. AutoMove finds the move auto-play would make. RulesStep sends
    // complete sets and refills empty tableau piles, returning whether a card moved.
    std::vector<int> TurnTops();
    std::optional<BoSolMove> AutoMove() const;
    bool RulesStep();
    // One round: turn tops, then an automatic move or the rules step. False once at rest.
    bool SettleStep(bool autoplay);
    void Settle(bool autoplay);

  private:
    void Take(int id);
    void Put(int id, int pile);
    int GetCardFromStock(int seq, int color) const;
    int FindFreeCell(int color) const;
    bool SendSet(int tab, bool toFreeCell);
    int FirstEmptyTab() const;
    bool isFirstReserveEmpty() const;

    const BoSolVariant* v_;
};

}  // namespace ks
