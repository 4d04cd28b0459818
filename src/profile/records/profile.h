/*
 * Holds one player's whole state as public data and describes it to the record codec through a
 * binding that pairs a text name with a pointer to each saved member. Game code works on the same
 * object through the operations declared between the two, which look up levels and castles by id
 * in per-campaign lists. An operation takes the campaign as an argument or falls back on flowType,
 * so flowType has to be right before those that read it run. Several grants only append to a
 * waiting list, apart from the list of what the player already has. After a file is decoded,
 * CheckNewFields has to run before the lists are used.
 */
#pragma once
// Everything the game remembers about one player, saved whole to the player's profile
// file. The fields below are the saved ones, in their saved order; the values are those of
// a freshly made profile, before a new game is started on it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "maingame/records/level.h"
#include "profile/records/profile_castle.h"
#include "profile/records/profile_enums.h"
#include "profile/records/profile_level.h"
#include "profile/records/profile_res.h"
#include "serial/record_binding.h"
#include "serial/sequence.h"

namespace ks {

// The member initialisers are also the fallback state: ReadRecordFile assigns a default-made
// record when a file is missing or unreadable, so the class must stay default-constructible and
// assignable. A plain copy is shallow for the levels in progress, because the shared pointers in
// the copy refer to the same Level objects as the original.
class Profile {
  public:
    // Length of both mahjong arrays in a fresh profile, so their indexes run from 0 to 99.
    static constexpr int kMahjongLevels = 100;

    // Having no value is different from an empty name, so test it before reading the text.
    std::optional<std::string> profileName;
    int currCardSet = 0;
    int currReverseSet = 2;
    int currTitleCastleId = 0;
    // One screen value per campaign, so moving in one campaign need not disturb the other; NONE is
    // the value before one is set.
    ProfileScreen currStandardScreen = ProfileScreen::NONE;
    ProfileScreen currCollectorsScreen = ProfileScreen::NONE;
    // Emerald and coin bookkeeping: the profile's own operations keep these three lists
    // consistent, so other code should go through them. Saved like every other field.
    serial::List<int> collectedEmeralds;
    serial::List<int> collectedCoins;
    serial::List<int> usedEmeralds;
    // One list per campaign, found by level id through GetProfileLevel. Nothing is placed here in
    // a fresh profile, so a missing entry is a normal case and not damage.
    serial::List<std::shared_ptr<ProfileLevel>> standardFlowLevels;
    serial::List<std::shared_ptr<ProfileLevel>> collectorsFlowLevels;
    // Searched by castleId, not by position. GetCastle appends an entry the first time a castle is
    // asked for, so the order is that of first use, and the lookups skip null entries.
    serial::List<std::shared_ptr<ProfileCastle>> standardCastles;
    // Ids here continue after the standard ones: isAllCastlesBuilt looks for 6 to 8 in this list
    // and for 1 to 5 in the standard list.
    serial::List<std::shared_ptr<ProfileCastle>> collectorsCastles;
    // AddPowerUp appends without looking for the id first, so the same id can stand here more than
    // once.
    serial::List<int> powerUps;
    serial::List<int> awards;
    // GiveAward appends here and leaves awards alone, so an award that was just given is found in
    // this list first. Duplicates are not filtered out.
    serial::List<int> awaitingAwards;
    // AddShowedTip appends without a check; ask isTipShowed first if a tip should be listed once.
    serial::List<int> tipsShowed;
    // These two start at 1, while currStandardLevel and currCollectorsLevel start at 0, so a fresh
    // profile has no current level yet already names a last one.
    int lastStandardLevel = 1;
    int lastCollectorsLevel = 1;
    serial::List<int> unlockedBonusSolitaires;
    // UnlockBonusSolitaire puts the index here and not in unlockedBonusSolitaires, so code that
    // needs the full set of unlocked games has to consider both lists.
    serial::List<int> bonusSolitairesAwaitingToUnlock;
    int currBonusSolitaireLogic = 0;
    BonusScreenOut bonusSolitaireOut = BonusScreenOut::MAIN_MENU;
    int currMahjongLevel = 1;
    BonusScreenOut mahjongOut = BonusScreenOut::MAIN_MENU;
    serial::List<int> unlockedMahjongGates;
    serial::List<int> mahjongGatesAwaitingToUnlock;
    // Sized up front so that a level can be marked by index without growing the array; with 100
    // levels, index 99 is the last valid one.
    serial::Array<bool> mahjongLevelsPlayed = serial::Array<bool>::Sized(kMahjongLevels);
    serial::Array<bool> mahjongLevelsUnlocked = serial::Array<bool>::Sized(kMahjongLevels);
    // The campaign being played. CheckNextCastle_Standard and CheckNextCastle_Collectors look up
    // their castles through this field and not through a fixed campaign, so it must already name
    // the campaign that is to advance.
    ProfileFlow flowType = ProfileFlow::STANDARD;
    ProfileGameMode gameMode = ProfileGameMode::NORMAL;
    serial::List<int> wildCards;  // rank 0-12 of each held wild card, 13 for a joker
    int currStandardLevel = 0;
    int currCollectorsLevel = 0;
    // Standard castle ids begin at 1, so 0 means that no castle has been chosen yet. While it is 0
    // and no castle with that id is built, CheckNextCastle_Standard returns without changing
    // anything.
    int currStandardCastle = 0;
    // Same convention as the standard field, but the collector's ids checked for completion begin
    // at 6.
    int currCollectorsCastle = 0;
    // The gold that can be spent. PayCash lowers this field only, so cashAccumulated does not
    // shrink when the player buys something.
    int cash = 0;
    int levelsSinceWildCard = 0;
    int levelsSinceJoker = 0;
    int cashAccumulated = 0;
    int queensPlayed = 0;
    int kingsPlayed = 0;
    int sealsPlayed = 0;
    int chainsPlayed = 0;
    int ribbonsPlayed = 0;
    int bonusGamesWon = 0;
    int combosOf6Made = 0;
    int maxComboMade = 0;
    // Only the running part of the current minute, so the time played has to be read together with
    // timePlayedMin. When 59.9 seconds grow by 0.3, the minute completes and the extra 0.2 is
    // lost.
    float timePlayedSec = 0.0f;
    float timePlayedMin = 0.0f;
    int stars = 0;
    int levelsWith3Stars = 0;
    int icePlayed = 0;
    std::shared_ptr<Level> standardLevel;  // the level in progress; null: start afresh
    // The collector's counterpart, kept apart so that a level can be in progress in both campaigns
    // at once.
    std::shared_ptr<Level> collectorsLevel;
    int nextStandardLevelToGo = 0;
    int nextCollectorsLevelToGo = 0;
    bool isEndingSceneStandardAvailable = false;
    bool isEndingSceneCollectorsAvailable = false;
    bool isStandardMapFirstScrollShowed = false;
    bool isCollectorsMapFirstScrollShowed = false;
    bool isEndingSceneStandardShowed = false;
    bool isEndingSceneCollectorsShowed = false;
    bool isShopVisited = false;
    bool isShopTutorialShowed = false;
    bool isShopTwistShowed = false;
    bool isFirstTimeOnMainGame = false;
    bool isLevelReplayed = false;
    bool isNotAllCastlePopUpToBeShowedSE = false;
    bool isNotAllCastlePopUpToBeShowedCE = false;

    // --- Operations (profile_ops.cpp, profile_castles.cpp, profile_game.cpp) ----------------
    // A flow argument other than STANDARD selects the collector's lists.

    // Levels.
    ProfileLevel* GetProfileLevel(int levId, ProfileFlow flow);
    const ProfileLevel* GetProfileLevel(int levId, ProfileFlow flow) const;
    // Returns a reference and is not const: unlike with GetProfileLevel, there is no null result
    // to test, and the call may change the profile.
    ProfileLevel& GetProfileLevelWithCreation(int levId, ProfileFlow flow);
    // A negative id (after a campaign's last level) does nothing.
    void UnlockLevel(int levId, ProfileFlow flow);
    // Records a win; resourcesLeft are the coins and emeralds still on the board.
    void PutWonLevelData(int levelId, ProfileGameMode mode, ProfileFlow flow, int newStars,
                         int newCardsLeft, int cashEarned,
                         const std::vector<ProfileRes>& resourcesLeft);
    bool isLevelPlayed(ProfileFlow flow, int levelId) const;
    // The level's emeralds by the map data, less those still lying on its board.
    static int EmeraldsCollected(const ProfileLevel& level);
    int CountEmeraldsForLevel(ProfileFlow flow, int lev) const;
    std::string GetLevelLabel() const;
    void RebuildMyCurrentLevel();
    void FreeStandardLevel();
    void FreeCollectorsLevel();
    // The saved level of the profile's own campaign (none when there is none).
    std::shared_ptr<Level>& CurrentSavedLevel();

    // Castles.
    ProfileCastle& GetCastle(ProfileFlow flow, int castleId);
    // Null when the castle has no record; the lookup never adds one. The pointer stays valid when
    // the list grows, since the list holds shared pointers and not the castles themselves.
    ProfileCastle* GetCastleIfExist(ProfileFlow flow, int castleId);
    const ProfileCastle* GetCastleIfExist(ProfileFlow flow, int castleId) const;
    // Goes through GetCastle, so it can append a record for the current id and therefore cannot be
    // const.
    ProfileCastle& GetCurrCastle(ProfileFlow flow);
    void CastleObjectBuild(ProfileFlow flow, int castleId, int objectId);
    bool isCastleObjectBuild(ProfileFlow flow, int castleId, int objectId) const;
    // This and the two setters below change an existing record only. For a castle that was never
    // touched they do nothing and report nothing, so GetCastle or CastleObjectBuild has to come
    // first.
    void BuiltCastle(ProfileFlow flow, int castleId);
    void SetCastleCaptionShowed(ProfileFlow flow, int castleId);
    void SetCastleFullyPlayedOnce(ProfileFlow flow, int castleId);
    bool isCastleBuilt(ProfileFlow flow, int castleId) const;
    bool isCastleCaptionShowed(ProfileFlow flow, int castleId) const;
    bool isCastlePlayedOnceFull(ProfileFlow flow, int castleId) const;
    bool isCastleBuiltButCaptionNotShowed(ProfileFlow flow, int castleId) const;
    bool isAllCastlesBuilt(ProfileFlow flow) const;
    void CheckNextCastle_Standard();
    void CheckNextCastle_Collectors();
    int CountBuildingCastleParts() const;
    int CountCastleObjectsBuild() const;
    bool isCEUnlocked() const;

    // Emeralds and coins.
    void AddEmerald(int emeraldId);
    bool isEmeraldCollected(int resId) const;
    bool isEmeraldUsed(int em) const;
    int CountEmeralds() const;
    void PayWithEmeralds(int v);
    bool isCoinCollected(int resId) const;
    bool isResourceCollected(int resId) const;

    // Gold.
    void AddCash(int c);
    // Subtracts without looking at the balance, so the price must be checked with CanAfford
    // beforehand to keep cash from going below zero.
    void PayCash(int c) { cash -= c; }
    // An exact match is enough: with 50 cash a price of 50 is affordable and leaves 0.
    bool CanAfford(int price) const { return cash >= price; }
    // Any catalogue entry with a `price`.
    template <class PowerUpT>
    bool CanAffordPowerUp(const PowerUpT& powerUp) const {
        // The price is read from whatever type the caller passes, so this header does not need to
        // include the catalogue types.
        return cash >= powerUp.price;
    }

    // Power-ups.
    void AddPowerUp(int powerId) { powerUps.push_back(powerId); }
    bool isPowerUp(int id) const;
    bool isDeckCounter() const;
    bool isShufflePowerUp() const;
    bool isRemoveRandomPowerUp() const;
    bool isRemoveSelectedPowerUp() const;
    int GetAvailableUndos() const;
    int GetAvailableRemoveRandom() const;
    int GetAvailableRemoveSelected() const;
    int GetAvailableMoreCards() const;
    int GetAvailableShuffles() const;
    int GetAdditionalGold() const;
    int GetWildCardPossibility() const;
    int GetJokerPossibility() const;
    float GetShowUpCardsPercent() const;

    // Wild cards.
    int CountWildCards() const;
    int CountJokers() const;
    void RemoveWildCard(int seq);
    void RebuildWildCards();

    // Awards.
    void GiveAward(int awardId) { awaitingAwards.push_back(awardId); }
    // The constraint limits this overload to types with an awardId member. Without it, an argument
    // such as a short would match the template better than the int overload and then fail to
    // compile on awardId.
    template <class AwardT>
    requires requires(const AwardT& a) { a.awardId; }
    // The inner call passes the id itself, which selects the int overload, so both forms end in
    // the same waiting list.
    void GiveAward(const AwardT& award) { GiveAward(award.awardId); }
    void RememberAward(int awardId);
    bool isAward(int awardId) const;

    // Tutorial tips.
    void AddShowedTip(int tipId) { tipsShowed.push_back(tipId); }
    bool isTipShowed(int tipId) const;

    // Bonus games and mahjong gates.
    void UnlockBonusSolitaire(int index) { bonusSolitairesAwaitingToUnlock.push_back(index); }
    void RemUnlockedBonusSolitaire(int index);
    bool isBonusSolitaireUnlocked(int index) const;
    void UnlockMahjong(int gate);
    void UnlockMahjongLevels(int startingLevel);
    void RemUnlockedMahjong(int gate);
    bool isMahjongGateUnlocked(int gate) const;
    bool isMahjongGateUnlockedButNotAwaiting(int gate) const;

    // Statistics.
    void CountStats();
    // Adds a frame's duration; a completed minute resets the seconds (the surplus is dropped).
    void AddPlayTime(float seconds);

    // Game start and continue. The two queries read the current profile, not this one.
    void StartNewGame();
    static bool canContinueStandard();
    static bool canContinueCollectors();

    // After reading from a file: lists the file lacked become empty.
    void CheckNewFields();
};

// The specialisation has to be visible wherever a Profile is encoded or decoded, which is why it
// sits in the same header as the class.
template <>
struct serial::RecordBinding<Profile> {
    // Plain text, separate from the C++ type name, so renaming the class does not change it.
    static constexpr std::string_view kClassName = "Profile";
    static constexpr auto Fields() {
        using R = Profile;
        // The entries follow the member declarations one for one. A new saved field needs both a
        // member and an entry at the same place here; a member without an entry is unknown to the
        // codec and falls back to its initialiser on the next load.
        return std::make_tuple(
            serial::Field("profileName", &R::profileName),
            serial::Field("currCardSet", &R::currCardSet),
            serial::Field("currReverseSet", &R::currReverseSet),
            serial::Field("currTitleCastleId", &R::currTitleCastleId),
            serial::Field("currStandardScreen", &R::currStandardScreen),
            serial::Field("currCollectorsScreen", &R::currCollectorsScreen),
            serial::Field("collectedEmeralds", &R::collectedEmeralds),
            serial::Field("collectedCoins", &R::collectedCoins),
            serial::Field("usedEmeralds", &R::usedEmeralds),
            serial::Field("standardFlowLevels", &R::standardFlowLevels),
            serial::Field("collectorsFlowLevels", &R::collectorsFlowLevels),
            serial::Field("standardCastles", &R::standardCastles),
            serial::Field("collectorsCastles", &R::collectorsCastles),
            serial::Field("powerUps", &R::powerUps), serial::Field("awards", &R::awards),
            serial::Field("awaitingAwards", &R::awaitingAwards),
            serial::Field("tipsShowed", &R::tipsShowed),
            serial::Field("lastStandardLevel", &R::lastStandardLevel),
            serial::Field("lastCollectorsLevel", &R::lastCollectorsLevel),
            serial::Field("unlockedBonusSolitaires", &R::unlockedBonusSolitaires),
            serial::Field("bonusSolitairesAwaitingToUnlock", &R::bonusSolitairesAwaitingToUnlock),
            serial::Field("currBonusSolitaireLogic", &R::currBonusSolitaireLogic),
            serial::Field("bonusSolitaireOut", &R::bonusSolitaireOut),
            serial::Field("currMahjongLevel", &R::currMahjongLevel),
            serial::Field("mahjongOut", &R::mahjongOut),
            serial::Field("unlockedMahjongGates", &R::unlockedMahjongGates),
            serial::Field("mahjongGatesAwaitingToUnlock", &R::mahjongGatesAwaitingToUnlock),
            serial::Field("mahjongLevelsPlayed", &R::mahjongLevelsPlayed),
            serial::Field("mahjongLevelsUnlocked", &R::mahjongLevelsUnlocked),
            serial::Field("flowType", &R::flowType), serial::Field("gameMode", &R::gameMode),
            serial::Field("wildCards", &R::wildCards),
            serial::Field("currStandardLevel", &R::currStandardLevel),
            serial::Field("currCollectorsLevel", &R::currCollectorsLevel),
            serial::Field("currStandardCastle", &R::currStandardCastle),
            serial::Field("currCollectorsCastle", &R::currCollectorsCastle),
            serial::Field("cash", &R::cash),
            serial::Field("levelsSinceWildCard", &R::levelsSinceWildCard),
            serial::Field("levelsSinceJoker", &R::levelsSinceJoker),
            serial::Field("cashAccumulated", &R::cashAccumulated),
            serial::Field("queensPlayed", &R::queensPlayed),
            serial::Field("kingsPlayed", &R::kingsPlayed),
            serial::Field("sealsPlayed", &R::sealsPlayed),
            serial::Field("chainsPlayed", &R::chainsPlayed),
            serial::Field("ribbonsPlayed", &R::ribbonsPlayed),
            serial::Field("bonusGamesWon", &R::bonusGamesWon),
            serial::Field("combosOf6Made", &R::combosOf6Made),
            serial::Field("maxComboMade", &R::maxComboMade),
            serial::Field("timePlayedSec", &R::timePlayedSec),
            serial::Field("timePlayedMin", &R::timePlayedMin), serial::Field("stars", &R::stars),
            serial::Field("levelsWith3Stars", &R::levelsWith3Stars),
            serial::Field("icePlayed", &R::icePlayed),
            serial::Field("standardLevel", &R::standardLevel),
            serial::Field("collectorsLevel", &R::collectorsLevel),
            serial::Field("nextStandardLevelToGo", &R::nextStandardLevelToGo),
            serial::Field("nextCollectorsLevelToGo", &R::nextCollectorsLevelToGo),
            serial::Field("isEndingSceneStandardAvailable", &R::isEndingSceneStandardAvailable),
            serial::Field("isEndingSceneCollectorsAvailable", &R::isEndingSceneCollectorsAvailable),
            serial::Field("isStandardMapFirstScrollShowed", &R::isStandardMapFirstScrollShowed),
            serial::Field("isCollectorsMapFirstScrollShowed", &R::isCollectorsMapFirstScrollShowed),
            serial::Field("isEndingSceneStandardShowed", &R::isEndingSceneStandardShowed),
            serial::Field("isEndingSceneCollectorsShowed", &R::isEndingSceneCollectorsShowed),
            serial::Field("isShopVisited", &R::isShopVisited),
            serial::Field("isShopTutorialShowed", &R::isShopTutorialShowed),
            serial::Field("isShopTwistShowed", &R::isShopTwistShowed),
            serial::Field("isFirstTimeOnMainGame", &R::isFirstTimeOnMainGame),
            serial::Field("isLevelReplayed", &R::isLevelReplayed),
            serial::Field("isNotAllCastlePopUpToBeShowedSE", &R::isNotAllCastlePopUpToBeShowedSE),
            serial::Field("isNotAllCastlePopUpToBeShowedCE", &R::isNotAllCastlePopUpToBeShowedCE));
    }
};

}  // namespace ks
