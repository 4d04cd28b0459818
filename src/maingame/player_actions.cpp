/*
 * Checks and carries out moves against GameLogic, and holds moves that are due at a later frame of
 * the screen. Direct and queued moves both go through Perform, which asks isAllowed, announces the
 * move on performed and then calls the matching GameLogic method. Schedule only fills the queue;
 * RunDue takes due moves out of it when the engine signals that input has been dispatched, and
 * reports on refused what Perform turned down. OnScreenStarted must come before Schedule, because
 * it clears the queue, connects RunDue and sets the frame from which Frame counts.
 */
#include "maingame/player_actions.h"

#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "maingame/board.h"
#include "maingame/card.h"
#include "maingame/deck.h"
#include "maingame/game_logic.h"
#include "maingame/main_game_features.h"
#include "maingame/undo.h"

namespace ks {

namespace {

struct Scheduled {
    PlayerAction action;
    uint64_t frame;
    NodeRef target;
    // Kept apart from an empty target: the card may be gone when its frame comes, and the press
    // must then be refused, not fall back on the index stored in action.
    bool hasTarget = false;
};

std::vector<Scheduled> queue;
uint64_t screenStart = 0;
// Connection of RunDue to the engine's signal; 0 means not connected.
int inputToken = 0;

Card* CardAt(int index) {
    Board* b = Board::instance;
    if (!b || index < 0 || static_cast<size_t>(index) >= b->boardCards.size()) return nullptr;
    return b->boardCards[static_cast<size_t>(index)];
}

// The due moves leave the queue before the first one is performed, so whatever a move does to the
// queue, such as the clearing when the screen ends, cannot upset this loop.
void RunDue() {
    const uint64_t now = PlayerActions::Frame();
    // Taken in the order they were scheduled; an action may schedule no other.
    std::vector<Scheduled> due;
    for (auto it = queue.begin(); it != queue.end();) {
        if (it->frame <= now) {
            due.push_back(*it);
            it = queue.erase(it);
        } else {
            ++it;
        }
    }
    for (Scheduled& s : due) {
        if (s.hasTarget) {
            // The index is looked up only now, since the card's place in the board list can change
            // after scheduling. A card that is gone gives -1, which CardAt turns into null and
            // isAllowed into a refusal.
            Node* n = s.target.get();
            Card* c = n ? n->Get<Card>() : nullptr;
            s.action.card = c ? PlayerActions::IndexOf(*c) : -1;
        }
        if (!PlayerActions::Perform(s.action)) PlayerActions::refused(s.action, now);
    }
    // The actions still to come are counted in frames: the loop may not sleep on a quiet
    // screen meanwhile.
    if (!queue.empty()) Engine::Get().RequestFrameIn(0);
}

}  // namespace

std::string PlayerAction::Name() const {
    switch (kind) {
        case PlayerActionKind::PRESS_CARD:
            return "PressCard";
        case PlayerActionKind::TURN_STOCK:
            return "TurnStock";
        case PlayerActionKind::UNDO:
            return "Undo";
        case PlayerActionKind::REMOVE_SELECTED:
            return "RemoveSelected";
        case PlayerActionKind::REMOVE_RANDOM:
            return "RemoveRandom";
        case PlayerActionKind::SHUFFLE:
            return "Shuffle";
        case PlayerActionKind::PLAY_WILD_CARD:
            return "PlayWildCard";
        case PlayerActionKind::OPEN_WILD_CARDS:
            return "OpenWildCards";
        case PlayerActionKind::CLOSE_WILD_CARDS:
            return "CloseWildCards";
    }
    return "?";
}

std::string PlayerAction::Describe() const {
    return hasCard() ? Name() + " card " + std::to_string(card) : Name();
}

bool PlayerActions::isAllowed(const PlayerAction& a) {
    GameLogic* g = GameLogic::instance;
    if (!g || !g->level) return false;
    switch (a.kind) {
        case PlayerActionKind::PRESS_CARD: {
            Card* c = CardAt(a.card);
            if (!c || g->isTipShowing() || g->isPickerOpen()) return false;
            // With the wand out a press picks the card to remove, so the hover and move tests of
            // an ordinary play do not apply.
            if (g->state == GameState::REMOVE_SELECTED)
                return g->isRemoveSelectedTarget(*c) && !g->isScreenLocked();
            if (g->state == GameState::REDEAL) return false;
            return c->isCardAllowedToBeHover() && g->isAnyMoveAllowed();
        }
        case PlayerActionKind::TURN_STOCK:
            // A card press is refused whenever a tip shows; here the tip itself is asked whether
            // it forbids the stock.
            return g->isAnyMoveAllowed() && g->state == GameState::NORMAL &&
                   !MainGameFeatures::Get().isTipForbiddingStock() && !g->isPickerOpen() &&
                   !g->isAnyCardPlayedFlying();
        case PlayerActionKind::UNDO:
            return g->undo && g->level->undos > 0 && !g->isTipShowing() &&
                   g->state == GameState::NORMAL && !g->isLocked && !g->isScreenLocked();
        case PlayerActionKind::REMOVE_SELECTED:
            return g->canUseRemoveSelected();
        case PlayerActionKind::REMOVE_RANDOM:
            return g->canUseRemoveRandom();
        case PlayerActionKind::SHUFFLE:
            return g->canUseShuffle();
        case PlayerActionKind::PLAY_WILD_CARD:
            // Here card is a wild card's value and not a board index, so it does not go through
            // CardAt.
            return g->canPlayWildCard(a.card);
        case PlayerActionKind::OPEN_WILD_CARDS:
            return g->canOpenWildCards();
        case PlayerActionKind::CLOSE_WILD_CARDS:
            return g->canCloseWildCards();
    }
    return false;
}

bool PlayerActions::Perform(const PlayerAction& a) {
    if (!isAllowed(a)) return false;
    GameLogic* g = GameLogic::instance;
    // Told first: what the action sets off may end the level within the call.
    performed(a, Frame());
    switch (a.kind) {
        case PlayerActionKind::PRESS_CARD:
            // isAllowed has just found a card at this index, so the pointer is not null as long as
            // listeners of performed leave the board list alone.
            g->OnCardPressed(*CardAt(a.card));
            break;
        case PlayerActionKind::TURN_STOCK:
            g->OnDeckPressed();
            break;
        case PlayerActionKind::UNDO:
            g->GoUndo();
            break;
        case PlayerActionKind::REMOVE_SELECTED:
            g->UsePowerUp_RemoveSelected();
            break;
        case PlayerActionKind::REMOVE_RANDOM:
            g->UsePowerUp_RemoveRandom();
            break;
        case PlayerActionKind::SHUFFLE:
            g->UsePowerUp_Shuffle();
            break;
        case PlayerActionKind::PLAY_WILD_CARD:
            g->PlayWildCard(a.card);
            break;
        case PlayerActionKind::OPEN_WILD_CARDS:
            g->OpenWildCards();
            break;
        case PlayerActionKind::CLOSE_WILD_CARDS:
            g->CloseWildCards();
            break;
    }
    return true;
}

void PlayerActions::Schedule(const PlayerAction& a, uint64_t frame, const Card* target) {
    Scheduled s{a, frame, {}, target != nullptr};
    if (target) s.target = NodeRef(const_cast<Node*>(&target->node()));
    queue.push_back(std::move(s));
}

bool PlayerActions::isAnyScheduled() {
    return !queue.empty();
}

uint64_t PlayerActions::Frame() {
    const uint64_t now = Engine::Get().time.frameCount;
    // The numbers are unsigned: a frame count below screenStart would wrap to a huge value and
    // make every queued move due, so it is held at 0. With screenStart at 1000, engine frame 1005
    // is frame 5.
    return now >= screenStart ? now - screenStart : 0;
}

int PlayerActions::IndexOf(const Card& c) {
    Board* b = Board::instance;
    if (!b) return -1;
    auto it = std::find(b->boardCards.begin(), b->boardCards.end(), &c);
    return it == b->boardCards.end() ? -1 : static_cast<int>(it - b->boardCards.begin());
}

void PlayerActions::OnScreenStarted() {
    Engine& e = Engine::Get();
    screenStart = e.time.frameCount;
    queue.clear();
    // A start with no end before it would otherwise leave the earlier connection in place, and
    // RunDue would be called twice per signal.
    if (inputToken) e.onInputDispatched.Disconnect(inputToken);
    inputToken = e.onInputDispatched.Connect(&RunDue);
}

void PlayerActions::OnScreenEnded() {
    // Moves still waiting are dropped without a refused signal.
    queue.clear();
    if (inputToken) Engine::Get().onInputDispatched.Disconnect(inputToken);
    inputToken = 0;
}

}  // namespace ks
