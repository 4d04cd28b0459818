#pragma once
// The pop-up that presents an earned award: its medal, title, description and prize. It
// shows the profile's waiting awards one at a time, paying each prize as it opens (which can
// earn a gold award in turn, shown next). OK or Escape closes it.
#include <functional>

#include "engine/single_instance.h"
#include "ui/pop_up.h"

namespace ks {

struct Award;
class Button;
class Profile;

class GiveAwardPopUp : public PopUp, public SingleInstance<GiveAwardPopUp> {
  public:
    GiveAwardPopUp();
    ~GiveAwardPopUp() override;

    static GiveAwardPopUp& Create(Node& parent, UIContainer& root);
    // The award pop-up of a screen, built beside the screen's other pop-ups the first time.
    static GiveAwardPopUp& For(UIContainer& screen);
    // Shows a waiting award at once over the running screen, if it has a screen container.
    static void ShowWaitingOnCurrentScreen();
    // Called after a prize was paid (the main game refreshes its gold label).
    static inline std::function<void()> onPrizePaid;
    // Whose awards are shown: the current player's, unless the main game plays for another
    // (a level opened for a fresh player).
    static inline std::function<Profile*()> player;
    static Profile* Player();

    Node* titleLabel = nullptr;
    Node* descrLabel = nullptr;
    Node* prizeLabel = nullptr;
    Node* headingLabel = nullptr;
    Button* okButton = nullptr;
    const Award* currAward = nullptr;

    // Once a frame: when nothing is on show and no screen change runs, presents the first
    // waiting award.
    void CheckAwardsToShow();
    void SetAward(const Award& award);
    void GoOK();

    bool isAwardPopUp() const override { return true; }
    void UpdateStandard() override;
    void OnHide() override;
};

}  // namespace ks
