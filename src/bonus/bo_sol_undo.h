#pragma once
// Unlimited undo and redo. After every move, once the cards are at rest, the game records
// where every card lies and which side it shows, with the stock's counters. Undo steps back
// one record; redo steps forward again, until the next move drops the undone records.
// Card values are not recorded, so the tableau shuffle is not undone.
#include <vector>

#include "bonus/bo_sol_logic.h"

namespace ks {

struct BSUCard {
    int remPile = -1;
    int remCard = -1;
    CardSide side = CardSide::REVERSE;
};

struct BSUState {
    std::vector<BSUCard> allCards;  // piles in pile order, each bottom to top
    int stockSpecialRedraws = 0;
    int stockRedrawsLeft = 0;

    void CopyState(const BoSolLogic& logic);
    void Run(BoSolLogic& logic) const;
};

class BoSolUndo {
  public:
    void SaveState(const BoSolLogic& logic);
    // Back one record; false when there is nothing older (a single record is put back).
    bool Undo(BoSolLogic& logic);
    bool Redo(BoSolLogic& logic);
    bool canUndo() const { return current_ > 0; }
    bool canRedo() const { return current_ + 1 < static_cast<int>(undos.size()); }
    // The oldest record (the dealt layout), made first when there is none.
    const BSUState& GetFirstState(const BoSolLogic& logic);
    void ClearUndo();

    std::vector<BSUState> undos;  // oldest first

  private:
    int current_ = -1;  // the record that describes the table now
};

}  // namespace ks
