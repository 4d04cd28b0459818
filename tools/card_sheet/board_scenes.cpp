/*
 * Composes two fixed scenes from the card art and returns them as SVG text for the contact sheets.
 * Pictures are painted in call order, so a later Put or PutOnCard lies over an earlier one, and
 * covers must follow their card. Both functions place cards at kCardWidth, except for the stock
 * and waste, so offsets given to PutOnCard are scene units there, turned with the card.
 */
#include "board_scenes.h"

#include "art/cards/butterfly.h"
#include "art/cards/card_backs.h"
#include "art/cards/card_faces.h"
#include "art/cards/card_highlight.h"
#include "art/cards/card_size.h"
#include "art/cards/cover_layout.h"
#include "art/cards/covers.h"
#include "art/cards/pieces.h"
#include "art/cards/ribbons.h"
#include "art/cards/seals.h"
#include "art/cards/special_cards.h"
#include "art/cards/table_panels.h"
#include "art/cards/wild_cards.h"
#include "scene.h"

namespace ks::tools {

std::string BoardScene(int set) {
    using namespace ks::art;
    Scene scene(2000, 1200, 0x2f6b45);
    const std::string back = CardBackSvg(set, 2);
    const double w = kCardWidth;
    // A run of face-down cards with face-up cards lying over their lower halves.
    for (int i = 0; i < 4; ++i) scene.Put(back, {160.0 + i * 150, 230, w, 0});
    // The placements are named because the card and its covers must share them; a cover given
    // another centre or turn would slide off its card.
    const Placement iced{235, 400, w, -4}, chained{385, 410, w, 3}, tied{535, 400, w, -2};
    scene.Put(CardFaceSvg(set, 2, 6), iced);
    scene.PutOnCard(IceSvg(set), iced, 0, 0, w);
    scene.Put(CardFaceSvg(set, 3, 12), chained);
    for (const auto& [dx, dy] : ChainOffsets(2)) scene.PutOnCard(ChainSvg(set), chained, dx, dy, w);
    scene.Put(CardFaceSvg(set, 0, 2), tied);
    const auto ribbons = RibbonOffsets(2);
    // The remainder alternates the ribbon kind 0, 1, 0, ... so that neighbouring ribbons differ.
    for (size_t k = 0; k < ribbons.size(); ++k)
        scene.PutOnCard(RibbonSvg(set, static_cast<int>(k % 2), 0), tied, ribbons[k].first,
                        ribbons[k].second, w);
    // A card shown face up although covered, and a tool under a card: only corners show.
    const Placement forced{860, 250, w, -6};
    scene.Put(CardFaceSvg(set, 1, 11), forced);
    scene.Put(back, {960, 380, w, 5});
    scene.Put(HammerSvg(set), {1140, 250, w, 2});
    scene.Put(KeySvg(set), {1290, 250, w, -3});
    const Placement sealed{1240, 420, w, 4};
    scene.Put(CardFaceSvg(set, 1, 9), sealed);
    const auto anchors = SealAnchors();
    // Indexes 2 and 3 require SealAnchors to return at least four entries. Anchors are offsets
    // from the card's centre, so the seals follow its turn of 4 degrees.
    scene.PutOnCard(SealSvg(set, 3), sealed, anchors[2].first, anchors[2].second, kSealSize);
    scene.PutOnCard(SealSvg(set, 1), sealed, anchors[3].first, anchors[3].second, kSealSize);
    // Bush and lock, butterfly and scissors, the pieces.
    scene.Put(back, {1560, 250, w, 0});
    scene.PutOnCard(BushSvg(set), {1560, 250, w, 0}, 0, 0, w);
    scene.Put(LockSvg(set), {1740, 300, w, 6});
    const Placement winged{1500, 470, w, -5};
    scene.Put(CardFaceSvg(set, 0, 10), winged);
    scene.PutOnCard(ButterflySvg(set, 0), winged, 10, 40, kButterflyWidth);
    const Placement cutting{1760, 560, w, 3};
    scene.Put(CardFaceSvg(set, 3, 4), cutting);
    // Uses the card's centre but no turn, so the scissors stay upright over a card turned by 3
    // degrees.
    scene.PutOnCard(ScissorsSvg(set), {1760, 560, w, 0}, 0, 0, w);
    scene.Put(CoinSvg(set), {705, 520, kPieceSize, 0});
    scene.Put(EmeraldSvg(set, 6), {1330, 600, kPieceSize, 0});
    scene.Put(SickleSvg(set), {1000, 720, w, -8});
    // The card under the pointer, lit.
    const Placement lit{1100, 820, w, 10};
    // Drawn before the card, which then hides its middle. The width adds the margin once for the
    // left and once for the right, leaving a rim of kHighlightMargin on both sides.
    scene.PutOnCard(CardHighlightSvg(set), lit, 0, 0, kCardWidth + 2 * kHighlightMargin);
    scene.Put(CardFaceSvg(set, 2, 0), lit);
    // The stock fanned on its tray, and the waste with a wild card on top.
    scene.Put(DeckSvg(set), {330, 900, kDeckWidth, 0});
    // Steps between neighbouring backs as fractions of 180 units. After the first step they shrink
    // by 0.035 each time, so the fan closes up to the right: centres at 180, 228.6, 270.9 and so
    // on to 392.4.
    const double gaps[9] = {0, 0.27, 0.235, 0.2, 0.165, 0.13, 0.095, 0.06, 0.025};
    double x = 180;
    for (double g : gaps) {
        x += g * 180;
        scene.Put(back, {x, 900, w * 0.9, 0});
    }
    scene.Put(CardFaceSvg(set, 0, 7), {700, 900, w * 0.9, 0});
    // Shifted by 20 and 5 and turned by 4 degrees, so an edge of the waste card beneath stays
    // visible.
    scene.Put(WildCardSvg(set, 4), {720, 905, w * 0.9, 4});
    scene.Put(ComboPanelSvg(set), {1500, 1060, kComboPanelWidth, 0});
    return scene.str();
}

std::string LayoutScene(int set) {
    using namespace ks::art;
    Scene scene(2000, 900, 0x2f6b45);
    const double w = kCardWidth;
    // One card for each ribbon layout, 1 to 7, then each chain layout, 1 to 4.
    for (int n = 1; n <= 7; ++n) {
        // Centres are 270 apart: 150 for n = 1, up to 1770 for n = 7, which keeps the row inside
        // the 2000 wide scene.
        const Placement card{150.0 + (n - 1) * 270, 230, w, 0};
        scene.Put(CardFaceSvg(set, n % 4, n), card);
        const auto offsets = RibbonOffsets(n);
        for (size_t k = 0; k < offsets.size(); ++k)
            scene.PutOnCard(RibbonSvg(set, static_cast<int>(k % 2), 0), card, offsets[k].first,
                            offsets[k].second, w);
    }
    for (int n = 1; n <= 4; ++n) {
        // The second row uses the same 270 grid. The chained cards take 150 to 960, and the
        // sealed, iced and bushed cards below continue it at 1230, 1500 and 1770.
        const Placement card{150.0 + (n - 1) * 270, 650, w, 0};
        scene.Put(CardFaceSvg(set, n % 4, 12 - n), card);
        for (const auto& [dx, dy] : ChainOffsets(n))
            scene.PutOnCard(ChainSvg(set), card, dx, dy, w);
    }
    // Every seal anchor in use, and all six seal types.
    const Placement sealed{1230, 650, w, 0};
    scene.Put(CardFaceSvg(set, 2, 8), sealed);
    const auto anchors = SealAnchors();
    // Anchor k carries seal type k + 1, so the number of types shown equals the number of anchors.
    for (size_t k = 0; k < anchors.size(); ++k)
        scene.PutOnCard(SealSvg(set, static_cast<int>(k) + 1), sealed, anchors[k].first,
                        anchors[k].second, kSealSize);
    const Placement iced{1500, 650, w, 0};
    scene.Put(CardFaceSvg(set, 0, 11), iced);
    scene.PutOnCard(IceSvg(set), iced, 0, 0, w);
    const Placement bushed{1770, 650, w, 0};
    scene.Put(CardBackSvg(set, 2), bushed);
    scene.PutOnCard(BushSvg(set), bushed, 0, 0, w);
    return scene.str();
}

}  // namespace ks::tools
