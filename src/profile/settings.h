#pragma once
// The desktop settings panel: two two-state switches, full screen and the game's own
// cursor, each a pair of pictures for off and on. They show the global object's settings and
// flip them; the window and the cursor follow at once.
#include "engine/behaviour.h"
#include "engine/node.h"

namespace ks {

class TickBox;

class Settings : public Behaviour {
  public:
    TickBox* buttonFullscreen = nullptr;
    TickBox* buttonCustomCursor = nullptr;

    // The two switches stacked under parent, `rowHeight` apart; boxes of `boxSize` units.
    static Settings& Create(Node& parent, float boxSize, float rowHeight);

    void Refresh();
    void SwitchFullscreen();
    void SwitchCustomCursor();

    // Full screen may also change by the window's own key; the switch keeps up.
    void Update(float dt) override;
};

}  // namespace ks
