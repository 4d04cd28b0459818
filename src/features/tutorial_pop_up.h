#pragma once
// The lessons of the main game: six pages on the play rule, the stock, combos, stars, the
// special cards and the wild cards, turned with the arrows (or Left and Right). It opens by
// itself the first time a player reaches a level, and from the settings' "Help". While tips
// are switched off it offers to switch them back on.
#include <vector>

#include "engine/single_instance.h"
#include "ui/pop_up.h"

namespace ks {

class Button;
class TickBox;

struct TutorialPage {
    Node* node = nullptr;
    Node* title = nullptr;
    Node* text = nullptr;
    float a = 0, da = 0;  // transparency and its target, moving 3 per second
};

class TutorialPopUp : public PopUp, public SingleInstance<TutorialPopUp> {
  public:
    static constexpr int kPages = 6;

    TutorialPopUp();
    ~TutorialPopUp() override;

    static TutorialPopUp& Create(Node& parent, UIContainer& root);
    // Opens the lessons on their first page over a screen.
    static void Open(UIContainer& screen);
    // The settings' "Help" opens the lessons over the settings' screen.
    static void Install();

    std::vector<TutorialPage> pages;
    Button* nextButton = nullptr;
    Button* prevButton = nullptr;
    Button* okButton = nullptr;
    TickBox* tutorialTick = nullptr;
    Node* heading = nullptr;
    Node* pageLabel = nullptr;
    int currLesson = 0;

    void NextLesson();
    void PrevLesson();
    // Flips the tips switch and closes the lessons.
    void SwitchTutorial();
    void GoOk();
    // Shows a page (clamped), at once or cross-fading.
    void ShowLesson(int lesson, bool atOnce);

    void OnShow() override;
    void UpdateStandard() override;
};

}  // namespace ks
