#pragma once
// The controller of the main-game screen: loads the level, runs the opening, turns presses
// into plays, keeps the combo and the multiplier, ends the level and stores the result, all
// through a state machine advanced once per frame.
#include <cstdint>
#include <memory>

#include "engine/single_instance.h"
#include "maingame/card.h"
#include "maingame/play_rules.h"
#include "maingame/power_up_effects.h"
#include "maingame/records/level.h"
#include "profile/records/profile_enums.h"
#include "ui/game_controller.h"

namespace ks {

class Board;
class Deck;
class Waste;
class Undo;
class Profile;
class MainGameUI;

enum class GameState : std::int32_t {
    BEGIN = 0,
    NORMAL = 1,
    WAIT_TIME = 2,
    REMOVE_SELECTED = 3,
    REMOVE_RANDOM = 4,
    SHUFFLE = 5,
    WIN_NORMAL = 6,
    WIN_PERFECT = 7,
    NOTHING = 8,
    DEBUG = 9,
    REDEAL = 10,
    MAX_MULTI = 11,
    REMOVE_SELECTED2 = 12,
    SICKLE = 13,
};

// Facts about the level that only the tutorial tips read.
struct TutorialFlags {
    bool isCardMissed = false, isCoinCollected = false, isRibbon = false, isChain = false,
         isKey = false, isBush = false, isIce = false, isGroupSeal = false, isColorSeal = false,
         isKeyUncovered = false, isHammerPlayed = false, isSicklePlayed = false,
         isScissorsPlayed = false, isButterfly = false;
};

// Effects under way that the state machine and the counters wait for, and what they gave.
struct EffectCounters {
    int sickleEffects = 0;    // vanishing sickles and their trails
    int flyingPieces = 0;     // coins and emeralds flying to their counters
    int flyingCoinGold = 0;   // gold of the coins still in the air
    int flyingEmeralds = 0;   // emeralds still in the air
    int butterflyJokers = 0;  // jokers the butterflies of this screen gave
};

class GameLogic : public GameController, public SingleInstance<GameLogic> {
  public:
    GameLogic();
    ~GameLogic() override;

    GameState state = GameState::BEGIN;
    GameState lastState = GameState::BEGIN;
    float stateTime = 0;
    std::shared_ptr<Level> level;
    Board* board = nullptr;
    Deck* deck = nullptr;
    Waste* waste = nullptr;
    Undo* undo = nullptr;
    MainGameUI* ui = nullptr;
    int MaxCardsFor3Stars, MaxCardsFor2Stars, MaxCardsFor1Stars;
    bool isLocked = false;
    CardList flyingCardsList;
    CardList flyingUndoCardsList;
    float beginWait = 0.25f;
    float resAlpha = 0;
    bool isVictory = false;
    bool isGoShown = false;
    bool changeFlowToCollectors = false;
    TutorialFlags tutorial;
    EffectCounters effects;
    bool isPerfectEffectRunning = false;
    float winTime = 0;    // seconds in the win state
    float playTime = 0;   // seconds since the opening ended
    int multiGained = 0;  // the rise of the last closed combo, for the panel

    // Move timer of the timed mode.
    float timerLastTime = 1;
    int timerSeconds = 7;
    bool timerWakeAsked = false;  // a frame is asked for at the end of the running second

    ProfileGameMode mode() const;
    Profile& profile() const;

    void SetState(GameState st);
    void SetState(GameState st, float time);
    void LoadCurrentLevel();
    void UpdateLabels();
    void UpdateSpecialFlags();
    void OnCardPressed(Card& c);
    void OnDeckPressed();
    void CardClicked(Card& c);
    void PlayCard(Card& c);
    void PlayDeckCard();
    bool isSequenceOk(int seq) const;
    void AddCombo();
    void EndCombo();
    void CheckPlayableCardsAtDeck();
    void Win();
    int CountStars() const;
    void DropHardModeCards();
    void RedealDeck();
    // Some card on the board could still be played or used: the relaxed redeal is offered
    // only then, since with none left no number of redeals could change the board.
    bool isAnyBoardMoveLeft() const;
    void CutRibbonsFromCards();
    void HideEverything();
    void UpdateAllSetRelatedImages();
    void UseUndo();
    void GoUndo();
    void GoPause();
    // The shop over the level; what it sells counts in the level once it has closed.
    void GoShop();
    void ResetTimer();
    void OnSummaryOpened();

    // Power-ups (power_up_plays.cpp). The Use* calls are the buttons' player actions; each
    // does nothing and answers false when its can* test says no.
    bool canUseRemoveSelected() const;
    bool canUseRemoveRandom() const;
    bool canUseShuffle() const;
    // The wand is out and the card may be taken by it.
    bool isRemoveSelectedTarget(const Card& c) const;
    bool UsePowerUp_RemoveSelected();
    bool RemoveSelectedCard(Card& c);
    bool UsePowerUp_RemoveRandom();
    Card* GetRandomRemoveCard();
    bool UsePowerUp_Shuffle();
    // Cards a share of the board comes to (0.3 of 31 is 9).
    int ShowCardsCount(float percent) const;
    void PowerUp_ShowCards(int howMany);
    void PowerUp_BringMoreCards(int howMany);
    // The boosts of a new level, once its opening has dealt.
    void CheckPowerUps();
    // Wild cards and jokers from the hand (wild_card_plays.cpp): whether one of that value
    // is held and may be played now, and its play onto the waste.
    // With the picker open, only a card it shows, once its cards are in place.
    bool canPlayWildCard(int value) const;
    bool PlayWildCard(int value);
    // The picker of the held cards (two or more), and closing it without a play.
    bool canOpenWildCards() const;
    bool OpenWildCards();
    bool canCloseWildCards() const;
    bool CloseWildCards();
    // A wild card or joker the shop sold, once it has closed over the level.
    void OnWildCardBought(int seq);
    // What the shop bought, once it has closed over the level.
    void OnPowerUpBought(int powerUpId);
    void OnAddCardsBought(int ile);
    void OnShowCardsBought(int ile);

    bool isAnyMoveAllowed() const;
    bool isInWinState() const {
        return state == GameState::WIN_NORMAL || state == GameState::WIN_PERFECT;
    }
    bool isAnyCardFlying() const {
        return !flyingCardsList.empty() || !flyingUndoCardsList.empty();
    }
    bool isAnyCardPlayedFlying() const;
    Card* GetLastFlyingToWasteCard() const;
    void AddFlyingCard(Card& c);
    void AddFlyingUndoCard(Card& c);
    void RemoveFlyingCard(Card& c);
    void RemoveFlyingUndoCard(Card& c) { RemoveFlyingCard(c); }
    void UpdateCurrentGameStates(bool animate);
    bool isOnlyOneCardCoveringEmerald() const;
    bool isScreenLocked() const;
    bool isTipShowing() const;
    bool isPickerOpen() const;
    int CardsLeftOnBoard() const;
    // Level 1 of the standard campaign, where playable cards pulse.
    bool isFirstStandardLevel() const;

    // The screen's start: the level is loaded and laid out, the opening begins.
    void StartScreen();
    // Writes the table back into the level record.
    void RebuildLevelData();
    // The level could not be loaded: nothing can be played.
    bool isLevelMissing() const { return levelMissing_; }
    // Where the stock and the waste cards lie, in table space.
    Vec3 WastePoint() const;

    void Update(float dt) override;

  private:
    void UpdateBegin(float dt);
    void UpdateNormal();
    void UpdateTimer(float dt);
    void UpdateWin(float dt);
    bool levelMissing_ = false;
    bool openingDealt_ = false;
    bool openingPowerUpsDone_ = false;
    bool summaryOpened_ = false;
};

}  // namespace ks
