#pragma once
// The main game's side of the tutorial tips: when tips may run (the game in play, nothing
// flying, no pop-up over it), the facts of the level the tips ask about, where the stock,
// the waste, the counters and the special cards are, and the pictures of the cards a tip
// makes blink.
#include "engine/node.h"

namespace ks {

struct MainGameTips {
    // Puts the screen's TutorialManager under the screen's root.
    static void AddTo(Node& root);
};

}  // namespace ks
