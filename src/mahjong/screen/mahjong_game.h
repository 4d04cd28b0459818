#pragma once
// The "Mahjong" screen: the current layout on the table, fitted to the window, played by
// pointer and keys (arrows travel among free tiles, Enter picks, H hints, S shuffles, Z undoes,
// Shift+Z or Ctrl+Y redoes, Escape leaves), with the removal burst, the hint's blinking, the
// light setting that dims blocked tiles, the timer, best times, the win summary, the lose
// pop-up for a dead end, help, a new deal and leaving.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/single_instance.h"
#include "mahjong/mahjong_board.h"
#include "mahjong/mahjong_recording.h"
#include "mahjong/records/mahjong_highscore_container.h"
#include "ui/game_controller.h"

namespace ks {

class BonusLosePopUp;
class BonusSummary;
class GameTimer;
class MahjongTutorialPopUp;
class UIContainer;

class MahjongGame : public GameController, public SingleInstance<MahjongGame> {
  public:
    static constexpr const char* kName = "Mahjong";
    static void Register();
    static void Build(Scene& scene);

    MahjongGame();
    ~MahjongGame() override;

    // What the player (the pointer, the keys or a bot) can do.
    bool TokenClicked(int tile);
    void GoHint();
    void GoShuffle();
    void GoUndo();
    void GoRedo();
    void GoHelp();
    void GoNewGame();
    void GoBack();
    void GoReset();
    void SwitchTilesLight();
    void SwitchSolvable();
    // Takes an action if it is allowed now; false, and nothing happens, when it is not.
    bool Perform(const MahjongAction& a);
    // The screen's actions by frame: every move the pointer, the keys or a bot make is told
    // there (a recording listens), and a replay schedules its actions there.
    static inline ScreenActions<MahjongAction> actions;
    // Confirmed actions.
    void StartGameAgain();
    void LeaveTheGame();
    void ResetTheHighscores();

    bool isAnyMoveAllowed() const;
    bool isWon() const { return won_; }
    bool isLost() const { return lost_; }
    // Where a tile's face lies on the screen (world units), for tests and bots.
    Vec2 TileWorldPosition(int tile) const;
    std::string PairsLabel() const;
    std::string TilesLabel() const;

    int levelNumber = 1;
    MahjongBoard board;
    MahjongLevel remLevel;  // the layout as last dealt
    MahjongHighscoreContainer highscoreContainer;
    GameTimer* timer = nullptr;
    UIContainer* container = nullptr;
    BonusSummary* summary = nullptr;
    BonusLosePopUp* losePopUp = nullptr;
    MahjongTutorialPopUp* tutorialPop = nullptr;
    int focusTile = -1;  // the tile the keyboard points at
    std::optional<MahjongPair> hint;
    bool solvableDeal = false;  // the deal in play was made solvable

    void Start() override;
    void Update(float dt) override;
    void OnLock() override;
    void OnUnLock() override;

  private:
    struct TileView {
        Node* node = nullptr;
        Node* old = nullptr;   // the picture before a shuffle, fading out
        Node* glow = nullptr;  // the hint
        float oldAlpha = 0;
        int shownKind = -1;
    };
    struct Spark {
        Node* node = nullptr;
        float t = 1;
    };

    void Deal();
    void SetLevel(const MahjongLevel& level);
    void ClearLevel();
    void LayoutTiles();
    void Refresh();
    void UpdateLabels();
    void UpdateKeys();
    void UpdateEffects(float dt);
    void UpdateHighscorePanel();
    void AfterMatch(int a, int b);
    void Win();
    void Lose();

    std::vector<TileView> views_;
    std::vector<Spark> sparks_;
    Node* tableNode_ = nullptr;
    Node* pickMarker_ = nullptr;
    Node* focusMarker_ = nullptr;
    Node* pairsLabel_ = nullptr;
    Node* tilesLabel_ = nullptr;
    Node* titleText_ = nullptr;
    Node* bestText_ = nullptr;
    Node* lightTick_ = nullptr;
    Node* solvableTick_ = nullptr;
    float scale_ = 1;         // world units per table unit
    Vec2 center_{0, 0};       // the layout's middle in table units
    Vec2 worldCenter_{0, 0};  // where it lands on the screen
    float hintA_ = 0, dHintA_ = 0;
    int hintTimes_ = 0;
    bool won_ = false, lost_ = false;
    bool solvableOnly_ = false;  // the setting as last read or switched
    int lastWidth_ = 0, lastHeight_ = 0;
};

}  // namespace ks
