#pragma once
// What the screens ask of the awards, filled by the awards when they start. Unset, the
// screens still record what the player earned (GrantCreditsAward puts award 20 in the
// waiting list), so nothing is lost before the awards can show it.
#include <functional>

namespace ks {

class Profile;
class UIContainer;

struct AwardHooks {
    // Award 20 was just put in the waiting list: show it now.
    std::function<void(Profile&)> showCreditsAward;
    // The castle parts changed: check the royal-architect awards.
    std::function<void(Profile&)> checkRoyalArchitect;
    // Once a frame on screens that show awards: present a waiting one over `screen`.
    std::function<void(UIContainer& screen)> presentWaitingAward;
    // The star statistics were just recounted (the map's start): check the star awards.
    std::function<void(Profile&)> checkStars;
    // A bonus game or mahjong was won (the counter raised first).
    std::function<void(Profile&)> checkBonusGamesWon;
    // A shop purchase was made; `byItem` when the player pressed a shop item.
    std::function<void(Profile&, bool byItem)> checkShopPurchase;
    // Opens the awards list (the collector's one when asked) over `screen`.
    std::function<void(UIContainer& screen, bool collectors)> openAwardsList;

    static AwardHooks& Shared() {
        static AwardHooks hooks;
        return hooks;
    }

    // The credits or an ending screen were watched to the end: award 20 waits for the
    // player unless it is had or already waiting, and is shown at once.
    static void GrantCreditsAward(Profile& p);
    static void CheckRoyalArchitect(Profile& p) {
        if (Shared().checkRoyalArchitect) Shared().checkRoyalArchitect(p);
    }
    static void PresentWaitingAward(UIContainer& screen) {
        if (Shared().presentWaitingAward) Shared().presentWaitingAward(screen);
    }
    static void CheckStars(Profile& p) {
        if (Shared().checkStars) Shared().checkStars(p);
    }
    static void CheckBonusGamesWon(Profile& p) {
        if (Shared().checkBonusGamesWon) Shared().checkBonusGamesWon(p);
    }
    static void CheckShopPurchase(Profile& p, bool byItem) {
        if (Shared().checkShopPurchase) Shared().checkShopPurchase(p, byItem);
    }
    // The awards-list buttons show only while the list can be opened.
    static bool isAwardsListOffered() { return static_cast<bool>(Shared().openAwardsList); }
    static void OpenAwardsList(UIContainer& screen, bool collectors) {
        if (Shared().openAwardsList) Shared().openAwardsList(screen, collectors);
    }
};

}  // namespace ks
