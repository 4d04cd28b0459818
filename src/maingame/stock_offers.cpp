#include "maingame/stock_offers.h"

#include "maingame/board.h"
#include "maingame/deck.h"
#include "maingame/game_logic.h"
#include "maingame/main_game_profile.h"
#include "maingame/player_actions.h"
#include "ui/button.h"
#include "ui/ui_hooks.h"

namespace ks {

namespace {

constexpr Vec2 kOfferSize{2.2f, 0.72f};
constexpr float kInFront = 3;
constexpr float kTrayMiddle = 0.59f;  // from the stock's first slot
const char* const kKeys[3] = {"EndCombo", "EndHand", "Redeal"};

void SetButtonAlpha(Button& b, float a) {
    Node& n = b.node();
    n.SetActive(a > 0.001f);
    if (Sprite* s = n.sprite()) s->alpha = a;
    if (Node* l = b.label())
        if (Text* t = l->text()) t->alpha = a;
}

}  // namespace

void StockOffers::Build(Node& table, Vec3 endHandPoint) {
    endHandPoint_ = endHandPoint;
    for (int i = 0; i < 3; ++i) {
        Offer& o = offers[static_cast<size_t>(i)];
        o.kind = static_cast<StockOffer>(i);
        o.button = &Button::Create(
            table, kKeys[i], kKeys[i], kOfferSize,
            o.kind == StockOffer::END_COMBO ? ButtonLook::PRIMARY : ButtonLook::SECONDARY,
            [] { PlayerActions::Perform(PlayerAction::TurnStock()); });
        o.button->node().SetLayer("UI");
        // The offer is the stock's own move: a click on it falls through to the stock, so
        // the pointer, the keys and the bot take the same action at the same moment.
        if (BoxCollider* c = o.button->node().collider()) c->enabled = false;
        o.button->interactable = false;
        SetButtonAlpha(*o.button, 0);
    }
}

bool StockOffers::isShown(StockOffer kind) {
    const GameLogic* g = GameLogic::instance;
    const Deck* d = Deck::instance;
    if (!g || !g->level || !d || g->isInWinState()) return false;
    const bool stockEmpty = d->deckCards.empty();
    const bool relaxed = g->mode() == ProfileGameMode::RELAXED;
    switch (kind) {
        case StockOffer::END_COMBO:
            return g->level->currCombo >= 5;
        case StockOffer::END_HAND:
            // In the relaxed mode the empty stock redeals while a redeal can still help;
            // once none can, pressing it ends the hand and this is what it offers.
            return stockEmpty && g->level->currCombo < 5 && g->CardsLeftOnBoard() > 0 &&
                   (!relaxed || !g->isAnyBoardMoveLeft());
        case StockOffer::REDEAL:
            return relaxed && stockEmpty && g->state != GameState::REDEAL &&
                   g->isAnyBoardMoveLeft();
    }
    return false;
}

void StockOffers::Place(Offer& o) {
    Node& n = o.button->node();
    const Deck* d = Deck::instance;
    // Over the middle of the empty tray, or over the stock's next card.
    Vec3 at{endHandPoint_.x + kTrayMiddle, endHandPoint_.y, endHandPoint_.z};
    if (o.kind == StockOffer::END_COMBO && d && !d->deckCards.empty())
        at = d->GetLastCardPosition();
    n.transform.localPosition = {at.x, at.y, at.z - kInFront};
}

void StockOffers::Update(float dt) {
    const GameLogic* g = GameLogic::instance;
    if (Deck::instance && Deck::instance->isHiding) isHiding = true;
    for (Offer& o : offers) {
        if (!o.button) continue;
        if (o.kind == StockOffer::REDEAL && g && g->mode() != ProfileGameMode::RELAXED) {
            o.button->node().SetActive(false);  // only the relaxed mode redeals
            continue;
        }
        const bool shown = !isHiding && isShown(o.kind);
        o.visiblePer.SetTargetValue(shown ? 1.f : 0.f);
        o.visiblePer.Update(dt);
        o.isEnabled = shown && o.visiblePer.value > 0;
        const std::string label = UiHooks::Text(kKeys[static_cast<int>(o.kind)]);
        if (label != o.shownLabel) {
            o.shownLabel = label;
            o.button->SetLabel(label);
        }
        Place(o);
        float a = o.visiblePer.value;
        if (o.kind == StockOffer::REDEAL && Deck::instance) a *= Deck::instance->deckAlpha;
        SetButtonAlpha(*o.button, a);
        o.button->interactable = o.isEnabled && g && g->isAnyMoveAllowed();
    }
}

}  // namespace ks
