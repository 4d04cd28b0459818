#pragma once
// The main game's view of the current player's profile: which profile is current, the
// campaign and its level in progress, and the profile operations a level uses.
#include <memory>
#include <vector>

#include "maingame/level_ops.h"
#include "profile/records/profile.h"

namespace ks {

class Card;

class MainGameProfile {
  public:
    // The current player's profile. A caller (the bot, a test) may put its own in place.
    static Profile& Get();
    static void SetOverride(Profile* profile);

    // The edition switch: the collector's campaign is there only with it on.
    static bool isCE();
    static void SetCE(bool on);

    static bool isCollectors(const Profile& p) { return p.flowType == ProfileFlow::COLLECTORS; }
    static int CurrentLevelNumber(const Profile& p);
    static std::shared_ptr<Level>& LevelInProgress(Profile& p);
    static void DropLevelInProgress();

    static LevelPowerUpCounts PowerUpCounts(const Profile& p);
    static bool isPowerUp(const Profile& p, int id);
    static bool isResourceCollected(const Profile& p, int resId);
    static void AddEmerald(Profile& p, int resId);
    static void AddCash(Profile& p, int cash);
    static void PutWonLevelData(Profile& p, int levelId, ProfileGameMode mode, ProfileFlow flow,
                                int stars, int cardsLeft, int cashEarned,
                                const std::vector<Card*>& resourcesLeft);
    static void UnlockLevel(Profile& p, int levelId, ProfileFlow flow);
    static void CheckNextCastle(Profile& p, ProfileFlow flow);
    static bool isStandardCastleBuilt(const Profile& p, int castle);
    // Saves the profiles when the game can (a resumed or finished opening).
    static void Save();
};

}  // namespace ks
