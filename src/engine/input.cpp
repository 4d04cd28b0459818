/*
 * Turns up and down reports into held state plus pressed and released edges; BeginFrame clears the
 * edges, typed text and wheel but leaves held buttons and keys alone.
 */
#include "engine/input.h"

namespace ks {

void Input::BeginFrame() {
    pressed_.fill(false);
    released_.fill(false);
    keyPressed_.fill(false);
    keyReleased_.fill(false);
    typed_.clear();
    wheel_ = 0;
}

void Input::SetButton(int b, bool isDown) {
    if (!Valid(b)) return;
    // Compared with the old state before that is overwritten, so a repeated down report makes no
    // second press.
    if (isDown && !down_[b]) pressed_[b] = true;
    if (!isDown && down_[b]) released_[b] = true;
    down_[b] = isDown;
}

void Input::SetKey(Key k, bool isDown) {
    const size_t i = Index(k);
    if (i >= kKeys) return;
    if (isDown && !keyDown_[i]) keyPressed_[i] = true;
    if (!isDown && keyDown_[i]) keyReleased_[i] = true;
    keyDown_[i] = isDown;
}

}  // namespace ks
