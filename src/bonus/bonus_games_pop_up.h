#pragma once
// The bonus games menu: one button per game with its icon and title, and, while the game
// is locked, its price in stars. Pressing an unlocked game records where the player came
// from and opens the game; the title screen, the collector's screen and the map each make
// their own menu with BonusGamesPopUp::Create. The standard menu has a second page with the
// mahjong layouts (once the "Mahjong" screen is in the game), each locked until the win of
// the standard level that opens its gate.
#include <functional>
#include <vector>

#include "engine/image.h"
#include "engine/single_instance.h"
#include "profile/records/profile_enums.h"
#include "ui/pop_up.h"

namespace ks {

class BonusGamesPopUp;
class Button;
class TickBox;

class BonusGameButton : public Behaviour {
  public:
    int bonusGameIndex = 0;
    Node* icon = nullptr;
    Button* button = nullptr;
    Node* gameTitle = nullptr;
    Node* priceLabel = nullptr;
    Node* lockedImage = nullptr;
    Node* gameTitleObject = nullptr;
    Node* layoutNumber = nullptr;  // a mahjong button's layout number
    bool isLocked = false;
    bool isSolitaireLevel = true;
    bool isCE = false;
    BonusGamesPopUp* menu = nullptr;

    void OnShow();
    void TryPlaying();
    void Lock();
    void Unlock();
    void SetProperTexts();
};

class BonusGamesPopUp : public PopUp, public SingleInstance<BonusGamesPopUp> {
  public:
    BonusGamesPopUp();
    ~BonusGamesPopUp() override;

    // A menu of the standard games (0-11) or of the collector's (12-17).
    static BonusGamesPopUp& Create(Node& parent, UIContainer& root, BonusScreenOut where,
                                   bool isCE);
    // The game's icon: its table in miniature.
    static ImageRef Icon(int index);

    // The mahjong layout's miniature, filled by the mahjong screen when it registers.
    static inline std::function<ImageRef(int layoutNumber)> mahjongIcon;
    static constexpr int kMahjongLayouts = 50;

    std::vector<BonusGameButton*> gamesButtons;    // the patience games
    std::vector<BonusGameButton*> mahjongButtons;  // the mahjong page's layouts
    Vec2 mahjongIconSize;                          // of their miniatures
    BonusScreenOut whereIsThisPopUp = BonusScreenOut::MAIN_MENU;
    bool isCE = false;
    // "Winnable deals only", kept in the games' options file.
    TickBox* winnableOnly = nullptr;
    // The two pages of the standard menu; without mahjong there is no mahjong page and no
    // button to turn to it.
    Node* solitairePage = nullptr;
    Node* mahjongPage = nullptr;
    Button* pageButton = nullptr;
    Node* title = nullptr;
    Node* mahjongHint = nullptr;
    bool isMahjongPageShown() const;
    void ShowMahjongPage(bool on);

    void OnShow() override;
    void GoHide();
    void SwitchWinnableOnly();
    void UpdateStandard() override;
};

}  // namespace ks
