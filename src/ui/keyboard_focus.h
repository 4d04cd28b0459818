#pragma once
// The keyboard's way through a pop-up: Tab and Shift+Tab move a visible focus among its
// controls (top to bottom, then left to right), Enter or Space presses the focused one, Left
// and Right move a focused slider. The focus is drawn only after a key moved it, and hides as
// soon as the mouse moves or clicks, so it never stands beside the pointer.
#include "engine/node.h"

namespace ks {

class Focusable;

class KeyboardFocus {
  public:
    // Reads this frame's keys and pointer for the controls under `owner` (not those of
    // pop-ups nested in it). Call only for the pop-up that takes the keys.
    void Update(Node& owner);
    // Forgets the focus (the pop-up closed).
    void Clear();

    Focusable* focused() const;
    bool isShown() const { return shown_; }
    Node* ring() const { return ring_.get(); }

  private:
    void Move(Node& owner, int step);
    void PlaceRing(Node& owner);

    NodeRef focusedNode_;
    NodeRef ring_;
    bool shown_ = false;
    bool hasPointer_ = false;
    Vec2 lastPointer_;
};

}  // namespace ks
