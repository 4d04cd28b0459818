#pragma once
// Taking moves back. Each move that can be taken back pushes a step; taking back pops the
// newest, restores the level's counters and every board card's covers, and flies the card
// back. Nothing of it is saved.
#include <memory>
#include <vector>

#include "engine/behaviour.h"
#include "engine/single_instance.h"
#include "maingame/undo_move.h"

namespace ks {

class Undo : public Behaviour, public SingleInstance<Undo> {
  public:
    Undo();
    ~Undo() override;

    std::vector<std::unique_ptr<ks::UndoMove>> undos;

    void AddUndo_DeckCardPlayed(Card& c);
    void AddUndo_PlayCard(Card& c);
    void AddUndo_PlayIceCard(Card& c, Card& targetCard);
    void AddUndo_SicklePlayed(Card& c);
    void AddUndo_HammerPlayed(Card& c);
    void AddUndo_KeyPlayed(Card& c, Card& tc);
    void AddUndo_RemoveSelected(Card& c);
    void AddUndo_RemoveRandom(Card& c);
    void AddUndo_WildCardPlayed(Card& c);
    void Push(std::unique_ptr<ks::UndoMove> move);

    // Takes back the newest step; nothing without steps or undos left.
    bool UndoMove();
    void Clear();
    bool isEmpty() const { return undos.empty(); }
};

}  // namespace ks
