/*
 * Sorts the award table by condition kind and answers game events by testing the awards of the
 * matching kind and queuing those just earned on the profile. Install loads the table and then
 * fills the profile's and screens' hooks. The check hooks go through the static instance and do
 * nothing while there is none. Checks leave at once until Start has run, because the category
 * lists are empty before it.
 */
#include "features/awards_manager.h"

#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "features/awards_pop_up.h"
#include "features/give_award_pop_up.h"
#include "profile/award_hooks.h"
#include "profile/records/profile.h"
#include "profile/records/profile_hooks.h"

namespace ks {

// A manager that never became the instance must leave the pointer to the one that did.
AwardsManager::~AwardsManager() {
    if (instance == this) instance = nullptr;
}

void AwardsManager::Start(std::vector<Award> table) {
    awards = std::move(table);
    // Emptied first so that a second Start doesn't keep indexes into the former table.
    for (auto& list : awardCategory) list.clear();
    for (size_t i = 0; i < awards.size(); ++i)
        awardCategory[static_cast<size_t>(awards[i].condition)].push_back(static_cast<int>(i));
    InitNames();
    started = true;
    if (!instance) instance = this;
}

void AwardsManager::InitNames() {
    for (Award& a : awards) a.InitNames();
}

// The first match wins if an id is repeated, and null means no such award. The pointer reaches
// into awards, so a new Start makes it stale.
const Award* AwardsManager::GetAward(int awardId) const {
    for (const Award& a : awards)
        if (a.awardId == awardId) return &a;
    return nullptr;
}

void AwardsManager::CheckKind(Profile& p, AwardCondition kind, const Level* level) {
    if (!started) return;
    for (int i : awardCategory[static_cast<size_t>(kind)]) {
        const Award& a = awards[static_cast<size_t>(i)];
        if (a.Check(p, level)) p.GiveAward(a);
    }
}

void AwardsManager::Check_CardsInARow(Profile& p, int howMany) {
    if (!started) return;
    for (int i : awardCategory[static_cast<size_t>(AwardCondition::PlayCardsIn5Seconds)]) {
        const Award& a = awards[static_cast<size_t>(i)];
        if (a.Check(p, howMany)) p.GiveAward(a);
    }
}

void AwardsManager::Check_RoyalArchitect(Profile& p) {
    if (!started) return;
    // No collector's test: only the standard campaign's castles count.
    const int built = p.CountBuildingCastleParts();
    // One call can queue several awards: with 12 parts built, thresholds 5 and 12 both pass and 13
    // waits.
    for (int i : awardCategory[static_cast<size_t>(AwardCondition::BuildUpgrades)]) {
        const Award& a = awards[static_cast<size_t>(i)];
        if (!p.isAward(a.awardId) && built >= a.conditionValue) p.GiveAward(a);
    }
}

void AwardsManager::GrantReplayAward(Profile& p) {
    if (!started || p.isAward(kReplayAward) || !GetAward(kReplayAward)) return;
    p.GiveAward(kReplayAward);
}

AwardsManager& AwardsManager::Install() {
    static AwardsManager manager;
    // A failed load leaves started false, so the next Install tries again and the hooks stay
    // unfilled until then.
    if (!manager.started) manager.Load();
    if (manager.started) FillHooks();
    return manager;
}

void AwardsManager::Load() {
    std::vector<Award> table;
    if (Engine* e = Engine::Current()) {
        if (auto text = e->resources().ReadText(kResource)) {
            std::string error;
            if (auto parsed = ParseAwardTable(*text, error))
                table = std::move(*parsed);
            else
                Log("awards: " + std::string(kResource) + ": " + error);
        } else {
            Log("awards: " + std::string(kResource) + " is missing");
        }
    }
    if (!table.empty()) Start(std::move(table));  // else asked again once the data is there
}

void AwardsManager::FillHooks() {
    ProfileHooks& profile = ProfileHooks::Shared();
    // The lambdas capture nothing and look instance up when called, so a hook that outlives the
    // manager does nothing instead of using a dead pointer.
    profile.onCashAdded = [](Profile& p) {
        if (!instance) return;
        instance->Check_GoldInBank(p);
        instance->Check_GoldAcumulated(p);
    };
    profile.onPlayMinute = [](Profile& p) {
        if (instance) instance->Check_PlayTime(p);
    };
    AwardHooks& screens = AwardHooks::Shared();
    screens.checkRoyalArchitect = [](Profile& p) {
        if (instance) instance->Check_RoyalArchitect(p);
    };
    screens.checkStars = [](Profile& p) {
        if (instance) instance->Check_StarsAndLevels(p);
    };
    screens.checkBonusGamesWon = [](Profile& p) {
        if (instance) instance->Check_BonusGamesWon(p);
    };
    screens.checkShopPurchase = [](Profile& p, bool byItem) {
        if (instance) instance->CheckShopPurchase(p, byItem);
    };
    screens.presentWaitingAward = [](UIContainer& screen) {
        GiveAwardPopUp::For(screen).CheckAwardsToShow();
    };
    screens.showCreditsAward = [](Profile&) { GiveAwardPopUp::ShowWaitingOnCurrentScreen(); };
    screens.openAwardsList = [](UIContainer& screen, bool collectors) {
        AwardsPopUp::Open(screen, collectors);
    };
}

}  // namespace ks
