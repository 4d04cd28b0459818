/*
 * Keeps the played cards in a list whose back is the top card, and stacks them as one pile in
 * which each later card lies slightly nearer the viewer. The level's records fill the pile; if it
 * is empty, the stock's top card can start it. The rank that decides the next play comes from the
 * back of the list unless a card is still flying in.
 */
#include "maingame/waste.h"

#include <algorithm>

#include "maingame/deck.h"
#include "maingame/game_logic.h"
#include "maingame/maingame_constants.h"
#include "maingame/solitaire_assets.h"

namespace ks {

Waste::Waste() : SingleInstance(this) {}
Waste::~Waste() = default;

void Waste::SetLevel(Level& l) {
    SolitaireAssets* assets = SolitaireAssets::instance;
    if (!assets) return;
    for (const auto& rec : l.waste) {
        if (!rec) continue;
        Card& c = assets->ToCard(*rec, node());
        c.SetState(CardState::WASTE);
        wasteCards.push_back(&c);
    }
    PutCardsIntoPosition();
}

void Waste::CheckFirstCard() {
    Deck* d = Deck::instance;
    if (!wasteCards.empty() || !d || d->deckCards.empty()) return;
    Card* top = d->deckCards.back();
    d->deckCards.pop_back();
    wasteCards.push_back(top);
    PutCardsIntoPosition();
}

// A card still in flight already counts as the top, so the next play is judged against it before
// it lands.
int Waste::GetLastCardSequence() const {
    if (GameLogic* g = GameLogic::instance)
        if (Card* flying = g->GetLastFlyingToWasteCard()) return flying->seq;
    if (wasteCards.empty()) return maingame::kEmptyWasteRank;
    return wasteCards.back()->seq;
}

void Waste::PutCardsIntoPosition() {
    if (GameLogic* g = GameLogic::instance; g && g->state == GameState::REDEAL) return;
    float z = 0;
    for (Card* c : wasteCards) {
        if (c->node().parent() != &node()) c->node().SetParent(node());
        c->node().transform.localPosition = {0, 0, z};
        c->node().transform.rotation = 0;
        c->node().transform.SetScale(1);
        c->ShowFrontNow();
        c->SetState(CardState::WASTE);
        z -= 0.001f;
    }
}

void Waste::RemoveCard(Card& c) {
    std::erase(wasteCards, &c);
}

void Waste::OnWin() {
    // Testing i + 1 < size leaves the top card shown and keeps an empty pile from wrapping size -
    // 1 to a huge number.
    for (size_t i = 0; i + 1 < wasteCards.size(); ++i) wasteCards[i]->node().SetActive(false);
    dAlpha = 0;
}

void Waste::Update(float dt) {
    if (alpha <= dAlpha) return;
    alpha = std::max(dAlpha, alpha - dt);
    if (!wasteCards.empty()) wasteCards.back()->SetAlpha(alpha);
}

}  // namespace ks
