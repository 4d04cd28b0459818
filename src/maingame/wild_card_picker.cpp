/*
 * Shows the held cards as a line of slots that fly out of the fan and back into it, and turns
 * presses and keys into player actions. Show copies the fan's cards into a fixed set of slots,
 * hides the fan and locks the game; Update then drives every movement from progress values that
 * run from 0 to 1 and back. Hide only reverses the direction, so the fan and the lock are given
 * back in Update once the way back is finished. A chosen card leaves through TakeForPlay, which
 * the game logic calls when it carries out the play action.
 */
#include "maingame/wild_card_picker.h"

#include <algorithm>
#include <cmath>

#include "engine/curves.h"
#include "engine/engine.h"
#include "maingame/card_geometry.h"
#include "maingame/game_logic.h"
#include "maingame/main_game_art.h"
#include "maingame/main_game_ui.h"
#include "maingame/player_actions.h"
#include "maingame/solitaire_assets.h"
#include "maingame/wild_card_row.h"
#include "ui/button.h"

namespace ks {

namespace {

constexpr float kZ = -4;             // in front of the table and the head-up display
constexpr float kLineWidth = 15.6f;  // the widest line of cards, in table units
constexpr float kBackMaxX = 8.2f;    // the back button stays inside the table's width
constexpr float kBackSlide = 16;

class SlotPress : public Behaviour {
  public:
    int index = 0;
    // The release must end over the card, so a press can still be called off by sliding away from
    // it.
    void OnPointerRelease(const PointerEvent& e) override {
        if (e.isOver && WildCardPicker::instance) WildCardPicker::instance->OnSlotReleased(index);
    }
};

// A press on the dimmed table beside the cards closes the picker.
class DimPress : public Behaviour {
  public:
    void OnPointerPress(const PointerEvent&) override {
        WildCardPicker* p = WildCardPicker::instance;
        if (p && p->isAvailable())
            PlayerActions::Perform(PlayerAction::Of(PlayerActionKind::CLOSE_WILD_CARDS));
    }
};

// Gives a height one unit above the screen's top corner, so the flight curves are pulled up
// towards the edge; 5 stands in when there is no UI.
float TopEdge() {
    const MainGameUI* ui = MainGameUI::instance;
    return ui ? ui->CornerPoint(true).y + 1 : 5;
}

}  // namespace

WildCardPicker::WildCardPicker() : SingleInstance(this), look_(0x77696c64u) {}
WildCardPicker::~WildCardPicker() = default;

// Longer lines are set closer: 14 cards get 1.3 each and 12 get 1.5, while 11 or fewer get 1.55.
float WildCardPicker::Spacing(int n) {
    const float s = n == 12 ? 1.45f : n == 13 ? 1.3f : n == 14 ? 1.25f : 1.5f;
    return s + 0.05f;
}

// Has to run before Show, which refuses to open without a row. The slots are made once and reused
// for each opening, and the picker keeps a plain pointer to the row, so the row must outlive its
// use here.
void WildCardPicker::Build(WildCardRow& row) {
    row_ = &row;
    Node& root = node();
    root.SetLayer("UI");
    darker_ = &root.AddChild("Darker");
    darker_->transform.localPosition = {0, 0, kZ};
    darker_->AddSprite({}, {80, 45}).color = {0, 0, 0, 0};
    darker_->AddCollider({80, 45});
    darker_->Add<DimPress>();
    points_ = &root.AddChild("Points");
    points_->transform.localPosition = {0, 0.3f, kZ - 0.5f};
    const Vec2 size{card_geometry::kCardWidth, card_geometry::kCardHeight};
    for (int i = 0; i < kSlots; ++i) {
        Slot s;
        s.node = &points_->AddChild("Slot" + std::to_string(i));
        s.node->AddSprite({}, size);
        s.node->AddCollider(size);
        s.node->Add<SlotPress>().index = i;
        s.node->SetActive(false);
        slots_.push_back(s);
    }
    focusFrame_ = &points_->AddChild("Focus");
    focusFrame_->AddSprite(MainGameArt::FocusFrame(),
                           {size.x * MainGameArt::kFocusScale, size.y * MainGameArt::kFocusScale});
    focusFrame_->SetActive(false);
    back_ = &Button::CreateIcon(root, "Back", "back", 0.95f, [] {
        PlayerActions::Perform(PlayerAction::Of(PlayerActionKind::CLOSE_WILD_CARDS));
    });
    back_->node().SetLayer("UI");
    root.SetActive(false);
}

// With equal values the first used slot wins, which is the rightmost of them in the line.
WildCardPicker::Slot* WildCardPicker::SlotOf(int value) {
    for (Slot& s : slots_)
        if (s.isUsed && s.value == value) return &s;
    return nullptr;
}

bool WildCardPicker::Show() {
    if (!row_ || isInWork()) return false;
    const std::vector<WildCardRow::HeldPlace> cards = row_->Descending();
    // Cards beyond the number of slots are left out; as the list runs downwards, those are the
    // lowest ones.
    const int n = std::min(static_cast<int>(cards.size()), kSlots);
    if (n < 2) return false;
    node().SetActive(true);
    open_ = true;
    isShowing_ = true;
    showPer_ = 0;
    focus_ = -1;
    const float s = Spacing(n);
    // The line shrinks to fit across the table.
    const float fit = std::min(1.f, kLineWidth / (s * static_cast<float>(n)));
    points_->transform.SetScale(fit);
    const float top = TopEdge();
    // All slots are cleared first, because a shorter line than last time would otherwise leave old
    // cards in the slots past n.
    for (Slot& slot : slots_) {
        slot.isUsed = false;
        slot.node->SetActive(false);
    }
    for (int i = 0; i < n; ++i) {
        Slot& slot = slots_[static_cast<size_t>(i)];
        const WildCardRow::HeldPlace& c = cards[static_cast<size_t>(i)];
        slot.isUsed = true;
        slot.value = c.value;
        slot.movePer = 0;
        // Centres the line on zero, starting at the right: three cards at 1.55 stand at 1.55, 0
        // and -1.55.
        slot.targetPos = {s * static_cast<float>(n) / 2 - s / 2 - s * static_cast<float>(i), 0, 0};
        // From the held card's place, in the line's own units.
        const Vec3 base = points_->transform.localPosition;
        slot.startPos = {(c.at.x - base.x) / fit, (c.at.y - base.y) / fit, 0};
        // The extra 360 makes the card spin once on its way: one held at 10 degrees starts at 370
        // and turns down to 0.
        slot.startRot = c.angle + 360;
        slot.modPos = {look_.Range(-8.f, 8.f) / fit, (top - base.y) / fit, 0};
        if (SolitaireAssets* a = SolitaireAssets::instance)
            if (Sprite* sp = slot.node->sprite()) sp->image = a->GetWildCardImage(c.value);
        slot.node->SetActive(true);
        PlaceSlot(slot);
    }
    const Vec3 first = slots_.front().targetPos;
    // Sits above the right end of the line: with two cards, x is 0.775 + 1.2 = 1.975, while eleven
    // would give about 8.29 and are held at the limit.
    backTarget_ = {std::min(kBackMaxX, first.x * fit + 1.2f),
                   first.y * fit + points_->transform.localPosition.y +
                       card_geometry::kCardHeight * fit / 2 + 1,
                   kZ - 0.6f};
    row_->isHidden = true;
    if (GameLogic* g = GameLogic::instance) g->isLocked = true;
    return true;
}

// Closing may begin halfway through the opening; the cards then turn back from wherever they are.
// The focus is dropped at once, so no frame is drawn around a returning card.
void WildCardPicker::Hide() {
    if (!isShowing_) return;
    isShowing_ = false;
    focus_ = -1;
}

// The place is converted from the line's scaled units to those of the picker's own node. Clearing
// isUsed keeps Update from flying this card back to the fan with the others.
void WildCardPicker::TakeForPlay(Slot& s, Vec3& at, float& angle) {
    const Vec3 local = s.node->transform.localPosition;
    const float fit = points_->transform.scale.x;
    const Vec3 base = points_->transform.localPosition;
    at = {base.x + local.x * fit, base.y + local.y * fit, -1};
    angle = s.node->transform.rotation;
    s.isUsed = false;
    s.node->SetActive(false);
    Hide();
}

void WildCardPicker::OnSlotReleased(int index) {
    if (!isAvailable() || index < 0 || index >= kSlots) return;
    const Slot& s = slots_[static_cast<size_t>(index)];
    if (!s.isUsed || s.movePer < 1) return;  // still in flight
    PlayerActions::Perform(PlayerAction::PlayWildCard(s.value));
}

// The slot must be an element of slots_, since its index, and from it its depth, is found by
// subtracting addresses. The path and the turn follow the eased progress, the flip and the fade
// the plain one.
void WildCardPicker::PlaceSlot(Slot& s) const {
    const float p = s.movePer;
    const float e = Ease(p);
    s.node->transform.localPosition = Quadratic(s.startPos, s.modPos, s.targetPos, e);
    s.node->transform.localPosition.z = -0.01f * static_cast<float>(&s - slots_.data());
    s.node->transform.rotation = s.startRot * (1 - e);
    // The width falls from 1 to 0 at halfway and grows back to 1, as if the card turned over,
    // while the height peaks at 1.1 in the middle. The card is fully opaque from a quarter of the
    // way.
    const float w = std::fabs(1 - 2 * p);
    s.node->transform.scale = {w, 1 + 0.1f * (1 - w)};
    if (Sprite* sp = s.node->sprite()) sp->alpha = std::min(1.f, p * 4);
}

void WildCardPicker::MoveFocus(int step) {
    std::vector<int> used;
    for (int i = 0; i < kSlots; ++i)
        if (slots_[static_cast<size_t>(i)].isUsed) used.push_back(i);
    if (used.empty()) {
        focus_ = -1;
        return;
    }
    // The slots run from the right (first) to the left: Right goes towards the first.
    auto it = std::find(used.begin(), used.end(), focus_);
    if (it == used.end()) {
        focus_ = used.back();  // the first key shows the leftmost, lowest card
        return;
    }
    const long n = static_cast<long>(used.size());
    // Adding n before the remainder keeps the index from going negative: from the first of three
    // cards, Right gives (0 - 1 + 3) % 3 = 2 and wraps to the leftmost.
    const long at = ((it - used.begin()) - step + n) % n;
    focus_ = used[static_cast<size_t>(at)];
}

// Keys count only once the picker is fully open. Closing returns early, so one frame can't both
// close the picker and play a card; an arrow is handled before Enter, so Enter plays the newly
// chosen card.
void WildCardPicker::HandleKeys() {
    const Input& in = Engine::Get().input;
    const GameLogic* g = GameLogic::instance;
    if (!isAvailable() || (g && g->isScreenLocked())) return;
    if (in.isKeyPressed(Key::ESCAPE) || in.isKeyPressed(Key::DIGIT4)) {
        PlayerActions::Perform(PlayerAction::Of(PlayerActionKind::CLOSE_WILD_CARDS));
        return;
    }
    if (in.isKeyPressed(Key::LEFT)) MoveFocus(-1);
    if (in.isKeyPressed(Key::RIGHT) || in.isKeyPressed(Key::TAB)) MoveFocus(1);
    if ((in.isKeyPressed(Key::ENTER) || in.isKeyPressed(Key::SPACE)) && focus_ >= 0) {
        const Slot& s = slots_[static_cast<size_t>(focus_)];
        if (s.isUsed) PlayerActions::Perform(PlayerAction::PlayWildCard(s.value));
    }
}

void WildCardPicker::Update(float dt) {
    if (!isInWork()) return;
    HandleKeys();
    // Opening and closing each take a second of dt at full length, and the table behind gets at
    // most half black.
    showPer_ = std::clamp(showPer_ + (isShowing_ ? dt : -dt), 0.f, 1.f);
    if (Sprite* s = darker_->sprite()) s->color = {0, 0, 0, showPer_ / 2};
    for (Slot& s : slots_) {
        if (!s.isUsed) continue;
        s.movePer = std::clamp(s.movePer + (isShowing_ ? dt : -dt), 0.f, 1.f);
        PlaceSlot(s);
    }
    // The back button slides in from the right as the picker shows.
    const float e = Ease(showPer_);
    back_->node().transform.localPosition = {backTarget_.x + kBackSlide * (1 - e), backTarget_.y,
                                             backTarget_.z};
    back_->interactable = isAvailable();
    if (focusFrame_) {
        const bool shown = focus_ >= 0 && isAvailable();
        focusFrame_->SetActive(shown);
        if (shown) {
            const Vec3 p = slots_[static_cast<size_t>(focus_)].node->transform.localPosition;
            focusFrame_->transform.localPosition = {p.x, p.y, -0.2f};
        }
    }
    // Only here do the fan and the game come back, after every card has returned. Doing it in Hide
    // would show the fan's cards twice and let the board answer during the flight.
    if (!isShowing_ && showPer_ <= 0) {
        for (Slot& s : slots_) {
            s.isUsed = false;
            s.node->SetActive(false);
        }
        if (row_) row_->isHidden = false;
        if (GameLogic* g = GameLogic::instance) g->isLocked = false;
        open_ = false;
        node().SetActive(false);
    }
}

}  // namespace ks
