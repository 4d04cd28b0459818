#pragma once
// Keyboard play in the main game: Left and Right (and Tab) move a focus among the cards that
// can be pressed, Enter or Space presses the focused card, Down or S turns the stock, Z (or
// Ctrl+Z) undoes, 1, 2 and 3 are the power-up buttons (the wand, the lightning, the shuffle;
// with the wand out the focus moves among the cards it may take, and Escape puts it away).
// Escape (the pause menu) is otherwise the game's own. The focus is drawn around its
// card while keys are used and hidden as soon as the mouse moves. Keys go through the
// player's actions, taken at the next frame.
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/node.h"
#include "engine/single_instance.h"

namespace ks {

class Card;

class KeyboardPlay : public Behaviour, public SingleInstance<KeyboardPlay> {
  public:
    KeyboardPlay();

    // The focused card, or none.
    Card* focused() const;
    // Whether the focus is drawn now.
    bool isFocusShown() const;
    // The cards the focus moves among, left to right.
    static std::vector<Card*> PressableCards();

    void Update(float dt) override;

  private:
    void Move(int step);
    void Place();
    NodeRef focus_;
    NodeRef frame_;
    Vec3 lastAt_;
    bool hasLastAt_ = false;  // the focus has been on a card
    Vec2 lastPointer_;
    bool pointerKnown_ = false;
    bool shown_ = false;
    bool wasLocked_ = false;  // a pop-up covered the screen last frame
};

}  // namespace ks
