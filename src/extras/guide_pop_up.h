#pragma once
// The strategy guide: pages that teach the main game's tactics, each with a real board of
// the game beside its text. Previous / next (and Page Up / Page Down) turn the pages; Home
// and End go to the first and the last; Escape closes.
#include <string>
#include <vector>

#include "engine/single_instance.h"
#include "extras/guide_board.h"
#include "ui/pop_up.h"

namespace ks {

class Button;
struct Text;

class GuidePopUp : public PopUp, public SingleInstance<GuidePopUp> {
  public:
    struct Page {
        const char* titleKey;
        const char* textKey;
        const char* tipKey;  // may be empty
        GuideBoard::Feature feature;
        int fromLevel;
    };
    static const std::vector<Page>& Pages();

    GuidePopUp();
    ~GuidePopUp() override;
    static GuidePopUp& Create(Node& parent, UIContainer& root);

    int page = 0;
    std::vector<Node*> boards;  // one per page; the level each shows is in boardLevels
    std::vector<int> boardLevels;
    Text* title = nullptr;
    Text* text = nullptr;
    Text* tip = nullptr;
    Text* pageLabel = nullptr;
    Text* boardLabel = nullptr;
    Button* previous = nullptr;
    Button* next = nullptr;

    int pageCount() const { return static_cast<int>(Pages().size()); }
    // Shows a page; out of range is brought to the nearest page.
    void ShowPage(int index);
    void GoNext();
    void GoPrevious();
    void GoClose();

    void OnShow() override;
    void UpdateStandard() override;
};

}  // namespace ks
