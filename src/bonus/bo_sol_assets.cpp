/*
 * Builds the pictures of the bonus games as SVG text and turns each into an ImageRef. The
 * constructor settles a valid card set and back once, and later calls read those two numbers.
 * Faces, backs and pile pictures share one map that is searched first and filled on a miss.
 * PileImageIndex turns a pile's picture type into the index that GetPileImage expects.
 */
#include "bonus/bo_sol_assets.h"

#include <algorithm>
#include <string>

#include "art/cards/card_backs.h"
#include "art/cards/card_faces.h"
#include "profile/constants.h"

namespace ks {

namespace {

// A pile's place on the table: a rounded outline of a card with a mark in the middle.
std::string SlotSvg(const std::string& mark, const char* stroke = "#f3e6c0") {
    // The mark comes after the rectangle because SVG paints in document order. It is raw SVG in
    // the 250 x 350 coordinates of the viewBox.
    return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 250 350' width='250' "
           "height='350'><rect x='6' y='6' width='238' height='338' rx='16' fill='#0b2a17' "
           "fill-opacity='0.45' stroke='" +
           std::string(stroke) + "' stroke-opacity='0.55' stroke-width='6'/>" + mark + "</svg>";
}

std::string Letter(const std::string& s) {
    return "<text x='125' y='215' text-anchor='middle' font-family='serif' font-size='150' "
           "font-weight='bold' fill='#f3e6c0' fill-opacity='0.45'>" +
           s + "</text>";
}

// Indexed by suit number, which GetPileImage gets as index - 6: index 8 takes entry 2, the heart.
const char* kSuitGlyph[4] = {"&#9827;", "&#9830;", "&#9829;", "&#9824;"};

}  // namespace

BoSolAssets::BoSolAssets(int cardSet, int reverseSet) {
    set_ = cardSet > Constants::maxCardSets - 1 || cardSet < 0 ? 0 : cardSet;
    // The number of backs depends on the set, so the set is fixed first. A back out of range goes
    // to the nearest end: with 4 backs, 7 becomes 3. The inner max keeps the upper bound at 0 when
    // there are no backs, since std::clamp needs low <= high.
    back_ = std::clamp(reverseSet, 0, std::max(0, art::CardBackCount(set_) - 1));
}

ImageRef BoSolAssets::GetCardImage(int color, int seq) {
    auto key = std::make_pair(color, seq);
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second;
    // The map key leaves out the set, which is fixed for this object, but the image name includes
    // it so that two sets give different names.
    ImageRef img = Image::FromSvg("bonus-face-" + std::to_string(set_) + "-" +
                                      std::to_string(color) + "-" + std::to_string(seq),
                                  art::CardFaceSvg(set_, color, seq));
    cache_.emplace(key, img);
    return img;
}

ImageRef BoSolAssets::GetCardReverse() {
    // First key -1 marks backs and -2 pile pictures, apart from faces as long as suits are not
    // negative.
    auto key = std::make_pair(-1, back_);
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second;
    ImageRef img =
        Image::FromSvg("bonus-back-" + std::to_string(set_) + "-" + std::to_string(back_),
                       art::CardBackSvg(set_, back_));
    cache_.emplace(key, img);
    return img;
}

int BoSolAssets::PileImageIndex(int imageType) {
    // STANDARD 3, ACE 4, KING 5, the suits 6-9, RESERVE 2, NONE none.
    static const int kIndex[9] = {3, 4, 5, 6, 7, 8, 9, 2, -1};
    return imageType >= 0 && imageType < 9 ? kIndex[imageType] : -1;
}

ImageRef BoSolAssets::GetPileImage(int index) {
    auto key = std::make_pair(-2, index);
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second;
    std::string mark;
    switch (index) {
        case 0:  // the stock: a circle to turn it over
            mark =
                "<circle cx='125' cy='175' r='62' fill='none' stroke='#f3e6c0' "
                "stroke-opacity='0.6' stroke-width='14'/><path d='M170 120 l30 -8 l-8 30 z' "
                "fill='#f3e6c0' fill-opacity='0.6'/>";
            break;
        case 1:  // a spent stock: a cross
            mark =
                "<path d='M80 130 L170 220 M170 130 L80 220' stroke='#e8b0a0' "
                "stroke-opacity='0.6' stroke-width='16' stroke-linecap='round'/>";
            break;
        case 2:
            mark = "";
            break;
        case 3:
            mark = "";
            break;
        case 4:
            mark = Letter("A");
            break;
        case 5:
            mark = Letter("K");
            break;
        // An index outside 0 to 9 still gets a picture, the bare outline.
        default:
            if (index >= 6 && index <= 9)
                mark =
                    "<text x='125' y='225' text-anchor='middle' font-size='170' "
                    "fill='#f3e6c0' fill-opacity='0.45'>" +
                    std::string(kSuitGlyph[index - 6]) + "</text>";
    }
    ImageRef img = Image::FromSvg("bonus-pile-" + std::to_string(index),
                                  SlotSvg(mark, index == 2 ? "#c9d8f0" : "#f3e6c0"));
    cache_.emplace(key, img);
    return img;
}

ImageRef BoSolAssets::SelectionImage() {
    return Image::FromSvg(
        "bonus-selection",
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 270 370' width='270' height='370'>"
        "<rect x='8' y='8' width='254' height='354' rx='22' fill='#ffe27a' fill-opacity='0.18' "
        "stroke='#ffd23a' stroke-width='14'/></svg>");
}

ImageRef BoSolAssets::HintImage() {
    return Image::FromSvg(
        "bonus-hint",
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 270 370' width='270' height='370'>"
        "<rect x='8' y='8' width='254' height='354' rx='22' fill='#7affc8' fill-opacity='0.22' "
        "stroke='#3affb0' stroke-width='14'/></svg>");
}

}  // namespace ks
