// Writes contact sheets of a card set into a folder:
//   ks_card_sheet [output folder] [set]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "art/cards/card_set_images.h"
#include "art/cards/card_size.h"
#include "board_scenes.h"
#include "sheet/contact_sheet.h"

namespace {

using ks::SheetItem;
using ks::SheetLayout;
using ks::art::CardSetImage;

// Collects the images in the order of `fields`, not in the order of `all`, because the outer loop
// runs over the names. This sets the order of pictures on the sheet. A name that matches nothing
// adds nothing and is not reported, so a misspelt field shows up only as a lower picture count.
std::vector<SheetItem> Pick(const std::vector<CardSetImage>& all,
                            const std::vector<std::string>& fields) {
    std::vector<SheetItem> items;
    for (const std::string& f : fields)
        for (const CardSetImage& im : all)
            if (im.field == f) items.push_back({im.svg, im.field + " " + std::to_string(im.index)});
    return items;
}

SheetLayout Layout(const std::string& title, int columns, int w, int h, unsigned bg = 0x2f6b45) {
    SheetLayout l;
    l.title = title;
    l.columns = columns;
    l.cellWidth = w;
    l.cellHeight = h;
    l.background = bg;
    return l;
}

// Prints the outcome and hands it back instead of stopping, so one failed sheet does not keep the
// others from being written.
bool Write(const std::vector<SheetItem>& items, const SheetLayout& layout,
           const std::string& path) {
    const bool ok = ks::WriteContactSheet(items, layout, path);
    std::printf("%s %s (%zu pictures)\n", ok ? "wrote" : "FAILED", path.c_str(), items.size());
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    // Both arguments are optional. Text that is not a number makes atoi return 0, which selects
    // set 0.
    const std::string out = argc > 1 ? argv[1] : "/work/sheets";
    const int set = argc > 2 ? std::atoi(argv[2]) : 0;
    const std::vector<CardSetImage> all = ks::art::CardSetImages(set);
    // Starts every file name with the set, so sheets of several sets can share a folder: folder
    // "out" and set 2 give "out/set2_faces.png".
    const std::string prefix = out + "/set" + std::to_string(set) + "_";
    bool ok = true;
    // The &= operator does not short-circuit, so Write still runs after an earlier failure.
    // Changing this to ok = ok && Write(...) would skip the remaining sheets.
    ok &= Write(Pick(all, {"cardClover", "cardTiles", "cardHearts", "cardPikes"}),
                Layout("Faces", 13, 200, 310), prefix + "faces.png");
    // The same faces as small as a phone board shows them.
    std::vector<SheetItem> small =
        Pick(all, {"cardClover", "cardTiles", "cardHearts", "cardPikes"});
    // Captions are removed because a cell is only 62 pixels wide here.
    for (SheetItem& item : small) item.caption.clear();
    ok &= Write(small, Layout("Faces 64 pixels tall", 13, 62, 64 + 16 + 28),
                prefix + "faces_small.png");
    ok &= Write(Pick(all, {"cardReverse"}),
                Layout("Backs (a new profile shows cardReverse 2)", 5, 260, 380),
                prefix + "backs.png");
    ok &= Write(Pick(all, {"wildCards"}), Layout("Wild cards and the joker", 7, 220, 330),
                prefix + "wild.png");
    ok &= Write(Pick(all, {"sickleImage", "hammerImage", "keyImage", "lockImage", "res0",
                           "deckImage", "comboMeterImage"}),
                Layout("Special cards, coin, stock tray, combo panel", 7, 260, 360),
                prefix + "special.png");
    ok &= Write(Pick(all, {"keyAnimImage", "res1"}),
                Layout("Key turning; emerald frames", 8, 180, 200), prefix + "special_frames.png");
    // This sheet and the three after it pass their own background in place of the default used
    // above.
    ok &= Write(Pick(all, {"iceImage", "bushImage", "scissorsImage", "chainImage", "sealImage"}),
                Layout("Covers and seals", 5, 260, 380, 0x6f7a72), prefix + "covers.png");
    ok &= Write(Pick(all, {"ribbon1", "ribbon2", "butterflyImage"}),
                Layout("Ribbons being cut (frame 0 at rest); butterfly", 8, 200, 300, 0x6f7a72),
                prefix + "cover_frames.png");
    ok &= Write(Pick(all, {"blackSealImage1", "blackSealImage2", "redSealImage1", "redSealImage2",
                           "chainAnimImage", "vineAnimImage", "iceDropletImage"}),
                Layout("Seal fragments, chains and bushes breaking, ice", 8, 170, 230, 0x6f7a72),
                prefix + "effects.png");
    // Built once and shown at three sizes. Cell heights follow the scene's 2000 x 1200 shape: 1400
    // wide needs 840, 660 needs 396 and 440 needs 264. If BoardScene changes its proportions,
    // these numbers must change too.
    const std::string board = ks::tools::BoardScene(set);
    ok &= Write({{board, "board at 1080p: cards about 190 pixels tall"}},
                Layout("On the board", 1, 1400, 840 + 28 + 16), prefix + "board.png");
    // LayoutScene is 2000 x 900, so a width of 1400 needs a height of 630.
    ok &= Write(
        {{ks::tools::LayoutScene(set), "ribbons 1 to 7, chains 1 to 4, six seal anchors in use"}},
        Layout("Cover layouts", 1, 1400, 630 + 28 + 16), prefix + "layouts.png");
    ok &= Write({{board, "small window: cards about 90 pixels tall"}},
                Layout("", 1, 660, 396 + 28 + 16), prefix + "board_small.png");
    ok &= Write({{board, "phone: cards about 60 pixels tall"}}, Layout("", 1, 440, 264 + 28 + 16),
                prefix + "board_tiny.png");
    // The exit code is 1 if at least one sheet failed, so a calling script can notice it.
    return ok ? 0 : 1;
}
