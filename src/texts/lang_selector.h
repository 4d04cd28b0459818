#pragma once
// The column of language buttons shared by the language pop-up and the first-start chooser:
// one button per language in list order, the rest of the slots hidden.
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace ks {

class LangButton;
class Node;

class LangSelector : public Behaviour {
  public:
    static constexpr int kSlots = 8;
    std::vector<LangButton*> buttons;
    float columnHeight = 5.5f;   // world units the visible buttons spread over, at most
    bool buttonsEnabled = true;  // off once a choice is final, whatever the locks say

    // A selector node under parent with kSlots buttons of the given size.
    static LangSelector& Create(Node& parent, Vec2 buttonSize);

    // Shows one button per language with its title and ticks the current one.
    void Fill();
    void RefreshTicks();
    void SetButtonsEnabled(bool isEnabled);
    int VisibleCount() const;
};

}  // namespace ks
