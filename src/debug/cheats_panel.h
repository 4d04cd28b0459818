#pragma once
// The debug mode's cheats panel on the main game, the maps and the castle screen: a button
// per cheat with its debug key beside it, and on a level the win with 0-3 stars. F2 opens and
// closes it; F3-F8 (and F9, the three-star win) work the cheats directly while no other
// pop-up is open; with it open, 0-3 win with that many stars. Present only while the debug
// mode is on.
#include <functional>
#include <string>

#include "debug/cheats.h"
#include "engine/behaviour.h"
#include "engine/single_instance.h"
#include "ui/pop_up.h"

namespace ks {

struct Text;

class CheatsPanel : public PopUp, public SingleInstance<CheatsPanel> {
  public:
    enum class Cheat { GOLD, EMERALDS, UNLOCK, WILD_CARDS, AWARD, TIPS };

    // What the screen the panel lies on does to show a changed profile at once (its gold,
    // emeralds, levels); told after every cheat.
    std::function<void()> onProfileChanged;
    // Ends the level being played with that many stars; set on the main game only.
    std::function<WinNowResult(int stars)> winLevel;

    CheatsPanel();
    ~CheatsPanel() override;
    // Puts the panel (and its debug keys) on a screen whose "Canvas" holds the screen's
    // container; does nothing while the debug mode is off. With `win`, the panel offers the
    // win with 0-3 stars through it. Returns it, or null.
    static CheatsPanel* AttachTo(Node& sceneRoot, std::function<WinNowResult(int stars)> win = {});

    Text* status = nullptr;  // what the last cheat did

    void Do(Cheat cheat);
    // The win with `stars`: the panel closes so the level can end.
    void WinNow(int stars);
    void GoClose();
    void UpdateStandard() override;
};

// F2 opens and closes the panel; F3-F8 work the cheats. Lives on the screen's canvas, so it
// hears the keys while the panel is hidden.
class DebugKeys : public Behaviour {
  public:
    CheatsPanel* panel = nullptr;
    void Update(float dt) override;
};

}  // namespace ks
