#pragma once
// The keys both bonus screens (the solitaires and mahjong) share: Escape leaves, Z undoes,
// Shift+Z or Ctrl+Y redoes, H shows a hint. Each screen adds its own keys after these.
#include "engine/input.h"

namespace ks {

template <class Game>
void HandleBonusKeys(const Input& in, Game& game) {
    if (in.isKeyReleased(Key::ESCAPE)) game.GoBack();
    if (in.isKeyReleased(Key::Z)) {
        if (in.isKeyDown(Key::SHIFT))
            game.GoRedo();
        else
            game.GoUndo();
    }
    if (in.isKeyReleased(Key::Y) && in.isKeyDown(Key::CTRL)) game.GoRedo();
    if (in.isKeyReleased(Key::H)) game.GoHint();
}

}  // namespace ks
