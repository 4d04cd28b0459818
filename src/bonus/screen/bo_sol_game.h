#pragma once
// The "BonusSolitaires" screen: one of the eighteen patience games on the rules model, with
// smooth dragging, click-to-send, auto-play to the foundations, unlimited undo and redo,
// hints, the timer and best times, the win and lose pop-ups, and keyboard play (Tab or the
// arrows pick a pile, Enter sends its top card, Space presses the stock, Z undoes, Shift+Z
// or Ctrl+Y redoes, H shows a hint).
#include <atomic>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "bonus/bo_sol_assets.h"
#include "bonus/bo_sol_hint.h"
#include "bonus/bo_sol_logic.h"
#include "bonus/bo_sol_undo.h"
#include "bonus/records/bonus_highscore_container.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/single_instance.h"
#include "ui/game_controller.h"

namespace ks {

class BonusLosePopUp;
class BonusSummary;
class Button;
class GameTimer;
class PopUp;
class UIContainer;

enum class BoSolGameState { WAIT = 0, BEGIN = 1, NORMAL = 2 };

class BoSolGame : public GameController, public SingleInstance<BoSolGame> {
  public:
    static void Register();
    static void Build(Scene& scene);
    // How long "winnable deals only" may look for a deal before it deals a plain one. It
    // looks on a thread of its own while the screen clears (one second), and the deal starts
    // only when it has cleared, so the player does not wait for it.
    static constexpr double kWinnableSearchMs = 900;

    BoSolGame();
    ~BoSolGame() override;

    // What the player (the pointer, the keys or a bot) can do.
    bool PressCard(int id, Vec2 world);
    void DragTo(Vec2 world);
    void Release(Vec2 world);
    bool PressStock();
    // Sends a card as a short click does (Aces Up and pyramid clicks included).
    bool ClickCard(int id);
    // Plays one solver move through the same paths as the pointer; false when not legal now.
    bool PlayMove(const BoSolMove& m);
    void GoUndo();
    void GoRedo();
    void GoHint();
    void GoNewGame();
    void GoTryAgain();
    void GoBack();
    void GoTimerOn();
    void SwitchAutoPlay();
    void GoResetTimes();
    void GoHelp();

    bool isGamePlayable() const { return state == BoSolGameState::NORMAL; }
    bool isAnyMoveAllowed() const;
    // No move is under way and nothing moves on the table.
    bool isAtRest() const;
    bool isWon() const { return won_; }
    bool isLost() const { return lost_; }
    bool isSolitaireCE() const { return index > 11; }
    // Where a card's centre lies on the screen (world units), for tests and bots.
    Vec2 CardWorldPosition(int id) const;
    // A card's width on the screen (world units; its height is 1.4 times that).
    float cardWidth() const { return unit_; }
    // The bars over the top and the bottom of the window (world units); the table lies between.
    static constexpr float kTopBar = 0.95f, kBottomBar = 1.0f;
    // A point of the card that no other card covers, where the pointer can take it.
    Vec2 GrabPoint(int id) const;
    // Where a card dropped onto the pile would land.
    Vec2 DropPoint(int pile) const;
    bool isHolding() const { return held_ >= 0; }

    int index = 0;
    const BoSolVariant* variant = nullptr;
    std::unique_ptr<BoSolLogic> logic;
    BoSolUndo undo;
    BSUState levelCopy;
    BoSolHintResult hint;
    BoSolGameState state = BoSolGameState::WAIT;
    bool isAnythingGoingOn = false;
    bool ignoreLose = false;
    bool isFullyStarted = false;
    int piramidPicked = -1;
    int focusPile = -1;  // the pile the keyboard points at
    // With "winnable deals only": the deal's seed, and whether the solver won it in time
    // (when not, the deal is a plain one).
    bool winnableDealsOnly = false;
    uint64_t dealSeed = 0;
    bool dealIsWon = false;
    BonusHighscoreContainer highscoreContainer;
    GameTimer* timer = nullptr;
    UIContainer* container = nullptr;
    PopUp* help = nullptr;
    Node* helpText = nullptr;
    int helpPage = 0;
    BonusSummary* summary = nullptr;
    BonusLosePopUp* losePopUp = nullptr;

    void Start() override;
    void Update(float dt) override;
    void OnLock() override;
    void OnUnLock() override;

  private:
    struct CardView {
        Node* node = nullptr;
        Vec3 pos, from, to;
        float t = 1, speed = 4, delay = 0;
        bool flying = false;
        bool shownFront = false;
        float flip = 1;  // 1 at rest; runs 0..1 while the card turns
    };
    struct PileView {
        Node* node = nullptr;
        float spacing = 0;  // the spacing in use, moving toward the wanted one
    };

    void BuildTable(Node& root);
    void BuildHelp(Node& canvas, UIContainer& root);
    void ShowHelpPage();
    void RefreshBest();
    void Layout(bool animate, float baseDelay = 0);
    Vec3 SlotPosition(int pile, int slot, int count) const;
    float WantedSpacing(int pile, int count) const;
    // The table height the cards are sized for: the piles, with a few cards' room under each
    // downward fan; a longer fan closes up to stay in the window (WantedSpacing).
    float FitHeight() const;
    Vec2 TableToWorld(float x, float y) const;
    void UpdateCards(float dt);
    void UpdateHold(float dt);
    void UpdateKeys();
    void SettleCycle();
    void AfterMove();
    void MoveMade();
    void Win();
    void Lose();
    void LeaveTheGame();
    void StartTheSameGame();
    void ShowHint();
    void RefreshHighlights();
    int PileUnder(Vec2 world, int id) const;
    void UpdateMarkers(float dt);
    std::vector<int> FocusablePiles() const;

    // The source of the deal: the game's shared one, or, with "winnable deals only", one
    // seeded with a deal the solver won.
    Random& DealRandom() { return winnableDealsOnly ? deal_ : Random::Shared(); }
    Random deal_;
    // Takes the deal the search found (waiting for it at most to its bound).
    void TakeWinnableDeal();
    std::future<std::pair<uint64_t, bool>> search_;
    std::atomic<bool> cancelSearch_{false};

    std::unique_ptr<BoSolAssets> assets_;
    std::vector<CardView> views_;
    std::vector<PileView> piles_;
    Node* tableNode_ = nullptr;
    Node* selection_ = nullptr;
    Node* hintMarker_ = nullptr;
    Node* focusMarker_ = nullptr;
    Node* shadow_ = nullptr;
    Node* autoTick_ = nullptr;
    Node* timerTick_ = nullptr;
    Node* noMoves_ = nullptr;
    Node* titleText_ = nullptr;
    Node* bestText_ = nullptr;
    Node* resetButton_ = nullptr;
    float unit_ = 1;         // world units per card width
    float tableHeight_ = 1;  // card widths from the table's top to the bottom of its room
    Vec2 origin_{0, 0};      // world position of the table's top-left corner
    int held_ = -1;
    std::vector<int> heldGroup_;
    Vec2 holdOffset_{0, 0};
    float holdingTime_ = 0;
    float hintAlpha_ = 0;
    int hintBlinks_ = 0;
    float hintTarget_ = 0;
    bool won_ = false, lost_ = false;
    bool firstCycle_ = true;
    bool timerOnAtStart_ = true;
    int lastWidth_ = 0, lastHeight_ = 0;
};

}  // namespace ks

namespace ks {

// A screen of its own that shows only the bonus games menu, over the felt: the menu lives on
// the title screen, the collector's screen and the map; this shows it alone (--bonus-menu).
struct BonusGamesMenuPreview {
    static constexpr const char* kName = "BonusGamesMenuPreview";
    static void Register(bool collectors);
};

}  // namespace ks
