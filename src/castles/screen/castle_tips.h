#pragma once
// The castle screen's side of the tutorial tips: tips run while no pop-up is over the
// screen; they ask whether a part was built on this visit or one can be paid for now, and
// point at the emeralds, the play button and the first part the player can buy.
#include "engine/node.h"

namespace ks {

struct CastleTips {
    // Puts the screen's TutorialManager under the screen's root.
    static void AddTo(Node& root);
};

}  // namespace ks
