/*
 * Turns the table into flat snapshots and back, and keeps them in a list with a cursor. SaveState
 * writes at the cursor, while Undo and Redo move it and rebuild the table from the record it lands
 * on. The cursor is -1 exactly when the list is empty.
 */
#include "bonus/bo_sol_undo.h"

namespace ks {

void BSUState::CopyState(const BoSolLogic& l) {
    allCards.clear();
    for (int p = 0; p < static_cast<int>(l.table.piles.size()); ++p)
        for (int id : l.cards(p))
            allCards.push_back({p, id, l.card(id).front ? CardSide::FRONT : CardSide::REVERSE});
    stockSpecialRedraws = l.table.countSpecialDraws;
    stockRedrawsLeft = l.table.drawsLeft;
}

// The piles are rebuilt in their recorded order, so a card taken from the middle of a pile
// comes back to its place.
void BSUState::Run(BoSolLogic& l) const {
    for (auto& p : l.table.piles) p.clear();
    for (const BSUCard& c : allCards) {
        l.table.piles[static_cast<size_t>(c.remPile)].push_back(c.remCard);
        // pileOf mirrors the piles, so both must be written together or lookups by card would name
        // the old pile.
        l.table.pileOf[static_cast<size_t>(c.remCard)] = c.remPile;
        l.table.cards[static_cast<size_t>(c.remCard)].front = c.side == CardSide::FRONT;
    }
    if (l.variant().stockPile >= 0) {
        l.table.countSpecialDraws = stockSpecialRedraws;
        l.table.drawsLeft = stockRedrawsLeft;
    }
}

void BoSolUndo::SaveState(const BoSolLogic& logic) {
    // Drops the undone records first: with five records and current_ at 2, three stay, the new one
    // becomes index 3 and Redo has nothing left.
    undos.resize(static_cast<size_t>(current_ + 1));
    undos.emplace_back().CopyState(logic);
    current_ = static_cast<int>(undos.size()) - 1;
}

bool BoSolUndo::Undo(BoSolLogic& logic) {
    if (undos.empty()) return false;
    const bool stepped = current_ > 0;
    if (stepped) --current_;
    undos[static_cast<size_t>(current_)].Run(logic);
    return stepped;
}

bool BoSolUndo::Redo(BoSolLogic& logic) {
    if (!canRedo()) return false;
    ++current_;
    undos[static_cast<size_t>(current_)].Run(logic);
    return true;
}

// The reference points into undos, so a later SaveState or ClearUndo can invalidate it.
const BSUState& BoSolUndo::GetFirstState(const BoSolLogic& logic) {
    if (undos.empty()) SaveState(logic);
    return undos.front();
}

void BoSolUndo::ClearUndo() {
    undos.clear();
    current_ = -1;
}

}  // namespace ks
