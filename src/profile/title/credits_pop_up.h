#pragma once
// The title screen's credits: the roll in a panel; watching it to the end earns the
// credits award.
#include "engine/single_instance.h"
#include "profile/title/title_pop_ups.h"

namespace ks {

class CreditsRoll;

class CreditsPopUp : public TitlePopUp, public SingleInstance<CreditsPopUp> {
  public:
    CreditsPopUp();
    ~CreditsPopUp() override;
    static CreditsPopUp& Create(Node& parent, UIContainer& root);

    CreditsRoll* roll = nullptr;
    void GoClose();
    void OnShow() override;
    void UpdateStandard() override;
};

}  // namespace ks
