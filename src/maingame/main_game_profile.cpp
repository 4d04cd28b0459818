/*
 * Gives the main game one way to the player's profile: it decides which profile is current and
 * forwards reads and changes to it. An override comes first, then the profile manager's player,
 * then a spare. Calls about levels pick the standard or the collectors side, either from the
 * profile itself or from a flow the caller passes.
 */
#include "maingame/main_game_profile.h"

#include "maingame/card.h"
#include "maingame/resource.h"
#include "profile/constants.h"
#include "profile/mahjong_gate_rule.h"
#include "profile/profile_manager.h"

namespace ks {

namespace {
// Not owned: the profile must outlive its time here, and setting null returns to the manager's
// player.
Profile* override_ = nullptr;

Profile& Spare() {
    // Only when no player exists (a tool or a test without one); nothing is kept from it.
    static Profile p;
    return p;
}
}  // namespace

Profile& MainGameProfile::Get() {
    if (override_) return *override_;
    if (ProfileManager::profile) return *ProfileManager::profile;
    return Spare();
}

void MainGameProfile::SetOverride(Profile* profile) {
    override_ = profile;
}
bool MainGameProfile::isCE() {
    return Constants::isCE;
}
void MainGameProfile::SetCE(bool on) {
    Constants::isCE = on;
}

int MainGameProfile::CurrentLevelNumber(const Profile& p) {
    return isCollectors(p) ? p.currCollectorsLevel : p.currStandardLevel;
}

// Returns the slot itself, so a caller can put a level in or empty it in place. The slot is chosen
// at the call; a reference kept across a change of flow still means the old one.
std::shared_ptr<Level>& MainGameProfile::LevelInProgress(Profile& p) {
    return isCollectors(p) ? p.collectorsLevel : p.standardLevel;
}

void MainGameProfile::DropLevelInProgress() {
    Profile& p = Get();
    if (isCollectors(p))
        p.FreeCollectorsLevel();
    else
        p.FreeStandardLevel();
}

bool MainGameProfile::isPowerUp(const Profile& p, int id) {
    return p.isPowerUp(id);
}

LevelPowerUpCounts MainGameProfile::PowerUpCounts(const Profile& p) {
    LevelPowerUpCounts c;
    c.undos = p.GetAvailableUndos();
    c.removeSelected = p.GetAvailableRemoveSelected();
    c.removeRandom = p.GetAvailableRemoveRandom();
    c.shuffles = p.GetAvailableShuffles();
    return c;
}

bool MainGameProfile::isResourceCollected(const Profile& p, int resId) {
    return p.isResourceCollected(resId);
}

void MainGameProfile::AddEmerald(Profile& p, int resId) {
    p.AddEmerald(resId);
}
void MainGameProfile::AddCash(Profile& p, int cash) {
    p.AddCash(cash);
}

// Cards that are not resources are skipped, as are null entries, so a list of two plain cards and
// one resource records one piece. The win is stored before the gates are checked, since that rule
// is given only the profile to judge by.
void MainGameProfile::PutWonLevelData(Profile& p, int levelId, ProfileGameMode mode,
                                      ProfileFlow flow, int stars, int cardsLeft, int cashEarned,
                                      const std::vector<Card*>& resourcesLeft) {
    std::vector<ProfileRes> pieces;
    for (Card* c : resourcesLeft)
        if (auto* r = dynamic_cast<Resource*>(c)) pieces.push_back(r->ToProfileRes());
    p.PutWonLevelData(levelId, mode, flow, stars, cardsLeft, cashEarned, pieces);
    // Every twentieth standard level opens a mahjong gate on the map.
    if (flow == ProfileFlow::STANDARD) MahjongGateRule::OpenWonGates(p);
}

void MainGameProfile::UnlockLevel(Profile& p, int levelId, ProfileFlow flow) {
    p.UnlockLevel(levelId, flow);
}

// Goes by the flow passed in, which need not be the one the profile is on now.
void MainGameProfile::CheckNextCastle(Profile& p, ProfileFlow flow) {
    if (flow == ProfileFlow::COLLECTORS)
        p.CheckNextCastle_Collectors();
    else
        p.CheckNextCastle_Standard();
}

bool MainGameProfile::isStandardCastleBuilt(const Profile& p, int castle) {
    return p.isCastleBuilt(ProfileFlow::STANDARD, castle);
}

// Does nothing while an override is set, so play on a substitute profile does not trigger a save
// of the manager's player.
void MainGameProfile::Save() {
    if (ProfileManager::instance && !override_) ProfileManager::instance->Save();
}

}  // namespace ks
