#include "maingame/keyboard_play.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "maingame/board.h"
#include "maingame/card.h"
#include "maingame/card_geometry.h"
#include "maingame/game_logic.h"
#include "maingame/main_game_art.h"
#include "maingame/main_game_ui.h"
#include "maingame/player_actions.h"
#include "maingame/table.h"
#include "maingame/wild_card_picker.h"
#include "maingame/wild_card_row.h"

namespace ks {

KeyboardPlay::KeyboardPlay() : SingleInstance(this) {}

Card* KeyboardPlay::focused() const {
    Node* n = focus_.get();
    return n ? n->Get<Card>() : nullptr;
}

bool KeyboardPlay::isFocusShown() const {
    Node* f = frame_.get();
    return f && f->isActiveSelf();
}

namespace {

// A card a press of Enter may take now: one to play, or with the wand out one it may take.
bool isKeyTarget(const Card& c) {
    const GameLogic* g = GameLogic::instance;
    if (g && g->state == GameState::REMOVE_SELECTED)
        return g->isRemoveSelectedTarget(c) && !g->isScreenLocked();
    return c.isCardAllowedToBeHover();
}

}  // namespace

std::vector<Card*> KeyboardPlay::PressableCards() {
    std::vector<Card*> out;
    Board* b = Board::instance;
    if (!b) return out;
    for (Card* c : b->boardCards)
        if (!c->isResource() && isKeyTarget(*c)) out.push_back(c);
    // Left to right, and top to bottom where cards share a column.
    std::stable_sort(out.begin(), out.end(), [](const Card* a, const Card* c) {
        const Vec3 pa = a->TablePosition(), pc = c->TablePosition();
        if (std::fabs(pa.x - pc.x) > 0.05f) return pa.x < pc.x;
        return pa.y > pc.y;
    });
    return out;
}

void KeyboardPlay::Move(int step) {
    const std::vector<Card*> cards = PressableCards();
    if (cards.empty()) {
        focus_ = {};
        return;
    }
    Card* now = focused();
    auto it = std::find(cards.begin(), cards.end(), now);
    size_t next;
    if (it != cards.end()) {
        const auto n = static_cast<long>(cards.size());
        next = static_cast<size_t>(((it - cards.begin()) + step + n) % n);
    } else if (!hasLastAt_) {
        next = 0;  // the first focus goes to the leftmost card
    } else {
        // The focused card is gone (played): the card nearest to where it lay.
        next = 0;
        float best = 1e9f;
        for (size_t i = 0; i < cards.size(); ++i) {
            const Vec3 p = cards[i]->TablePosition();
            const float d = std::hypot(p.x - lastAt_.x, p.y - lastAt_.y);
            if (d < best) {
                best = d;
                next = i;
            }
        }
    }
    focus_ = NodeRef(&cards[next]->node());
}

void KeyboardPlay::Place() {
    Node* f = frame_.get();
    GameLogic* g = GameLogic::instance;
    Card* c = focused();
    const bool show = shown_ && c && g &&
                      (g->state == GameState::NORMAL || g->state == GameState::REMOVE_SELECTED) &&
                      !g->isScreenLocked() && isKeyTarget(*c);
    if (!f) return;
    f->SetActive(show);
    if (!show) return;
    lastAt_ = c->TablePosition();
    hasLastAt_ = true;
    f->transform.localPosition = {lastAt_.x, lastAt_.y, -0.9f};
    f->transform.rotation = c->node().transform.rotation;
    f->transform.SetScale(Table::BoardScale());
}

void KeyboardPlay::Update(float) {
    Engine& e = Engine::Get();
    const Input& in = e.input;
    GameLogic* g = GameLogic::instance;
    if (!frame_ && Table::instance) {
        Node& f = Table::instance->node().AddChild("KeyboardFocus");
        f.SetLayer("flyingCards");
        f.AddSprite(MainGameArt::FocusFrame(),
                    {card_geometry::kCardWidth * MainGameArt::kFocusScale,
                     card_geometry::kCardHeight * MainGameArt::kFocusScale});
        f.SetActive(false);
        frame_ = NodeRef(&f);
    }
    // The mouse in use hides the focus until a key is pressed again.
    const Vec2 pointer = in.pointerScreen();
    if (pointerKnown_ && (pointer.x != lastPointer_.x || pointer.y != lastPointer_.y))
        shown_ = false;
    for (int b = 0; b < Input::kButtons; ++b)
        if (in.isButtonPressed(b)) shown_ = false;
    lastPointer_ = pointer;
    pointerKnown_ = true;

    // A pop-up takes the keys while it is open, and the key that closed it is its own too.
    const bool locked = !g || g->isScreenLocked();
    const bool justClosed = wasLocked_;
    wasLocked_ = locked;
    if (locked || justClosed) {
        Place();
        return;
    }
    // The picker of the wild cards takes the keys while it is open.
    if (const WildCardPicker* picker = WildCardPicker::instance; picker && picker->isInWork()) {
        if (Node* f = frame_.get()) f->SetActive(false);
        return;
    }
    const uint64_t next = PlayerActions::Frame() + 1;
    const bool left = in.isKeyPressed(Key::LEFT);
    const bool right = in.isKeyPressed(Key::RIGHT) || in.isKeyPressed(Key::TAB);
    if (left || right) {
        // The first key only shows where the focus is.
        if (shown_ && focused()) Move(left ? -1 : 1);
        shown_ = true;
    }
    if (!focused() || !isKeyTarget(*focused())) {
        focus_ = {};
        if (shown_) Move(0);
    }
    if (in.isKeyPressed(Key::ENTER) || in.isKeyPressed(Key::SPACE)) {
        if (shown_ && focused())
            PlayerActions::Schedule(PlayerAction::PressCard(PlayerActions::IndexOf(*focused())),
                                    next, focused());
        shown_ = true;
        if (!focused()) Move(0);
    }
    if (in.isKeyPressed(Key::DOWN) || in.isKeyPressed(Key::S))
        PlayerActions::Schedule(PlayerAction::TurnStock(), next);
    if (in.isKeyPressed(Key::Z)) PlayerActions::Schedule(PlayerAction::Undo(), next);
    // The power-up buttons, left to right: the wand (again, or Escape, puts it away), the
    // lightning, the shuffle.
    if (in.isKeyPressed(Key::DIGIT1) ||
        (in.isKeyPressed(Key::ESCAPE) && g->state == GameState::REMOVE_SELECTED))
        PlayerActions::Schedule(PlayerAction::Of(PlayerActionKind::REMOVE_SELECTED), next);
    if (in.isKeyPressed(Key::DIGIT2))
        PlayerActions::Schedule(PlayerAction::Of(PlayerActionKind::REMOVE_RANDOM), next);
    if (in.isKeyPressed(Key::DIGIT3))
        PlayerActions::Schedule(PlayerAction::Of(PlayerActionKind::SHUFFLE), next);
    // The held wild cards: the only one is played, more open the picker.
    if (in.isKeyPressed(Key::DIGIT4))
        if (const MainGameUI* ui = MainGameUI::instance; ui && ui->wildCards) {
            const auto held = ui->wildCards->Descending();
            if (held.size() == 1)
                PlayerActions::Schedule(PlayerAction::PlayWildCard(held.front().value), next);
            else if (held.size() > 1)
                PlayerActions::Schedule(PlayerAction::Of(PlayerActionKind::OPEN_WILD_CARDS), next);
        }
    Place();
}

}  // namespace ks
