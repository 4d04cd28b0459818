#pragma once
// The small pop-ups of the title screen's play button: continue the running game or start
// anew, and the game-mode picker of a new game; and the mode button beside play.
#include <functional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/single_instance.h"
#include "features/parchment_panel.h"
#include "profile/records/profile_enums.h"
#include "ui/pop_up.h"

namespace ks {

class Button;

// A title pop-up that disables some of its buttons again when the pop-up over it closes.
class TitlePopUp : public PopUp {
  public:
    void OnUnlock() override { OnUnlocked(); }
    // After the pop-up on top has gone: buttons are all usable again, so the ones that
    // must not be are to be switched off here.
    virtual void OnUnlocked() {}
};

class ContinuePopUp : public TitlePopUp, public SingleInstance<ContinuePopUp> {
  public:
    ContinuePopUp();
    ~ContinuePopUp() override;
    static ContinuePopUp& Create(Node& parent, UIContainer& root);

    // To the screen the standard campaign was left on.
    void GoContinue();
    // Asks "AreYouSureToStartNew"; OK opens the mode picker.
    void GoStartNewGame();
    void GoBack();
    void OnYesStartNew();
    void EmptyFunction() {}

    void UpdateStandard() override;
};

class ModePickPopUp : public TitlePopUp, public SingleInstance<ModePickPopUp> {
  public:
    ModePickPopUp();
    ~ModePickPopUp() override;
    static ModePickPopUp& Create(Node& parent, UIContainer& root);

    // The game mode a picker value gives: 1 timed, 2 relaxed, 3 hard, anything else normal.
    static ProfileGameMode ModeOf(int m);
    // Sets the mode and starts a new game.
    void SetGameMode(int m);
    void GoClose();

    void UpdateStandard() override;
};

// Shows the current game mode's picture; a click moves to the next mode.
class ModeButton : public Behaviour {
  public:
    static ModeButton& Create(Node& parent, const char* name, float diameter);

    Node* modeNormal = nullptr;
    Node* modeTimed = nullptr;
    Node* modeRelaxed = nullptr;
    Node* modeHard = nullptr;
    // Shown and hidden with the button.
    std::vector<Node*> dependables;
    // The current mode's name, when there is a text for it.
    Node* modeName = nullptr;

    // NORMAL -> TIMED -> RELAXED -> HARD -> NORMAL.
    static ProfileGameMode Next(ProfileGameMode m);
    void Refresh();
    void SetShown(bool shown);
    void GoChange();
};

}  // namespace ks
