#pragma once
// The awards list: every award of the standard campaign (or, in the collector's list, of
// the collector's campaign) with its medal, title, description and prize, earned ones in
// gold, the others dimmed. Six to a page; the arrows (or Left and Right) turn the pages.
#include <vector>

#include "engine/single_instance.h"
#include "ui/pop_up.h"

namespace ks {

struct Award;
class Button;

// One row of the list.
struct AwardPanel {
    int awardId = 0;
    Node* node = nullptr;
    Node* awardImage[2] = {nullptr, nullptr};  // [0] locked, [1] earned
    Node* awardPrice = nullptr;
    Node* title = nullptr;
    Node* description = nullptr;
    const Award* theAward = nullptr;

    // Fills the row from its award and the current player's profile.
    void Init();
};

class AwardsPopUp : public PopUp, public SingleInstance<AwardsPopUp> {
  public:
    static constexpr int kPerPage = 6;

    AwardsPopUp();
    ~AwardsPopUp() override;

    static AwardsPopUp& Create(Node& parent, UIContainer& root);
    // Opens the list over a screen (building it beside the screen's pop-ups the first time).
    static void Open(UIContainer& screen, bool collectors);

    std::vector<AwardPanel> awardPanels;  // the rows of one page
    bool isCE = false;
    int page = 0;
    Node* heading = nullptr;
    Node* pageLabel = nullptr;
    Button* prevButton = nullptr;
    Button* nextButton = nullptr;
    Button* okButton = nullptr;

    // The award ids the list shows, in table order.
    std::vector<int> ListedIds() const;
    int PageCount() const;
    void ShowPage(int p);
    void GoOk();

    void OnShow() override;
    void UpdateStandard() override;
};

}  // namespace ks
