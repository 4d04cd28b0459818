// The flights of a card between the piles.
#include <algorithm>

#include "engine/curves.h"
#include "engine/engine.h"
#include "maingame/board.h"
#include "maingame/card.h"
#include "maingame/card_cover.h"
#include "maingame/deck.h"
#include "maingame/game_logic.h"
#include "maingame/maingame_constants.h"
#include "maingame/table.h"
#include "maingame/waste.h"

namespace ks {

// Multiplies the common fly speed, so 2 halves the flight's time, 0.5 doubles it and 0.35 makes it
// nearly three times as long.
float Card::FlightFactor() const {
    switch (state) {
        case CardState::FLY_FROM_DECK_TO_WASTE:
            return 2;
        case CardState::FLY_ADD_TO_DECK:
        case CardState::FLY_OUT_AS_POWER_UP:
            return 0.5f;
        case CardState::FLY_AS_WILDCARD:
            return 0.35f;
        default:
            return 1;
    }
}

Vec3 Card::FlightPoint(float t) const {
    const float e = Ease(t);
    switch (state) {
        case CardState::FLY_FROM_DECK_TO_WASTE: {
            // The control point's height depends on the start alone: from y = -3 it lies at -2.5,
            // wherever the waste is.
            const Vec3 mid{(startPosition.x + targetPosition.x) / 2, startPosition.y + 0.5f,
                           (startPosition.z + targetPosition.z) / 2};
            return Quadratic(startPosition, mid, targetPosition, e);
        }
        case CardState::FLY_ADD_TO_DECK:
        // These flights need mod1Position and mod2Position set before they start.
        case CardState::FLY_AS_WILDCARD:
            return Cubic(startPosition, mod1Position, mod2Position, targetPosition, e);
        default:
            return Lerp(startPosition, targetPosition, e);
    }
}

// Takes the start position and rotation from where the card is now. Callers that want another
// start overwrite startPosition or startRot after this call; set earlier, they would be lost.
void Card::SetFlightCommon(Vec3 target, CardList* targetList, CardList* removeFromList,
                           CardState tState, float delayTime, float startZ, float endZ,
                           float tRot) {
    startPosition = TablePosition();
    targetPosition = target;
    listToAddTo = targetList;
    listToRemoveFrom = removeFromList;
    targetState = tState;
    flyDelayTime = delayTime;
    startZRot = startZ;
    endZRot = endZ;
    startRot = GetRot();
    targetRot = tRot;
    flyPer = 0;
    isFlyingStarted = false;
    isHover = false;
    // Cards landing in the stock or on the waste take the table's size; every other flight
    // ends on the board or leaves from it.
    const bool toPile = tState == CardState::WASTE || tState == CardState::DECK;
    // The scale follows the target state, not the target list: WASTE and DECK give 1, other states
    // the board's scale.
    targetScale = toPile ? 1.f : Table::BoardScale();
    landsOnBoard = !toPile && tState != CardState::REMOVE_BY_POWER_UP && Board::instance;
    if (landsOnBoard) boardTarget = Board::instance->TableToBoard(target);
}

void Card::Fly(Vec3 target, CardList* targetList, CardList* removeFromList, CardState tState,
               float delayTime, float startZ, float endZ, float tRot) {
    SetFlightCommon(target, targetList, removeFromList, tState, delayTime, startZ, endZ, tRot);
    startPosition.z = targetPosition.z = -1;
    SetState(CardState::FLY);
    if (GameLogic::instance) GameLogic::instance->AddFlyingCard(*this);
    // Without a delay the card leaves its old list within this call. With one it stays there until
    // AdvanceFlight has counted the delay down.
    if (flyDelayTime <= 0) StartFlight();
}

void Card::FlyFromDeckToWaste(Vec3 target, CardList* targetList, CardList* removeFromList,
                              CardState tState, float delayTime, float startZ, float endZ,
                              float tRot) {
    Fly(target, targetList, removeFromList, tState, delayTime, startZ, endZ, tRot);
    // Fly may already have started the flight as FLY. That does no harm, since StartFlight treats
    // only FLY_IN differently; the new state changes the speed and path from the next step on.
    state = CardState::FLY_FROM_DECK_TO_WASTE;
}

void Card::FlyAsUndo(Vec3 target, CardList* targetList, CardList* removeFromList, CardState tState,
                     float delayTime, float startZ, float endZ, float sRot, float tRot) {
    SetFlightCommon(target, targetList, removeFromList, tState, delayTime, startZ, endZ, tRot);
    startRot = sRot;
    startPosition.z = targetPosition.z = -1;
    SetState(CardState::FLY_AS_UNDO);
    if (GameLogic::instance) GameLogic::instance->AddFlyingUndoCard(*this);
    if (flyDelayTime <= 0) StartFlight();
}

void Card::FlyIn(float delTime) {
    const Vec3 place = TablePosition();
    // The current state is passed as the one to land in, so this must come before
    // SetState(FLY_IN). Both lists are null: the card stays in the list it is in.
    SetFlightCommon(place, nullptr, nullptr, state, delTime, zRot.v, zRot.v, GetRot());
    startPosition = {place.x, place.y + 10, place.z};
    // Placed right away, so a delayed card waits 10 units above its place instead of showing there
    // first.
    Table::PlaceOnTable(*this, startPosition);
    SetState(CardState::FLY_IN);
    if (GameLogic::instance) GameLogic::instance->AddFlyingCard(*this);
    if (flyDelayTime <= 0) StartFlight();
}

void Card::FlyAddToDeck(float delTime, int index) {
    Deck* d = Deck::instance;
    const Vec3 target = d ? d->GetDeckCardAddPosition(index) : TablePosition();
    // The card lands in the state it has at this call, and equal start and end values mean no flip
    // on the way.
    SetFlightCommon(target, d ? &d->deckCards : nullptr, nullptr, state, delTime, 180, 180, 0);
    // The first control point lies 4 to the side at the same height and the second on the target,
    // so the card swings out before it closes in.
    mod1Position = {startPosition.x + 4, startPosition.y, startPosition.z};
    mod2Position = targetPosition;
    scaleX = scaleY = 1;
    node().transform.SetScale(1);
    HideFrontNow();
    node().transform.rotation = 0;
    // SetFlightCommon stored the old rotation; both are zeroed so that the card doesn't turn in
    // the air.
    startRot = targetRot = 0;
    SetState(CardState::FLY_ADD_TO_DECK);
    if (GameLogic::instance) GameLogic::instance->AddFlyingCard(*this);
    if (flyDelayTime <= 0) StartFlight();
}

void Card::FlyOutByPowerUp() {
    if (Board::instance) Board::instance->OnCardWasPlayed(*this);
    const Vec3 from = TablePosition();
    // The card falls 16 units while it flips from 0 to 180 and turns to 360. The delay of 1 means
    // StartFlight isn't called here; until AdvanceFlight starts it, the card stays in boardCards.
    SetFlightCommon({from.x, from.y - 16, -1}, nullptr,
                    Board::instance ? &Board::instance->boardCards : nullptr,
                    CardState::REMOVE_BY_POWER_UP, 1, 0, 180, 360);
    startPosition.z = -1;
    SetState(CardState::FLY_OUT_AS_POWER_UP);
    if (GameLogic::instance) GameLogic::instance->AddFlyingCard(*this);
}

void Card::StartFlight() {
    isFlyingStarted = true;
    // Erased before CheckCover below, so a check that walks this list no longer meets the
    // departing card.
    if (listToRemoveFrom) std::erase(*listToRemoveFrom, this);
    Table::PlaceOnTable(*this, state == CardState::FLY_IN ? startPosition : TablePosition());
    // Read only after the card is placed on the table, so that it is the size in table space.
    startScale = node().transform.scale.x;
    SetLayer("flyingCards");
    // A card flying in keeps its list and its side, so the cover check and the flip are skipped.
    if (state == CardState::FLY_IN) return;
    if (Board::instance) Board::instance->CheckCover(true);
    if (startZRot != endZRot) {
        zRot.SetValue(startZRot);
        ApplyFlip();
    }
}

void Card::AdvanceFlight(float dt) {
    // The step that ends the delay only starts the flight; movement begins with the next one. With
    // a delay of 0.05 and steps of 0.03, the first leaves 0.02, the second starts and the third
    // moves.
    if (!isFlyingStarted) {
        if (flyDelayTime > 0) {
            flyDelayTime -= dt;
            if (flyDelayTime > 0) return;
        }
        StartFlight();
        return;
    }
    // Capped at 1 so the last step lands exactly on the target instead of beyond it.
    flyPer = std::min(1.f, flyPer + maingame::kCardFlySpeed * FlightFactor() * dt);
    if (landsOnBoard) {
        // Recomputed at each step from the place in board space; z keeps the value the flight was
        // given.
        const Vec3 to = Table::BoardToTable({boardTarget.x, boardTarget.y, 0});
        targetPosition.x = to.x;
        targetPosition.y = to.y;
        targetScale = Table::BoardScale();
    }
    const float e = Ease(flyPer);
    node().transform.localPosition = FlightPoint(flyPer);
    if (startScale != targetScale)
        node().transform.SetScale(startScale + (targetScale - startScale) * e);
    // Only these flights drive the flip: from 0 to 180, the card is at 90 when e is 0.5. The
    // others leave zRot alone.
    switch (state) {
        case CardState::FLY:
        case CardState::FLY_OUT_AS_POWER_UP:
        case CardState::FLY_FROM_DECK_TO_WASTE:
        case CardState::FLY_AS_UNDO:
            zRot.SetValue(startZRot + (endZRot - startZRot) * e);
            break;
        default:
            break;
    }
    if (targetRot != startRot) node().transform.rotation = startRot + (targetRot - startRot) * e;
    if (flyPer >= 1) FinishFly();
}

void Card::FinishFly() {
    // Remembered now, because SetState below replaces the state.
    const bool wasUndo = state == CardState::FLY_AS_UNDO;
    isFlyingStarted = false;
    // The card joins its new list before the piles are laid out below, so it gets its place among
    // them.
    if (listToAddTo) listToAddTo->push_back(this);
    listToAddTo = listToRemoveFrom = nullptr;
    GameLogic* g = GameLogic::instance;
    SetState(targetState);
    if (g) g->RemoveFlyingCard(*this);
    SetLayer(nullptr);
    if (state == CardState::BOARD && Board::instance) {
        // Board cards are scaled by the board, so once under its node the card's own scale goes
        // back to 1, and x and y are set to the exact place in board space.
        node().SetParent(Board::instance->node(), true);
        node().transform.SetScale(1);
        if (landsOnBoard) {
            node().transform.localPosition.x = boardTarget.x;
            node().transform.localPosition.y = boardTarget.y;
        }
    }
    landsOnBoard = false;
    if (state == CardState::DECK && Deck::instance) Deck::instance->PutCardsInToPosition();
    if (state == CardState::WASTE && Waste::instance) Waste::instance->PutCardsIntoPosition();
    if (wasUndo) {
        // An ice copy gives its ice back to the card it came from, and goes.
        if (Node* origin = isTemporaryIceCard.get()) {
            if (Card* c = origin->Get<Card>()) c->IceMe();
            Free();
            Engine::Get().Destroy(&node());
        }
        // Runs last, once lists, state and ice are settled. After Destroy only g is used, not the
        // card's members.
        if (g) g->UpdateCurrentGameStates(false);
    }
}

}  // namespace ks
