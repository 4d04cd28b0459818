#pragma once
// A book of the collector's extras: pages with a heading, a text, a tip and a picture beside
// them. The strategy guide (real boards of the game) and the making-of pages (what our own
// tools made) are books. Previous / next (and Page Up / Page Down) turn the pages; Home and
// End go to the first and the last; Escape closes.
#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/node.h"
#include "ui/pop_up.h"

namespace ks {

class Button;
struct Text;

class BookPopUp : public PopUp {
  public:
    struct Page {
        std::string titleKey, textKey, tipKey;  // the tip may be empty
        // Draws the page's picture into the holder, fitting the box (world units), from the
        // given depth forward; returns the picture's caption (may be empty).
        std::function<std::string(Node& holder, Vec2 box, float depth)> picture;
    };
    // The strategy guide's pages, each with a real board that shows what it teaches.
    static std::vector<Page> GuidePages();
    // How the levels, castles, cards and sounds were made.
    static std::vector<Page> MakingOfPages();

    static BookPopUp& Create(Node& parent, UIContainer& root, const char* name,
                             const char* headingKey, std::vector<Page> pages);

    std::vector<Page> pages;
    int page = 0;
    std::vector<Node*> pictures;  // one per page
    std::vector<std::string> captions;
    Text* title = nullptr;
    Text* text = nullptr;
    Text* tip = nullptr;
    Text* pageLabel = nullptr;
    Text* caption = nullptr;
    Button* previous = nullptr;
    Button* next = nullptr;

    int pageCount() const { return static_cast<int>(pages.size()); }
    // Shows a page; out of range is brought to the nearest page.
    void ShowPage(int index);
    void GoNext();
    void GoPrevious();
    void GoClose();

    void OnShow() override;
    void UpdateStandard() override;
};

}  // namespace ks
