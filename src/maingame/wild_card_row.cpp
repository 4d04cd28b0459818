#include "maingame/wild_card_row.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "features/tutorial_manager.h"
#include "maingame/card_geometry.h"
#include "maingame/game_logic.h"
#include "maingame/main_game_profile.h"
#include "maingame/player_actions.h"
#include "maingame/solitaire_assets.h"

namespace ks {

namespace {

constexpr float kPivotLift = 2.3f;  // from the fan's pivot to a card's centre, at full size

// Presses on a held card play it; the tip about the row ends with the first press.
class HeldCard : public Behaviour {
  public:
    int value = 0;
    void OnPointerPress(const PointerEvent&) override {
        if (TutorialManager* tips = TutorialManager::instance) tips->HideTutorialAboutWildCards();
        PlayerActions::Perform(PlayerAction::PlayWildCard(value));
    }
};

}  // namespace

float WildCardRow::FanAngle(int i, int n) {
    if (n <= 0) return 0;
    const float a = std::max(-90.f / static_cast<float>(n), -8.f);
    return -2 - a * static_cast<float>(n) / 2 + a * static_cast<float>(i);
}

Vec3 WildCardRow::PlaceOf(int value) const {
    for (size_t i = shown_.size(); i-- > 0;)
        if (shown_[i] == value && cards_[i]) {
            const Vec3 p = cards_[i]->transform.localPosition;
            return {p.x, p.y, -1};
        }
    return pivot;
}

void WildCardRow::Rebuild(const std::vector<int>& held) {
    for (Node* n : cards_) Engine::Get().Destroy(n);
    cards_.clear();
    shown_ = held;
    // Lowest on the left, equal values in the order they came, jokers last.
    std::stable_sort(shown_.begin(), shown_.end());
    SolitaireAssets* a = SolitaireAssets::instance;
    Node* parent = node().parent();
    if (!a || !parent) return;
    const int n = static_cast<int>(shown_.size());
    const Vec2 size{card_geometry::kCardWidth * cardScale, card_geometry::kCardHeight * cardScale};
    for (int i = 0; i < n; ++i) {
        Node& c = parent->AddChild("HeldWildCard");
        c.SetLayer("UI");
        const float angle = FanAngle(i, n);
        const float rad = angle * 3.14159265f / 180;
        const float lift = kPivotLift * cardScale;
        c.transform.localPosition = {pivot.x - std::sin(rad) * lift, pivot.y + std::cos(rad) * lift,
                                     pivot.z - 0.01f * static_cast<float>(i)};
        c.transform.rotation = angle;
        c.AddSprite(a->GetWildCardImage(shown_[static_cast<size_t>(i)]), size);
        c.AddCollider(size);
        c.Add<HeldCard>().value = shown_[static_cast<size_t>(i)];
        cards_.push_back(&c);
    }
}

void WildCardRow::Update(float) {
    const auto& held = MainGameProfile::Get().wildCards.items();
    std::vector<int> sorted(held.begin(), held.end());
    std::stable_sort(sorted.begin(), sorted.end());
    if (sorted != shown_) Rebuild(sorted);
    const GameLogic* g = GameLogic::instance;
    const bool on = g && g->state == GameState::NORMAL;
    for (Node* c : cards_) {
        if (Sprite* s = c->sprite()) s->alpha = hudAlpha * (on ? 1.f : 0.7f);
        c->SetActive(hudAlpha > 0.001f);
    }
}

}  // namespace ks
