#pragma once
// The players pop-up: one slot per possible player, the current one marked; picking a
// slot makes that player current; add, rename and delete open the name pop-up or the
// confirmation.
#include <vector>

#include "engine/behaviour.h"
#include "engine/single_instance.h"
#include "profile/title/title_pop_ups.h"
#include "ui/focusable.h"

namespace ks {

class Button;

// A player's slot: a click (or Enter with the keyboard focus on it) picks that player.
class PlayerButton : public Behaviour, public Focusable {
  public:
    int index = 0;
    Node* playerName = nullptr;
    Node* pickedImage = nullptr;
    Node* plate = nullptr;
    Node* currentPlate = nullptr;
    void OnPointerRelease(const PointerEvent& e) override;

    bool isFocusable() const override;
    void Press() override;
    Vec2 FocusSize() const override;
};

class PlayersPopUp : public TitlePopUp, public SingleInstance<PlayersPopUp> {
  public:
    // The most players the game keeps.
    static constexpr int kSlots = 6;

    PlayersPopUp();
    ~PlayersPopUp() override;
    static PlayersPopUp& Create(Node& parent, UIContainer& root);

    std::vector<PlayerButton*> playerButtons;
    Button* addPlayerButton = nullptr;
    Button* renamePlayerButton = nullptr;
    Button* removePlayerButton = nullptr;

    // Shows the players and which buttons can be used.
    void RefreshList();
    void RefreshButtons();
    void Pick(int index);
    void GoAdd();
    void GoRename();
    void GoDelete();
    void GoClose();

    void OnShow() override { RefreshList(); }
    void OnUnlocked() override { RefreshButtons(); }
    void UpdateStandard() override;
};

}  // namespace ks
