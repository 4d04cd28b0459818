#pragma once
// The debug mode's cheats panel on the main game, the maps and the castle screen: a button
// per cheat with its debug key beside it. F2 opens and closes it; F3-F8 work the cheats
// directly while no other pop-up is open. Present only while the debug mode is on.
#include <functional>
#include <string>

#include "engine/behaviour.h"
#include "engine/single_instance.h"
#include "ui/pop_up.h"

namespace ks {

struct Text;

class CheatsPanel : public PopUp, public SingleInstance<CheatsPanel> {
  public:
    enum class Cheat { GOLD, EMERALDS, UNLOCK, WILD_CARDS, AWARD, TIPS };

    // Filled by the screen the panel lies on: the main game shows the player's new gold,
    // cards and level state at once; unset, the change shows when the screen opens next.
    static inline std::function<void()> onProfileChanged;

    CheatsPanel();
    ~CheatsPanel() override;
    // Puts the panel (and its debug keys) on a screen whose "Canvas" holds the screen's
    // container; does nothing while the debug mode is off. Returns it, or null.
    static CheatsPanel* AttachTo(Node& sceneRoot);

    Text* status = nullptr;  // what the last cheat did

    void Do(Cheat cheat);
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
