/*
 * Gives award 20 only when the profile neither has it nor has it waiting, and calls the show hook
 * after the award is recorded.
 */
#include "profile/award_hooks.h"

#include <algorithm>

#include "profile/records/profile.h"

namespace ks {

namespace {
constexpr int kCreditsAward = 20;
}

void AwardHooks::GrantCreditsAward(Profile& p) {
    if (p.isAward(kCreditsAward)) return;
    const auto& waiting = p.awaitingAwards;
    if (std::find(waiting.begin(), waiting.end(), kCreditsAward) != waiting.end()) return;
    p.GiveAward(kCreditsAward);
    if (Shared().showCreditsAward) Shared().showCreditsAward(p);
}

}  // namespace ks
