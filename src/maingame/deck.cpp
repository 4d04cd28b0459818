/*
 * Runs the stock: builds its cards from the level record, lays them out as a fan, fades them and
 * turns the leftover ones into gold. deckCards is in stacking order with the top card at the back,
 * and a card's place follows from its index alone, so a change to the list needs
 * PutCardsInToPosition to show on the table. A press is handed to PlayerActions and changes
 * nothing here directly.
 */
#include "maingame/deck.h"

#include <algorithm>

#include "engine/curves.h"
#include "engine/engine.h"
#include "features/card_to_cash.h"
#include "maingame/card_geometry.h"
#include "maingame/game_logic.h"
#include "maingame/main_game_profile.h"
#include "maingame/main_game_sound.h"
#include "maingame/main_game_ui.h"
#include "maingame/player_actions.h"
#include "maingame/solitaire_assets.h"
#include "maingame/table.h"
#include "maingame/table_effects.h"

namespace ks {

Deck::Deck() : SingleInstance(this) {}
Deck::~Deck() = default;

void Deck::SetLevel(Level& l) {
    SolitaireAssets* assets = SolitaireAssets::instance;
    if (!assets) return;
    // Empty records are skipped, and the cards are added behind whatever deckCards already holds.
    for (const auto& rec : l.deck) {
        if (!rec) continue;
        Card& c = assets->ToCard(*rec, node());
        c.SetState(CardState::DECK);
        deckCards.push_back(&c);
    }
    PutCardsInToPosition();
}

Vec3 Deck::GetDeckCardPosition(int i) {
    float x = 0;
    // The step starts at 0.27 and shrinks by 0.035 down to 0, so the fan packs tighter and then
    // stops growing: slot 3 is at 0.27 + 0.235 + 0.2 = 0.705, and slot 8 and later ones are all at
    // 1.18. The tiny z step keeps cards with the same x in order.
    for (int k = 0; k < i; ++k) x += std::max(0.f, 0.27f - 0.035f * static_cast<float>(k));
    return {x, 0, -0.000001f * static_cast<float>(i)};
}

void Deck::PutCardsInToPosition() {
    for (size_t i = 0; i < deckCards.size(); ++i) {
        Card* c = deckCards[i];
        c->HideFrontNow();
        if (c->node().parent() != &node()) c->node().SetParent(node());
        c->node().transform.localPosition = GetDeckCardPosition(static_cast<int>(i));
        c->node().transform.rotation = 0;
        c->node().transform.SetScale(1);
        // Cards that join during a fade take on the stock's present alpha.
        c->SetAlpha(deckAlpha);
    }
}

Vec3 Deck::GetDeckCardAddPosition(int index) const {
    // With 5 cards, index 1 gives slot 5, the next free one, and index 0 gives slot 4, where the
    // top card lies.
    const int slot = std::max(0, static_cast<int>(deckCards.size()) + index - 1);
    const Vec3 p = GetDeckCardPosition(slot);
    const Vec3 o = node().transform.localPosition;
    return {o.x + p.x, o.y + p.y, o.z + p.z};
}

Vec3 Deck::GetLastCardPosition() const {
    if (Card* c = GetLastCard()) return c->TablePosition();
    return endHandPoint;
}

void Deck::RemoveCard(Card& c) {
    std::erase(deckCards, &c);
}

void Deck::Hide() {
    if (isHiding) return;
    // This marks the start; Update does the fade, with hidePer going from 1 to 0 in one second.
    isHiding = true;
}

void Deck::SetAlpha(float a) {
    // Kept so that PutCardsInToPosition can give the same alpha to cards it lays out later.
    deckAlpha = a;
    for (Node* n : renderers) {
        if (Sprite* s = n->sprite()) s->alpha = a;
        if (Text* t = n->text()) t->alpha = a;
    }
    for (Card* c : deckCards) c->SetAlpha(a);
    if (timeCounter) {
        if (Sprite* s = timeCounter->sprite()) s->alpha = a;
        for (auto& ch : timeCounter->children())
            if (Text* t = ch->text()) t->alpha = a;
    }
}

void Deck::SetScale(float s) {
    node().transform.SetScale(s);
}

void Deck::FlyAllTheCardsToMoney() {
    GameLogic* g = GameLogic::instance;
    // A copy to walk, so the loop does not hang on the live list while its cards are freed and
    // destroyed.
    const CardList cards = deckCards;
    Profile& p = MainGameProfile::Get();
    CardToCash::Look look;
    if (SolitaireAssets* a = SolitaireAssets::instance) {
        look.back = a->GetReverseImage();
        look.gold = a->GetResourceImage(0, 0);
        look.sparkle = look.gold;
    }
    look.size = {card_geometry::kCardWidth, card_geometry::kCardHeight};
    for (size_t i = 0; i < cards.size(); ++i) {
        Card* c = cards[i];
        // Paid at once; the counter catches up as each token lands.
        MainGameProfile::AddCash(p, 1);
        ++cardsFlyingToCash;
        const Vec3 from = c->TablePosition();
        Node* table = Table::instance ? &Table::instance->node() : node().parent();
        CardToCash::Launch(*table, {from.x, from.y, -1}, {cashPanelPoint.x, cashPanelPoint.y, -1},
                           look, static_cast<int>(i),
                           [] {
                               // A token can land after the stock is gone, so the count is reached
                               // through the instance and not through a captured pointer.
                               if (Deck::instance) --Deck::instance->cardsFlyingToCash;
                               MainGameSound::Play(MainGameSound::CASH);
                               if (GameLogic::instance) GameLogic::instance->UpdateLabels();
                           })
            .node()
            .SetLayer("flyingCards");
        c->Free();
        c->SetState(CardState::NONE);
        c->node().SetActive(false);
        Engine::Get().Destroy(&c->node());
    }
    deckCards.clear();
    if (g) g->UpdateLabels();
}

void Deck::Update(float dt) {
    if (isHiding && hidePer > 0) {
        hidePer = std::max(0.f, hidePer - dt);
        SetAlpha(hidePer);
    }
}

void Deck::OnPointerEnter(const PointerEvent&) {
    GameLogic* g = GameLogic::instance;
    isHover = g && g->isAnyMoveAllowed() && !g->isPickerOpen() && !g->isTipShowing();
}

void Deck::OnPointerExit(const PointerEvent&) {
    isHover = false;
}

void Deck::OnPointerRelease(const PointerEvent& e) {
    // A press let go outside the stock does nothing.
    if (!e.isOver) return;
    PlayerActions::Perform(PlayerAction::TurnStock());
}

}  // namespace ks
