// The card-design picker: the three card sets side by side and the backs of the chosen set
// below them. A press changes every card on the table at once, in a running level too;
// Left and Right move through the sets, Up and Down through the backs.
#pragma once
#include <functional>
#include <vector>

#include "engine/single_instance.h"
#include "ui/pop_up.h"

namespace ks {

class Button;
class Profile;

class CardsSelector : public PopUp, public SingleInstance<CardsSelector> {
  public:
    CardsSelector();
    ~CardsSelector() override;

    static CardsSelector& Create(Node& parent, UIContainer& root);
    // Opens the picker over a screen (building it beside the screen's pop-ups the first time).
    static void Open(UIContainer& screen);
    // The running screen shows the new set or back (the main game repaints its cards).
    static inline std::function<void()> onDesignChanged;
    // The settings pop-up's "Card design" opens the picker over the settings' screen.
    static void Install();

    std::vector<Node*> setTiles;   // one per card set
    std::vector<Node*> backTiles;  // as many as the largest set has backs
    Node* setRing = nullptr;
    Node* backRing = nullptr;
    Node* heading = nullptr;
    std::vector<Node*> setLabels;
    Node* backLabel = nullptr;
    Button* okButton = nullptr;

    // Picks a set (keeping the back when the set has it, else its first back) or a back.
    void ChooseSet(int set);
    void ChooseBack(int back);
    void GoOk();

    void OnShow() override;
    void UpdateStandard() override;

  private:
    void Refresh();
};

// The card set and back a profile may use: a set that does not exist becomes the classic
// set, a back the set lacks becomes its first.
void KeepCardDesignValid(Profile& p);

}  // namespace ks
