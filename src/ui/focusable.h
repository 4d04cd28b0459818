#pragma once
// A control the keyboard can reach: Tab moves the focus to it, Enter or Space presses it, and
// Left and Right move it when it is a slider. Buttons, switches and sliders are focusable.
#include "engine/math.h"

namespace ks {

class Focusable {
  public:
    virtual ~Focusable() = default;
    // Shown and usable now (not locked under another pop-up, not switched off).
    virtual bool isFocusable() const = 0;
    // What a click would do.
    virtual void Press() {}
    // One step along (-1 left, +1 right); false when the control has no such steps.
    virtual bool Nudge(int /*direction*/) { return false; }
    // The box the focus is drawn around, in the control's own units, and whether it is round.
    virtual Vec2 FocusSize() const = 0;
    virtual Vec2 FocusCenter() const { return {}; }
    virtual bool isFocusRound() const { return false; }
};

}  // namespace ks
