#pragma once
// A map's side of the tutorial tips: tips run while the map is neither scrolling nor dragged,
// not locked and has no pop-up over it; they point at the current level's marker, the
// counters and the bottom bar's buttons.
#include "engine/node.h"

namespace ks {

struct MapTips {
    // Puts the screen's TutorialManager under the screen's root.
    static void AddTo(Node& root);
};

}  // namespace ks
