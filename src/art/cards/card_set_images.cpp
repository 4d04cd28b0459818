/*
 * Draws every picture of one card set and returns them as a flat list. Each block of the builder
 * calls the painters of one image list in index order and passes the SVG through a small helper,
 * which stores it with its list name, index and size. The loop bounds come from the shared size
 * constants, except for the backs, whose number depends on the set. Nothing is cached, so each
 * call draws the whole set again.
 */
#include "art/cards/card_set_images.h"

#include <utility>

#include "art/cards/butterfly.h"
#include "art/cards/card_backs.h"
#include "art/cards/card_faces.h"
#include "art/cards/card_highlight.h"
#include "art/cards/card_size.h"
#include "art/cards/cover_effects.h"
#include "art/cards/covers.h"
#include "art/cards/pieces.h"
#include "art/cards/ribbons.h"
#include "art/cards/seals.h"
#include "art/cards/special_cards.h"
#include "art/cards/table_panels.h"
#include "art/cards/wild_cards.h"

namespace ks::art {

std::vector<CardSetImage> CardSetImages(int set) {
    std::vector<CardSetImage> out;
    // The size is passed by hand and not read from the SVG, so it must match the size the painter
    // gave its document. The text is moved into the list because these strings can be long.
    auto add = [&](const char* field, int index, std::string svg, double w, double h) {
        out.push_back({field, index, std::move(svg), w, h});
    };
    const char* suits[4] = {"cardClover", "cardTiles", "cardHearts", "cardPikes"};
    for (int c = 0; c < 4; ++c)
        for (int s = 0; s < 13; ++s)
            add(suits[c], s, CardFaceSvg(set, c, s), kCardWidth, kCardHeight);
    // The sets need not have equally many backs, so the length of this list has to be asked for
    // per set.
    for (int b = 0; b < CardBackCount(set); ++b)
        add("cardReverse", b, CardBackSvg(set, b), kCardWidth, kCardHeight);
    for (int v = 0; v < kWildCardValues; ++v)
        add("wildCards", v, WildCardSvg(set, v), kCardWidth, kCardHeight);
    // Seal types count from 1 but list positions from 0: type 1 goes to index 0 and type 6 to
    // index 5.
    for (int t = 1; t <= kSealTypes; ++t)
        add("sealImage", t - 1, SealSvg(set, t), kSealSize, kSealSize);
    for (int r = 0; r < kRibbonSets; ++r)
        for (int f = 0; f < kRibbonFrames; ++f)
            add(r == 0 ? "ribbon1" : "ribbon2", f, RibbonSvg(set, r, f), kCardWidth, kCardHeight);
    for (int f = 0; f < kButterflyFrames; ++f)
        add("butterflyImage", f, ButterflySvg(set, f), kButterflyWidth, kButterflyHeight);
    const char* fragments[4] = {"blackSealImage1", "blackSealImage2", "redSealImage1",
                                "redSealImage2"};
    // The order of the names above must fit these two arguments: k = 0 and 1 pass true with 0 and
    // 1, k = 2 and 3 pass false with 0 and 1.
    for (int k = 0; k < 4; ++k)
        for (int f = 0; f < kSealFragmentFrames; ++f)
            add(fragments[k], f, SealFragmentSvg(set, k < 2, k % 2, f), kFragmentSize,
                kFragmentSize);
    for (int f = 0; f < kChainBreakFrames; ++f)
        add("chainAnimImage", f, ChainBreakSvg(set, f), kCardWidth, kCardHeight);
    for (int f = 0; f < kVineBreakFrames; ++f)
        add("vineAnimImage", f, VineBreakSvg(set, f), kCardWidth, kCardHeight);
    for (int i = 0; i < kIceDroplets; ++i)
        add("iceDropletImage", i, IceDropletSvg(set, i), kDropletSize, kDropletSize);
    for (int f = 0; f < kKeyAnimFrames; ++f)
        add("keyAnimImage", f, KeyAnimSvg(set, f), kKeyAnimSize, kKeyAnimSize);
    // Single pictures still get index 0, so they are stored as lists of one.
    add("res0", 0, CoinSvg(set), kPieceSize, kPieceSize);
    for (int f = 0; f < kEmeraldFrames; ++f)
        add("res1", f, EmeraldSvg(set, f), kPieceSize, kPieceSize);
    add("chainImage", 0, ChainSvg(set), kCardWidth, kCardHeight);
    add("deckImage", 0, DeckSvg(set), kDeckWidth, kDeckHeight);
    add("comboMeterImage", 0, ComboPanelSvg(set), kComboPanelWidth, kComboPanelHeight);
    add("hammerImage", 0, HammerSvg(set), kCardWidth, kCardHeight);
    add("iceImage", 0, IceSvg(set), kCardWidth, kCardHeight);
    add("bushImage", 0, BushSvg(set), kCardWidth, kCardHeight);
    add("sickleImage", 0, SickleSvg(set), kCardWidth, kCardHeight);
    add("keyImage", 0, KeySvg(set), kCardWidth, kCardHeight);
    add("lockImage", 0, LockSvg(set), kCardWidth, kCardHeight);
    add("scissorsImage", 0, ScissorsSvg(set), kCardWidth, kCardHeight);
    // Not one of the set's lists, but drawn with it: the glow of a card that can be pressed.
    add("cardLight", 0, CardHighlightSvg(set), kCardWidth + 2 * kHighlightMargin,
        kCardHeight + 2 * kHighlightMargin);
    return out;
}

}  // namespace ks::art
