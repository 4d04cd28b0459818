#pragma once
// What the debug mode does to the current player's progress. Each change is one a player
// could have made by playing (gold earned, emeralds of real levels collected, levels
// unlocked, wild cards held, awards won, tips not yet seen), so a profile that used them
// stays a valid profile.
#include <vector>

#include "profile/records/profile.h"

namespace ks {

class Resources;

// What the main game's "win the level now" did.
struct WinNowResult {
    enum class Outcome {
        WON,            // the level is ending with `stars`
        NOT_NOW,        // no level is being played (its opening, its end, a tip)
        TOO_FEW_CARDS,  // the board holds too few cards to end with as few stars
    };
    Outcome outcome = Outcome::NOT_NOW;
    int stars = 0;
};

struct Cheats {
    static constexpr int kGold = 1000;
    static constexpr int kEmeralds = 20;

    static void GiveGold(Profile& p);
    // Collects up to `count` emeralds that lie in the campaign's levels and are not collected
    // yet, in level order; returns how many.
    static int GiveEmeralds(Profile& p, const Resources& resources, ProfileFlow flow,
                            int count = kEmeralds);
    // Every level of the campaign unlocked; returns how many were locked.
    static int UnlockEveryLevel(Profile& p, ProfileFlow flow);
    // The wild-card row filled with jokers up to its size; returns how many were added.
    static int FillWildCards(Profile& p);
    // The ids the packaged award definitions ("Design/awards.txt") give, in file order.
    static std::vector<int> AwardIds(const Resources& resources);
    // The first of `ids` neither had nor waiting is waiting to be shown; its id, 0 when none.
    static int GrantNextAward(Profile& p, const std::vector<int>& ids);
    // Every tutorial tip shows again.
    static void ShowEveryTipAgain(Profile& p);
};

}  // namespace ks
