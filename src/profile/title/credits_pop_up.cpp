/*
 * Builds the credits panel and drives its roll: each opening starts the roll afresh, and reaching
 * the end asks for the award for the current profile, if there is one, before rolling again.
 */
#include "profile/title/credits_pop_up.h"

#include "engine/engine.h"
#include "profile/award_hooks.h"
#include "profile/credits_roll.h"
#include "profile/profile_manager.h"
#include "profile/title/title_pop_ups.h"
#include "ui/ui_hooks.h"

namespace ks {

CreditsPopUp::CreditsPopUp() : SingleInstance(this) {}
CreditsPopUp::~CreditsPopUp() = default;

CreditsPopUp& CreditsPopUp::Create(Node& parent, UIContainer& rootContainer) {
    const Vec2 size{9.6f, 7.6f};
    Node& n = ParchmentPanel::Create(parent, "CreditsPopUp", size, "CreditsTitle");
    CreditsPopUp& p = n.Add<CreditsPopUp>();
    p.root = &rootContainer;
    // The roll is inset from the panel edges: 9.6 by 7.6 leaves 8.0 by 5.2.
    p.roll = &CreditsRoll::Create(n, "roll", size.x - 1.6f, size.y - 2.4f, false);
    p.roll->node().transform.localPosition = {0, -0.45f, -0.002f};
    // Because the roll restarts here, its end can come several times in one opening, each time
    // calling GrantCreditsAward again.
    p.roll->onFinished = [&p] {
        if (Profile* profile = ProfileManager::profile) AwardHooks::GrantCreditsAward(*profile);
        p.roll->Restart();  // it keeps rolling while the panel is open
    };
    ParchmentPanel::Close(n, size, [&p] { p.GoClose(); });
    p.StartPopUp();
    return p;
}

void CreditsPopUp::OnShow() {
    roll->Restart();
}

void CreditsPopUp::GoClose() {
    if (!isWorking()) return;
    UiHooks::Click();
    StartHide();
}

void CreditsPopUp::UpdateStandard() {
    if (isThisCurrentPopUp() && Engine::Get().input.isKeyReleased(Key::ESCAPE)) GoClose();
}

}  // namespace ks
