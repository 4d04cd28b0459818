#pragma once
// The bonus games menu: one button per game with its icon and title, and, while the game
// is locked, its price in stars. Pressing an unlocked game records where the player came
// from and opens the game; the title screen, the collector's screen and the map each make
// their own menu with BonusGamesPopUp::Create.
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

    std::vector<BonusGameButton*> gamesButtons;
    BonusScreenOut whereIsThisPopUp = BonusScreenOut::MAIN_MENU;
    bool isCE = false;
    // "Winnable deals only", kept in the games' options file.
    TickBox* winnableOnly = nullptr;

    void OnShow() override;
    void GoHide();
    void SwitchWinnableOnly();
    void UpdateStandard() override;
};

}  // namespace ks
