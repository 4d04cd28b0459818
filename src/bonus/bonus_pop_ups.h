#pragma once
// The pop-ups the bonus games share (the solitaires and mahjong): the win summary with the
// best times, and the lose pop-up. Each game screen makes its own pair and tells them what
// their buttons do.
#include <functional>
#include <vector>

#include "bonus/records/bonus_highscore_data.h"
#include "ui/pop_up.h"

namespace ks {

class Button;

class BonusSummary : public PopUp {
  public:
    static BonusSummary& Create(Node& parent, UIContainer& root, bool isSolitaireSummary);

    bool isSolitaireSummary = true;
    Node* newRecord = nullptr;
    Node* newRecordTime = nullptr;
    std::vector<Node*> rows;  // five best-time rows
    Node* noHighscoreText = nullptr;
    std::function<void()> onMainMenu, onNewGame;

    // Shows the best times of a list; `recordTime` (when not empty) marks a new record.
    void SetData(const BonusHighscoreData* data, const std::string& recordTime);
    bool isWin() const { return isShowed(); }
    void UpdateStandard() override;
};

class BonusLosePopUp : public PopUp {
  public:
    static BonusLosePopUp& Create(Node& parent, UIContainer& root, bool isSolitaireSummary);

    bool isSolitaireSummary = true;
    Button* buttonMap = nullptr;
    Button* buttonMainMenu = nullptr;
    Button* buttonIgnore = nullptr;
    Node* textSolitaire = nullptr;
    Node* textMahjong = nullptr;
    std::function<void()> onBack, onNewGame, onIgnore;

    // The back button leads to the map or to the main menu.
    void SetReturnToMap(bool toMap);
    void UpdateStandard() override;
};

class GameTimer;
class Profile;

// What both bonus screens (the solitaires and mahjong) do when a game is won, after the
// game's own record: the timer stops; the player's won games go up by one, the awards for
// won games are checked, 20 gold is paid and the players are saved; the summary shows the
// list with the new record's time (when there is one) and its buttons lead back or to a new
// game. Without a profile only the summary shows.
void ShowBonusWin(BonusSummary* summary, GameTimer* timer, Profile* profile,
                  const BonusHighscoreData& list, const std::string& recordTime,
                  std::function<void()> onMainMenu, std::function<void()> onNewGame);
// The lose pop-up of a bonus screen: its back button leads to the map or to the main menu;
// `onIgnore` (the solitaires only) lets the player play on.
void ShowBonusLose(BonusLosePopUp* popUp, bool toMap, std::function<void()> onBack,
                   std::function<void()> onNewGame, std::function<void()> onIgnore = nullptr);

// The five rows of a best-time list under `parent`, the first at `top`.
void MakeBestTimeRows(Node& parent, float top, float width, std::vector<Node*>& rows,
                      Node*& noHighscoreText);
void ShowBestTimes(const BonusHighscoreData* data, const std::vector<Node*>& rows,
                   Node* noHighscoreText);

}  // namespace ks
