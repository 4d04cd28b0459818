#pragma once
// The mahjong help: a few pages of how to play, stepped with previous and next.
#include <vector>

#include "ui/pop_up.h"

namespace ks {

class Button;

class MahjongTutorialPopUp : public PopUp {
  public:
    static MahjongTutorialPopUp& Create(Node& parent, UIContainer& root);

    std::vector<Node*> pages;
    Button* nextButton = nullptr;
    Button* prevButton = nullptr;
    int currLesson = 0;

    void GoNext();
    void GoPrev();
    void ShowPage();
    void OnShow() override;
    void UpdateStandard() override;
};

}  // namespace ks
