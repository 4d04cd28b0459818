/*
 * Records what a play is about to change and puts it back. A step holds the level's counters, the
 * covers of the board's cards and the played card; Run restores the counters, then the covers,
 * then calls OnRun for the part that differs by kind of play. Cards that still exist fly back,
 * spent tools are made anew, and a played wild card is removed and returned to the profile.
 * SetCard has to come before RemCardsData, and Free after Run.
 */
#include "maingame/undo_move.h"

#include <algorithm>

#include "engine/engine.h"
#include "maingame/board.h"
#include "maingame/card.h"
#include "maingame/card_cover.h"
#include "maingame/deck.h"
#include "maingame/game_logic.h"
#include "maingame/main_game_features.h"
#include "maingame/main_game_profile.h"
#include "maingame/solitaire_assets.h"
#include "maingame/special_card.h"
#include "maingame/table.h"
#include "maingame/waste.h"

namespace ks {

// The raw pointer is given out only while the reference to its node still resolves, so callers
// must check for null.
Card* UndoMoveCard::card() const {
    Node* n = ref.get();
    return n ? c : nullptr;
}

void UndoMoveCard::RemCardData(Card& card) {
    c = &card;
    ref = NodeRef(&card.node());
    seq = card.seq;
    color = card.color;
    ribbons = card.CountRibbons();
    maxRibbons = card.maxRibbons;
    chains = card.CountChains();
    maxChains = card.maxChains;
    seals = card.CountSealsArrayForUndo();
    isScissors = card.isScissors();
    isBush = card.isBushCard();
    isIce = card.isIcedCard();
    isButterfly = card.isButterfly();
}

// Only adds covers, and at most one chain and one ribbon for each step: with 3 ribbons recorded
// and 2 now, AddRibbon is called once. Ice is not put back here; UndoRemoveSelected does that
// itself.
void UndoMoveCard::CopyCardData() {
    Card* k = card();
    if (!k) return;
    if (k->CountChains() < chains) k->AddChain();
    if (k->CountRibbons() < ribbons) k->AddRibbon();
    const auto now = k->CountSealsArray();
    for (int i = 0; i < 4; ++i) {
        const auto si = static_cast<size_t>(i);
        // Seals are compared slot by slot, so a seal returns to its own place; a slot recorded as
        // 0 is left as it is.
        if (seals[si] != now[si] && seals[si] > 0) k->AddSeal(seals[si], i);
    }
    if (isScissors && !k->isScissors()) k->AddScissors();
    if (isBush && !k->isBushCard()) k->AddBush();
    if (isButterfly && !k->isButterfly()) k->AddButterfly();
}

void UndoMoveCard::Free() {
    c = nullptr;
    ref = {};
}

void UndoMove::SetCard(Card& cc) {
    c.RemCardData(cc);
    c.isMarked = true;
    cardTargetRotation = cc.GetRot();
}

void UndoMove::RemCardsData() {
    Board* b = Board::instance;
    if (!b) return;
    for (Card* k : b->boardCards) {
        // The played card is held in c and restored from there, so recording it here would restore
        // it twice.
        if (k == c.card()) continue;
        UndoMoveCard e;
        e.RemCardData(*k);
        cardsData.push_back(e);
    }
}

void UndoMove::RemLevelData(const Level& level) {
    removeSelected = level.removeSelected;
    removeRandom = level.removeRandom;
    shuffles = level.shuffles;
    cardsPlayed = level.cardsPlayed;
    currCombo = level.currCombo;
    decksFliped = level.decksFliped;
    currMulti = level.currMulti;
    combosMade = level.combosMade;
    if (GameLogic* g = GameLogic::instance) butterflyJokers = g->effects.butterflyJokers;
}

void UndoMove::CopyLevelData() {
    GameLogic* g = GameLogic::instance;
    if (!g || !g->level) return;
    Level& l = *g->level;
    l.removeSelected = removeSelected;
    l.removeRandom = removeRandom;
    l.shuffles = shuffles;
    l.cardsPlayed = cardsPlayed;
    l.currCombo = currCombo;
    l.decksFliped = decksFliped;
    l.currMulti = currMulti;
    l.combosMade = combosMade;
    // The counter cannot simply be overwritten, because each joker gained since must also be taken
    // back from the features: 1 recorded and 3 now makes two calls.
    while (g->effects.butterflyJokers > butterflyJokers) {
        --g->effects.butterflyJokers;
        MainGameFeatures::Get().TakeBackJokerFromButterfly();
    }
    g->UpdateLabels();
}

void UndoMove::CopyCardsData() {
    for (auto& e : cardsData) e.CopyCardData();
    c.CopyCardData();
}

// OnRun comes last, so the card starts its flight with its covers already restored.
void UndoMove::Run() {
    CopyLevelData();
    CopyCardsData();
    OnRun();
}

void UndoMove::Free() {
    c.Free();
    for (auto& e : cardsData) e.Free();
    cardsData.clear();
    OnFree();
}

void UndoMoveDeckCard::OnRun() {
    Card* k = c.card();
    Deck* d = Deck::instance;
    Waste* w = Waste::instance;
    // Counters and covers are restored by now even if this returns without a flight.
    if (!k || !d || !w) return;
    k->FlyAsUndo(d->GetDeckCardAddPosition(1), &d->deckCards, &w->wasteCards, CardState::DECK, 0, 0,
                 180, 0, 0);
}

void UndoMoveBoardCard::OnRun() {
    Card* k = c.card();
    Board* b = Board::instance;
    Waste* w = Waste::instance;
    if (!k || !b || !w) return;
    // The target is converted at the time of the undo, so it follows the board's present scale and
    // place.
    k->FlyAsUndo(Table::BoardToTable(targetPoint), &b->boardCards, &w->wasteCards, CardState::BOARD,
                 0, 0, 360, 360, cardTargetRotation);
}

void UndoIceMove::OnRun() {
    Card* k = c.card();
    Waste* w = Waste::instance;
    if (!k || !w) return;
    // Unlike a board card, this one is given no board list and the state NONE.
    k->FlyAsUndo(Table::BoardToTable(targetPoint), nullptr, &w->wasteCards, CardState::NONE, 0, 0,
                 360, 360, cardTargetRotation);
}

// Place and rotation are copied because OnRun makes a new tool instead of flying the old one back.
// They are local to the tool's parent and are later used with the board's node, so record them
// while the tool still lies on the board.
void UndoToolCard::SetCard(Card& cc) {
    UndoMove::SetCard(cc);
    position = cc.node().transform.localPosition;
    rotation = cc.node().transform.rotation;
}

namespace {
// Puts a newly made tool on the board. Its alpha is set to 0 at once, so that it fades in instead
// of showing at full strength first.
void BringBack(Card& tool) {
    if (auto* s = dynamic_cast<SpecialCard*>(&tool)) {
        s->myAlpha = 0;
        s->SetAlpha(0);
    }
    tool.SetState(CardState::BOARD);
    if (Board::instance) Board::instance->AddCard(tool);
}
}  // namespace

void UndoSickleCard::OnRun() {
    SolitaireAssets* a = SolitaireAssets::instance;
    Board* b = Board::instance;
    if (!a || !b) return;
    // The rotation is cut to whole degrees, so 12.7 comes back as 12.
    Card& tool =
        a->CreateSickleCard({position.x, position.y, 0}, static_cast<int>(rotation), b->node());
    BringBack(tool);
}

void UndoHammerCard::OnRun() {
    SolitaireAssets* a = SolitaireAssets::instance;
    Board* b = Board::instance;
    if (!a || !b) return;
    Card& tool =
        a->CreateHammerCard({position.x, position.y, 0}, static_cast<int>(rotation), b->node());
    BringBack(tool);
}

void UndoKeyCard::SetCard(Card& cc) {
    UndoMove::SetCard(cc);
    keyPosition = cc.node().transform.localPosition;
    keyRotation = cc.node().transform.rotation;
}

// The place is copied as well as the reference, since the lock's node may be gone by the time of
// the undo.
void UndoKeyCard::SetLock(Card& lock) {
    lockPosition = lock.node().transform.localPosition;
    lockRotation = lock.node().transform.rotation;
    openedLock = NodeRef(&lock.node());
}

void UndoKeyCard::OnRun() {
    SolitaireAssets* a = SolitaireAssets::instance;
    Board* b = Board::instance;
    if (!a || !b) return;
    // The lock goes only when the key has turned; taken back earlier, it is still there.
    // Another lock on the board is no sign of this one.
    const Node* ln = openedLock.get();
    // A lock whose node still exists but has left boardCards counts as gone, and a new one is
    // made.
    const bool lockOnBoard = ln && std::any_of(b->boardCards.begin(), b->boardCards.end(),
                                               [ln](const Card* k) { return &k->node() == ln; });
    if (!lockOnBoard) {
        Card& lock = a->CreateLockCard({lockPosition.x, lockPosition.y, 0},
                                       static_cast<int>(lockRotation), b->node());
        BringBack(lock);
    }
    Card& key = a->CreateKeyCard({keyPosition.x, keyPosition.y, 0}, static_cast<int>(keyRotation),
                                 b->node());
    BringBack(key);
}

void UndoRemoveSelected::OnRun() {
    Card* k = c.card();
    Board* b = Board::instance;
    if (!k || !b) return;
    // Taken from the record made when the card was removed, not from the card's present state.
    const bool hadIce = c.isIce;
    k->FlyAsUndo(Table::BoardToTable(targetPoint), &b->boardCards, nullptr, CardState::BOARD, 0, 0,
                 360, 360, cardTargetRotation);
    if (hadIce && !k->isIcedCard()) k->IceMe();
}

void UndoWildCard::SetCard(Card& cc) {
    UndoMove::SetCard(cc);
    wildCard = NodeRef(&cc.node());
    seq = cc.seq;
}

// The wild card does not fly back: it is taken off the table and its seq goes back to the profile.
void UndoWildCard::OnRun() {
    if (Node* n = wildCard.get())
        if (Card* k = n->Get<Card>()) {
            // The card may still be in the air or already on the waste, so it is taken out of both
            // before its node is destroyed; otherwise a list would keep a dangling pointer.
            if (GameLogic* g = GameLogic::instance) g->RemoveFlyingCard(*k);
            if (Waste* w = Waste::instance) std::erase(w->wasteCards, k);
            k->Free();
            k->node().SetActive(false);
            Engine::Get().Destroy(n);
        }
    // Outside the check above, so the wild card is given back even when its node no longer exists.
    MainGameProfile::Get().wildCards.push_back(seq);
    // Has to follow the erase, so that the waste is checked without the wild card.
    if (Waste* w = Waste::instance) w->CheckFirstCard();
}

}  // namespace ks
