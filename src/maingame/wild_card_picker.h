#pragma once
// The choice among the held wild cards and jokers, opened by a press on the fan when more
// than one is held: the table dims, the cards fly from the fan into a line across the middle
// (the highest on the right, jokers first), and a press on one plays it (the player action
// PlayWildCard of its value). The back button, a press beside the cards or Escape closes it
// (CloseWildCards). While it is open the game is locked: no board card, stock, power-up or
// undo answers. With the keys, Left and Right choose a card and Enter plays it.
#include <vector>

#include "engine/behaviour.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/single_instance.h"

namespace ks {

class Button;
class WildCardRow;

class WildCardPicker : public Behaviour, public SingleInstance<WildCardPicker> {
  public:
    static constexpr int kSlots = 14;

    struct Slot {
        Node* node = nullptr;
        int value = -1;
        bool isUsed = false;  // shown for a card this time
        Vec3 startPos, targetPos, modPos;
        float startRot = 0;
        float movePer = 0;
    };

    WildCardPicker();
    ~WildCardPicker() override;

    // Builds the dimming, the slots and the back button under its node (on the table).
    void Build(WildCardRow& row);

    // Opens on the fan's cards; false when fewer than two are held or it is already open.
    bool Show();
    // Every card flies back to the fan and the picker fades out.
    void Hide();
    // Visible at all (showing, open or closing).
    bool isInWork() const { return open_; }
    // Fully shown, its cards in place: a card may be played.
    bool isAvailable() const { return isShowing_ && showPer_ >= 1; }
    bool isClosing() const { return open_ && !isShowing_; }
    // The slot shown for a card of that value, or none.
    Slot* SlotOf(int value);
    const std::vector<Slot>& slots() const { return slots_; }
    // Spacing of the slots for n cards.
    static float Spacing(int n);
    // The slot that the keys have chosen (-1 none).
    int focusedSlot() const { return focus_; }

    // Takes the slot's card out for its play: the slot hides and the picker closes. Gives the
    // place and angle the card leaves from.
    void TakeForPlay(Slot& s, Vec3& at, float& angle);
    void OnSlotReleased(int index);

    void Update(float dt) override;

  private:
    std::vector<Slot> slots_;
    Node* darker_ = nullptr;
    Node* points_ = nullptr;
    Node* focusFrame_ = nullptr;
    Button* back_ = nullptr;
    WildCardRow* row_ = nullptr;
    Vec3 backTarget_;
    float showPer_ = 0;
    bool isShowing_ = false;
    bool open_ = false;
    int focus_ = -1;
    Random look_;  // the curves' random points, apart from the game's own numbers

    void PlaceSlot(Slot& s) const;
    void MoveFocus(int step);
    void HandleKeys();
};

}  // namespace ks
