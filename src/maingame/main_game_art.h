#pragma once
// Pictures of the main-game screen that belong to no card set: the plaques under the labels,
// the table's backdrop, the move timer's disc, the end-of-level panel and its stars.
#include "engine/image.h"

namespace ks {

struct MainGameArt {
    static ImageRef Plaque();
    static ImageRef ResultPanel();
    static ImageRef Star(bool earned);
    static ImageRef TimerDisc();
    // A soft dark frame over the castle, so the cards stand out (16:9).
    static ImageRef Vignette();
    // The plain backdrop of a campaign: sky, hills and a meadow (16:9).
    static ImageRef Backdrop(bool collectors);
    // The keyboard's focus around a card: a bright double outline with a glow, drawn a
    // little larger than the card (kFocusScale of its size).
    static ImageRef FocusFrame();
    static constexpr float kFocusScale = 1.2f;
};

}  // namespace ks
