#pragma once
// The power-ups on the main-game screen: the wand, lightning and shuffle buttons with the
// uses left on their badges, the wand's hint while it is out, the stock's card counter,
// and the flash on an indicator when the shop has just sold its power-up.
#include <array>

#include "engine/behaviour.h"
#include "engine/node.h"
#include "maingame/power_up_effects.h"
#include "ui/value_var.h"

namespace ks {

class Button;

class PowerUpPanel : public Behaviour {
  public:
    // One button: its count, visibility (by ownership, or bought) and last state seen.
    struct Slot {
        PowerUpButtonType type = PowerUpButtonType::REMOVE_SELECTED;
        Button* button = nullptr;
        Node* count = nullptr;
        ValueVar showPer{1, 1};
        ValueVar pwrPer{0, 1};  // the count's badge
        int lastValue = -1;
        bool wasInitiated = false;
    };
    std::array<Slot, 3> slots;
    Node* hint = nullptr;         // the wand's hint over the board
    Node* deckCounter = nullptr;  // the stock's count of cards
    ValueVar hintAlpha{0, 1};
    ValueVar counterShow{1, 1};
    int lastCards = -1;
    bool counterInitiated = false;

    // Builds the buttons in a row of the head-up display, the hint under the screen's canvas
    // and the counter on the stock.
    void Build(Node& table, Node& hud, Node& canvas, Node& deck);
    Node* row = nullptr;

    Slot* SlotOf(PowerUpButtonType t);
    // Table position of the indicator, where its effects start.
    Vec3 PointOf(PowerUpButtonType t) const;
    // Shown at once with a flash (the shop sold it during the level).
    void OnBought(PowerUpButtonType t);
    // The fade of the screen's head-up display at the end of a level.
    float hudAlpha = 1;

    void Update(float dt) override;

  private:
    Node* table_ = nullptr;
    void UpdateSlot(Slot& s, float dt);
};

}  // namespace ks
