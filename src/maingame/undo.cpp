/*
 * Keeps the stack of steps that can be taken back. Each AddUndo method builds the step for one
 * kind of play, fills in its card and hands it to Push, which adds the state of the board and
 * level at that moment. UndoMove pops the newest step, runs it and pays for it with one of the
 * level's undos.
 */
#include "maingame/undo.h"

#include "maingame/board.h"
#include "maingame/card.h"
#include "maingame/game_logic.h"
#include "maingame/special_card.h"

namespace ks {

Undo::Undo() : SingleInstance(this) {}
Undo::~Undo() = default;

namespace {
// SetCard is called on T itself, so a step with its own version records its extra data too.
template <class T>
std::unique_ptr<UndoMove> Record(Card& c) {
    auto m = std::make_unique<T>();
    m->SetCard(c);
    return m;
}
}  // namespace

void Undo::Push(std::unique_ptr<ks::UndoMove> move) {
    // Needs the step's card set already, because that card is left out of the board's list.
    move->RemCardsData();
    if (GameLogic* g = GameLogic::instance; g && g->level) move->RemLevelData(*g->level);
    if (move->usesPoints()) {
        if (GameLogic* g = GameLogic::instance) move->startPoint = g->WastePoint();
        if (const Card* card = move->c.card()) {
            const Vec3 t = card->TablePosition();
            const Vec2 b = Board::instance ? Board::instance->TableToBoard(t) : t.xy();
            // Kept in board space, so that a board fitted again before the undo still gives the
            // right spot.
            move->targetPoint = {b.x, b.y, t.z};
        }
    }
    undos.push_back(std::move(move));
}

void Undo::AddUndo_DeckCardPlayed(Card& c) {
    Push(Record<UndoMoveDeckCard>(c));
}
void Undo::AddUndo_PlayCard(Card& c) {
    Push(Record<UndoMoveBoardCard>(c));
}

void Undo::AddUndo_PlayIceCard(Card& c, Card& targetCard) {
    auto m = std::make_unique<UndoIceMove>();
    m->SetCard(c);
    m->targetCard = NodeRef(&targetCard.node());
    Push(std::move(m));
}

void Undo::AddUndo_SicklePlayed(Card& c) {
    Push(Record<UndoSickleCard>(c));
}
void Undo::AddUndo_HammerPlayed(Card& c) {
    Push(Record<UndoHammerCard>(c));
}

void Undo::AddUndo_KeyPlayed(Card& c, Card& tc) {
    auto m = std::make_unique<UndoKeyCard>();
    m->SetCard(c);
    m->SetLock(tc);
    Push(std::move(m));
}

void Undo::AddUndo_RemoveSelected(Card& c) {
    Push(Record<UndoRemoveSelected>(c));
}
void Undo::AddUndo_RemoveRandom(Card& c) {
    Push(Record<UndoRemoveRandom>(c));
}
void Undo::AddUndo_WildCardPlayed(Card& c) {
    Push(Record<UndoWildCard>(c));
}

bool Undo::UndoMove() {
    GameLogic* g = GameLogic::instance;
    if (undos.empty() || !g || !g->level || g->level->undos == 0) return false;
    std::unique_ptr<ks::UndoMove> m = std::move(undos.back());
    undos.pop_back();
    m->Run();
    --g->level->undos;
    // Running the step refreshed the labels before the undo was spent, so they are refreshed
    // again.
    g->UpdateLabels();
    m->Free();
    return true;
}

void Undo::Clear() {
    for (auto& m : undos) m->Free();
    undos.clear();
}

}  // namespace ks
