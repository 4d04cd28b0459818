#pragma once
// The award table of the run and its checks: each check looks only at the awards of one
// condition kind and queues (Profile::GiveAward) those whose condition now holds. The
// award pop-up shows the queue later, one award at a time (GiveAwardPopUp).
#include <array>
#include <string_view>
#include <vector>

#include "features/award.h"

namespace ks {

class Profile;
struct Level;

class AwardsManager {
  public:
    static constexpr std::string_view kResource = "Design/awards.txt";
    static constexpr int kReplayAward = 5;
    static constexpr int kCreditsAward = 20;

    // The run's manager: the first one that started.
    static inline AwardsManager* instance = nullptr;

    std::vector<Award> awards;                                         // authoring order
    std::array<std::vector<int>, kAwardConditionCount> awardCategory;  // indexes into awards
    bool started = false;

    AwardsManager() = default;
    ~AwardsManager();
    AwardsManager(const AwardsManager&) = delete;
    AwardsManager& operator=(const AwardsManager&) = delete;

    // Takes the table, fills the texts, builds the categories; the first manager to start
    // becomes the instance.
    void Start(std::vector<Award> table);
    // The run's manager over the packaged table, with the profile's, the screens' and the
    // main game's award hooks filled. The table is read once; each call fills the hooks.
    static AwardsManager& Install();

    const Award* GetAward(int awardId) const;
    // Fills every award's texts again (after a language change).
    void InitNames();

    // One check per condition kind.
    void Check_Stars(Profile& p) { CheckKind(p, AwardCondition::StarsCollected); }
    void Check_RibbonBroken(Profile& p) { CheckKind(p, AwardCondition::Custom1); }
    void Check_MaxComboMade(Profile& p) { CheckKind(p, AwardCondition::ComboMade); }
    void Check_GoldInBank(Profile& p) { CheckKind(p, AwardCondition::HaveGold); }
    void Check_GoldAcumulated(Profile& p) { CheckKind(p, AwardCondition::AccumulateGold); }
    void Check_IcePlayed(Profile& p) { CheckKind(p, AwardCondition::Custom2); }
    void Check_PlayTime(Profile& p) { CheckKind(p, AwardCondition::PlayTime); }
    void Check_LevelsWith3Stars(Profile& p) {
        CheckKind(p, AwardCondition::CompleteLevelsWith3Stars);
    }
    void Check_CardsInARow(Profile& p, int howMany);
    void Check_BonusGamesWon(Profile& p) { CheckKind(p, AwardCondition::WinBonusGames); }
    void Check_RoyalArchitect(Profile& p);
    void Check_ItemsInShopBought(Profile& p) { CheckKind(p, AwardCondition::BuyItemsInShop); }
    void Check_ChainBroken(Profile& p) { CheckKind(p, AwardCondition::ClearChains); }
    void Check_SealBroken(Profile& p) { CheckKind(p, AwardCondition::ClearSeals); }
    void Check_QueensPlayed(Profile& p) { CheckKind(p, AwardCondition::PlayQueens); }
    void Check_KingsPlayed(Profile& p) { CheckKind(p, AwardCondition::PlayKings); }
    void Check_CombosOf6Made(Profile& p) { CheckKind(p, AwardCondition::MakeCombosOf6); }
    void Check_10JQK(Profile& p, const Level& l) {
        CheckKind(p, AwardCondition::Play_10_J_Q_K_InSuite_InARow, &l);
    }
    void Check_CardsOfTheSameSuite(Profile& p, const Level& l) {
        CheckKind(p, AwardCondition::Play_5_CardsOfTheSameSuite, &l);
    }
    void Check_PlayFourTools(Profile& p, const Level& l) {
        CheckKind(p, AwardCondition::Play4ToolsInARow, &l);
    }
    void Check_PlayLevelWith3StarsInLessThanMinute(Profile& p) {
        CheckKind(p, AwardCondition::PlayLevelWith3StarsInLessThanMinute);
    }
    void Check_Make4CombosInALevel(Profile& p, const Level& l) {
        CheckKind(p, AwardCondition::Make4CombosInALevel, &l);
    }
    void Check_BuyAllItems(Profile& p) { CheckKind(p, AwardCondition::BuyAllItems); }

    // The star kinds, run where the star statistics were just recounted (the map).
    void Check_StarsAndLevels(Profile& p) {
        Check_Stars(p);
        Check_LevelsWith3Stars(p);
    }
    // After a shop purchase; `byItem` when the player pressed a shop item.
    void CheckShopPurchase(Profile& p, bool byItem) {
        Check_ItemsInShopBought(p);
        if (byItem) Check_BuyAllItems(p);
    }
    // A level began again after a restart: award 5 waits unless it is had.
    void GrantReplayAward(Profile& p);

  private:
    void Load();
    static void FillHooks();
    void CheckKind(Profile& p, AwardCondition kind, const Level* level = nullptr);
};

}  // namespace ks
