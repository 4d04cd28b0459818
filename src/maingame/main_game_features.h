#pragma once
// Where the features built around the board (power-ups, wild cards and jokers, awards, tips,
// the summary, the shop) meet the main game. The game calls these at its moments; a later
// feature installs its own object. Without one the defaults below keep a level playable from
// the opening to the win: jokers go to the profile's wild cards, the level is left after the
// win, and nothing else happens.
#include <string_view>

#include "engine/math.h"

namespace ks {

class Card;
class GameLogic;
struct Level;
class Profile;

// The award checks the main game asks for, by the event that prompts them.
enum class AwardEvent {
    CARDS_IN_A_ROW,  // the in-a-row checks after a board play
    QUEENS_PLAYED,
    KINGS_PLAYED,
    ICE_PLAYED,
    COMBOS_IN_LEVEL,
    COMBOS_OF_6,
    MAX_COMBO,
    TOOLS_IN_A_ROW,
    CHAINS_PLAYED,
    RIBBONS_PLAYED,
    SEALS_PLAYED,
    THREE_STARS_FAST,
    REPLAY,
    GOLD,
};

class MainGameFeatures {
  public:
    virtual ~MainGameFeatures() = default;

    // The installed features, or the defaults.
    static MainGameFeatures& Get();
    static void Install(MainGameFeatures* features);

    // Loading: the wild card and the butterfly's joker a freshly dealt record may carry.
    virtual void PlaceWildCards(Level& level, Profile& p);
    // The award checks of an event, run by the awards; and, once a frame in play, the
    // award pop-up for a waiting award.
    virtual void OnAward(AwardEvent event, Profile& p);
    virtual void ShowAwaitingAwards();
    // Tutorial.
    virtual bool isTipShowing() const;
    virtual bool isTipForbiddingStock() const;
    virtual void OnStockUsed();
    // The first level a player reaches opens the lessons.
    virtual void OnFirstTimeOnMainGame();
    // Wild cards.
    virtual bool isWildCardPickerOpen() const;
    // A wild card lying on the board was pressed.
    virtual void CollectWildCard(Card& card);
    // A butterfly left with its card: a joker goes to the row.
    virtual void AddJokerFromButterfly(Vec3 fromTable);
    // The play that freed the butterfly was taken back: its joker goes again.
    virtual void TakeBackJokerFromButterfly();
    // The shop and the summary.
    virtual void PrepareShop() {}
    virtual void OpenSummary(GameLogic& game, bool isPerfect);
};

}  // namespace ks
