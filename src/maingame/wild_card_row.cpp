/*
 * Shows the profile's held wild cards as a fan sorted by value, and keeps the fan matched to that
 * list. Sync compares the two by counting each value, so changes made elsewhere reach the fan
 * without a call, except while the shop is open. A card won on the table joins the list and the
 * fan at once but stays invisible until its flight ends, and the fan takes no presses meanwhile.
 * Each change to the fan gives all cards a new target angle, which Update approaches over a
 * second.
 */
#include "maingame/wild_card_row.h"

#include <algorithm>
#include <cmath>

#include "engine/curves.h"
#include "engine/engine.h"
#include "features/shop.h"
#include "features/tutorial_manager.h"
#include "maingame/card_geometry.h"
#include "maingame/game_logic.h"
#include "maingame/main_game_profile.h"
#include "maingame/main_game_ui.h"
#include "maingame/player_actions.h"
#include "maingame/solitaire_assets.h"
#include "maingame/table_effects.h"
#include "maingame/wild_card_picker.h"
#include "ui/pop_up.h"

namespace ks {

namespace {

constexpr float kPivotLift = 2.3f;  // from the fan's pivot to a card's centre, at full size
constexpr float kDeg = 3.14159265f / 180;

// Presses on a held card are presses on the fan.
class HeldCard : public Behaviour {
  public:
    WildCardRow* row = nullptr;
    void OnPointerPress(const PointerEvent&) override {
        if (row) row->OnPress();
    }
};

bool isShopOpen() {
    const MainGameUI* ui = MainGameUI::instance;
    return ui && ui->shop && ui->shop->state != PopUpState::HIDDEN;
}

}  // namespace

// The step is 8 degrees until the fan would open past 90, then 90 / n. Five cards run from 18 down
// to -14 degrees; twelve use 7.5 and run from 43 to -39.5. A positive angle leans left, so the
// lowest value is leftmost.
float WildCardRow::FanAngle(int i, int n) {
    if (n <= 0) return 0;
    const float a = std::max(-90.f / static_cast<float>(n), -8.f);
    return -2 - a * static_cast<float>(n) / 2 + a * static_cast<float>(i);
}

// Uses the angle the card will have once the fan has settled, where Place uses its present one; a
// flight can so aim at the final spot.
Vec3 WildCardRow::TargetPlace(size_t i) const {
    const int n = static_cast<int>(held_.size());
    const float rad = FanAngle(static_cast<int>(i), n) * kDeg;
    const float lift = kPivotLift * cardScale;
    return {pivot.x - std::sin(rad) * lift, pivot.y + std::cos(rad) * lift,
            pivot.z - 0.01f * static_cast<float>(i)};
}

// Searches from the right, as Take does, so a play starts from the very card that is removed. When
// nothing is found, at and angle stay as the caller set them.
bool WildCardRow::PlaceOf(int value, Vec3& at, float& angle) const {
    for (size_t i = held_.size(); i-- > 0;)
        if (held_[i].value == value && held_[i].node) {
            const Vec3 p = held_[i].node->transform.localPosition;
            at = {p.x, p.y, -1};
            angle = held_[i].angle;
            return true;
        }
    return false;
}

Vec3 WildCardRow::PlaceOf(int value) const {
    Vec3 at = pivot;
    float angle = 0;
    PlaceOf(value, at, angle);
    return at;
}

std::vector<WildCardRow::HeldPlace> WildCardRow::Descending() const {
    std::vector<HeldPlace> out;
    // The fan runs lowest to highest, equal values in the order they came: walking it
    // backwards takes the first largest each time.
    for (size_t i = held_.size(); i-- > 0;) {
        const Held& h = held_[i];
        // A card still flying in has a target alpha of 0 and is left out, so it can't be offered
        // before it lands.
        if (h.targetAlpha <= 0 || !h.node) continue;
        const Vec3 p = h.node->transform.localPosition;
        out.push_back({h.value, {p.x, p.y, -1}, h.angle});
    }
    return out;
}

// The returned reference, like any pointer into held_, is good only until the next insert or
// erase. Fan and Place come after the insert because both depend on the card's final index.
WildCardRow::Held& WildCardRow::Add(int value, float alpha, float targetAlpha) {
    // After the cards of equal value, so equal values keep the order they came in.
    auto at = std::upper_bound(held_.begin(), held_.end(), value,
                               [](int v, const Held& h) { return v < h.value; });
    Held h;
    h.value = value;
    h.id = nextId_++;
    h.alpha = alpha;
    h.targetAlpha = targetAlpha;
    if (SolitaireAssets* a = SolitaireAssets::instance) {
        const Vec2 size{card_geometry::kCardWidth * cardScale,
                        card_geometry::kCardHeight * cardScale};
        Node& c = node().AddChild("HeldWildCard");
        c.SetLayer("UI");
        c.AddSprite(a->GetWildCardImage(value), size);
        c.AddCollider(size);
        c.Add<HeldCard>().row = this;
        h.node = &c;
    }
    auto it = held_.insert(at, h);
    Fan();
    Place(*it);
    return *it;
}

void WildCardRow::Remove(size_t i) {
    if (held_[i].node) Engine::Get().Destroy(held_[i].node);
    // A card removed before it lands must be taken off the count here: its flight will no longer
    // find it, and a count stuck above 0 would block presses for good.
    if (held_[i].targetAlpha <= 0) --arriving_;
    held_.erase(held_.begin() + static_cast<long>(i));
    Fan();
}

// Each card starts its turn from the angle it has now, so a change in the middle of a turn bends
// the movement without a jump.
void WildCardRow::Fan() {
    const int n = static_cast<int>(held_.size());
    shown_.clear();
    for (int i = 0; i < n; ++i) {
        Held& h = held_[static_cast<size_t>(i)];
        shown_.push_back(h.value);
        h.fromAngle = h.angle;
        h.toAngle = FanAngle(i, n);
        h.per = 0;
    }
}

void WildCardRow::Place(Held& h) const {
    if (!h.node) return;
    const float rad = h.angle * kDeg;
    const float lift = kPivotLift * cardScale;
    // The index comes from the address, so the card passed in must be an element of held_ and not
    // a copy.
    const size_t i = static_cast<size_t>(&h - held_.data());
    h.node->transform.localPosition = {pivot.x - std::sin(rad) * lift,
                                       pivot.y + std::cos(rad) * lift,
                                       pivot.z - 0.01f * static_cast<float>(i)};
    h.node->transform.rotation = h.angle;
}

// Flights hold an id because indices and addresses in held_ change whenever a card is added or
// removed.
WildCardRow::Held* WildCardRow::Find(int id) {
    for (Held& h : held_)
        if (h.id == id) return &h;
    return nullptr;
}

void WildCardRow::Take(int value) {
    for (size_t i = held_.size(); i-- > 0;)
        if (held_[i].value == value && held_[i].targetAlpha > 0) {
            Remove(i);
            return;
        }
}

// Leaves the profile's list alone: the value must already be in it, or the next Sync takes the
// card out again.
void WildCardRow::FadeIn(int value) {
    Add(value, 0, 1);
}

void WildCardRow::FlyIn(int value, const ImageRef& image, Vec2 size, Vec3 from, float angle,
                        bool butterfly) {
    // The list and the fan both gain the value before the next Sync; with only one of them
    // changed, Sync would add a second card or remove this one.
    MainGameProfile::Get().wildCards.push_back(value);
    Held& h = Add(value, 0, 0);
    ++arriving_;
    const int id = h.id;
    // The landing spot is fixed at the start; if the fan changes during the flight, the flight
    // still ends there.
    const Vec3 to = TargetPlace(static_cast<size_t>(&h - held_.data()));
    const Vec3 corner =
        MainGameUI::instance ? MainGameUI::instance->CornerPoint(true) : Vec3{8, 4.5f, -2};
    const float endScale = butterfly ? 0.8f : cardScale;
    Node& fly = effects::Spawn(node(), butterfly ? "FlyingButterfly" : "FlyingWildCard", image,
                               size, {from.x, from.y, -1.5f}, angle, "FlyingWildCards");
    // A second of swelling in place (a card only), a second of flight through the top-right
    // corner, turning to upright and shrinking over the last quarter.
    const float hold = butterfly ? 0.f : 1.f;
    effects::Animate(
        fly, hold + 1,
        [=](Node& n, float t) {
            const float s = t * (hold + 1);
            if (s < hold) {
                // The scale is 1.1 at s = 0 and reaches 1 at s = 1, the size at which the flight
                // begins, so there is no jump between the two parts.
                n.transform.SetScale(1 + 0.1f * std::sin((1 - s) * 90 * kDeg));
                return;
            }
            const float p = hold > 0 ? s - hold : t;
            const float e = Ease(p);
            const Vec3 mid{(from.x + to.x) / 2, std::max(from.y, to.y) + 1, -1.5f};
            n.transform.localPosition = Cubic({from.x, from.y, -1.5f}, {corner.x, corner.y, -1.5f},
                                              mid, {to.x, to.y, -1.5f}, e);
            n.transform.rotation = angle + (360 - angle) * e;
            // The factor is 1 up to p = 0.75, 0.4 at p = 0.9 and 0 at the end, so the flying
            // picture vanishes where the held card then fades in.
            const float shrink = p > 0.75f ? (1 - p) / 0.25f : 1.f;
            n.transform.SetScale((1 + (endScale - 1) * e) * shrink);
            if (butterfly)
                if (SolitaireAssets* a = SolitaireAssets::instance)
                    if (Sprite* sp = n.sprite())
                        sp->image = a->GetButterflyImage(static_cast<int>(p * 40));
        },
        [this, id] {
            // The card may have been removed on the way; Remove has then lowered the count
            // already, so nothing is done here.
            if (Held* arrived = Find(id)) {
                arrived->targetAlpha = 1;
                --arriving_;
            }
        });
}

bool WildCardRow::isPressable() const {
    const GameLogic* g = GameLogic::instance;
    const WildCardPicker* picker = WildCardPicker::instance;
    if (!g || held_.empty() || isHidden || arriving_ > 0 || hudAlpha < 0.5f) return false;
    if (picker && picker->isInWork()) return false;
    return g->isAnyMoveAllowed() && !g->isLocked && !g->isTipShowing();
}

void WildCardRow::OnPress() {
    const GameLogic* g = GameLogic::instance;
    const WildCardPicker* picker = WildCardPicker::instance;
    // Leaves out the tip and the allowed-move tests of isPressable, since this press must still
    // get through to end a tip that is showing.
    if (!g || held_.empty() || isHidden || arriving_ > 0 || g->isLocked || g->isScreenLocked() ||
        (picker && picker->isInWork()))
        return;
    // The tip about the row ends with the first press on it, which plays nothing yet.
    if (TutorialManager* tips = TutorialManager::instance) tips->HideTutorialAboutWildCards();
    if (!isPressable()) return;
    // A single card is played straight away, as the picker opens only for two or more.
    if (held_.size() == 1)
        PlayerActions::Perform(PlayerAction::PlayWildCard(held_.front().value));
    else
        PlayerActions::Perform(PlayerAction::Of(PlayerActionKind::OPEN_WILD_CARDS));
}

// Changes nothing when the counts agree, so it can run each frame. With 3, 3, 7 in the list and 3,
// 7, 7 in the fan, the right-hand 7 goes and one 3 is added.
void WildCardRow::Sync() {
    std::vector<int> want(MainGameProfile::Get().wildCards.items().begin(),
                          MainGameProfile::Get().wildCards.items().end());
    std::stable_sort(want.begin(), want.end());
    // Cards the list lost go, the rightmost of their value first.
    for (size_t i = held_.size(); i-- > 0;) {
        const int v = held_[i].value;
        const auto inList = std::count(want.begin(), want.end(), v);
        const auto inFan =
            std::count_if(held_.begin(), held_.end(), [v](const Held& h) { return h.value == v; });
        if (inFan > inList) Remove(i);
    }
    // Cards it gained show at once (a move taken back, a list set from outside).
    for (size_t i = 0; i < want.size(); ++i) {
        const int v = want[i];
        const auto inList = std::count(want.begin(), want.end(), v);
        const auto inFan =
            std::count_if(held_.begin(), held_.end(), [v](const Held& h) { return h.value == v; });
        if (inFan < inList) Add(v, 1, 1);
    }
}

void WildCardRow::Update(float dt) {
    // What the shop sells comes into the fan only once the shop has closed.
    if (!isShopOpen()) Sync();
    const GameLogic* g = GameLogic::instance;
    const bool on = g && g->state == GameState::NORMAL;
    for (Held& h : held_) {
        if (h.per < 1) {
            h.per = std::min(1.f, h.per + dt);
            h.angle = h.fromAngle + (h.toAngle - h.fromAngle) * h.per;
        }
        // The step is limited to dt either way, so a full fade takes a second and stops exactly at
        // its target.
        h.alpha += std::clamp(h.targetAlpha - h.alpha, -dt, dt);
        Place(h);
        if (!h.node) continue;
        // The card's own fade is multiplied by that of the display around it, and by 0.7 in any
        // game state but NORMAL.
        if (Sprite* s = h.node->sprite()) s->alpha = h.alpha * hudAlpha * (on ? 1.f : 0.7f);
        h.node->SetActive(hudAlpha > 0.001f && !isHidden && h.alpha > 0.001f);
    }
}

}  // namespace ks
