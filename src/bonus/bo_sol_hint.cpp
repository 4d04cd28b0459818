/*
 * Finds one thing the player can do next; an empty result means nothing was found. Aces Up has its
 * own search over the tableau tops. The other games gather the cards that can be lifted, keep
 * those that some pile accepts, then try pyramid pairs and last the stock. Random chooses between
 * equal candidates, so repeated calls may differ.
 */
#include "bonus/bo_sol_hint.h"

#include <vector>

#include "bonus/bo_sol_logic.h"
#include "engine/random.h"

namespace ks {

namespace {

BoSolHintResult Card(int id) {
    return {BoSolHintType::CARD, id, -1, -1};
}

BoSolHintResult AcesUpHint(const BoSolLogic& l, Random& random) {
    const BoSolVariant& v = l.variant();
    std::vector<int> tops;
    for (int p : v.tabPiles)
        if (!l.isEmpty(p)) tops.push_back(l.top(p));
    for (size_t i = 0; i < tops.size(); ++i) {
        const BoSolCard& a = l.card(tops[i]);
        for (size_t j = 0; j < tops.size(); ++j) {
            if (j == i || l.card(tops[j]).color != a.color) continue;
            const BoSolCard& b = l.card(tops[j]);
            // The ace ranks highest here, so it is tested before the numbers are compared. Of seq
            // 4 and seq 8 in one suit the 4 is hinted, as the card that can be discarded.
            if (b.seq == kBoSolAce) return Card(tops[i]);
            if (a.seq == kBoSolAce) return Card(tops[j]);
            return Card(b.seq < a.seq ? tops[j] : tops[i]);
        }
    }
    if (v.stockPile >= 0 && !l.isEmpty(v.stockPile))
        return {BoSolHintType::PILE, -1, v.stockPile, -1};
    const bool reserveFree = !v.reservePiles.empty() && l.isEmpty(v.reservePiles[0]);
    if (!tops.empty() && (l.CountEmptyTableus() > 0 || reserveFree))
        return Card(tops[static_cast<size_t>(random.Range(0, static_cast<int>(tops.size())))]);
    return {};
}

// Pyramid cards leave in pairs, which no pile's acceptance describes: a free King, or two
// free cards whose ranks add up to 11.
BoSolHintResult PiramidHint(const BoSolLogic& l) {
    // A lone King comes with card2 = -1, which leaves partner unset.
    for (const BoSolMove& m : l.LegalMoves())
        if (m.type == BoSolMoveType::PIRAMID) return {BoSolHintType::CARD, m.card, -1, m.card2};
    return {};
}

}  // namespace

BoSolHintResult FindBoSolHint(const BoSolLogic& l, Random& random) {
    const BoSolVariant& v = l.variant();
    if (v.holdingCardsType == BoSolMaxCardsHolding::ACES_UP) return AcesUpHint(l, random);
    std::vector<int> movable;
    auto addPile = [&](int p) {
        for (int id : l.cards(p))
            if (l.card(id).front && l.CanCardBeTaken(p, id)) movable.push_back(id);
    };
    for (int p : v.tabPiles) addPile(p);
    for (int p : v.reservePiles) addPile(p);
    if (v.wastePile >= 0 && !l.isEmpty(v.wastePile)) movable.push_back(l.top(v.wastePile));

    std::vector<int> playable;
    for (int p = 0; p < static_cast<int>(v.piles.size()); ++p) {
        const BoSolPileDef& d = l.def(p);
        if (d.kind == BoSolPileKind::STOCK || d.kind == BoSolPileKind::WASTE) continue;
        if (d.kind == BoSolPileKind::RESERVE && d.doNotAllowPlayerToPutCardsHere) continue;
        // A card enters the list once per pile that takes it, so one with three targets is three
        // times as likely to be picked as one with a single target.
        for (int id : movable)
            if (l.pileOf(id) != p && l.CanDropCardHere(p, id)) playable.push_back(id);
    }
    if (!playable.empty())
        return Card(
            playable[static_cast<size_t>(random.Range(0, static_cast<int>(playable.size())))]);
    if (v.isPiramid()) {
        const BoSolHintResult pair = PiramidHint(l);
        if (pair.type != BoSolHintType::NONE) return pair;
    }
    if (v.stockPile >= 0) {
        // A stock with cards is hinted by its top card, an empty one by its pile number.
        if (!l.isEmpty(v.stockPile)) return Card(l.top(v.stockPile));
        if (l.isDrawAvailable() && l.isAnyCardInWasteToReDraw())
            return {BoSolHintType::PILE, -1, v.stockPile, -1};
        if (l.isDrawAvailable() &&
            l.def(v.stockPile).distributionType == BoSolStockDistribution::SHUFFLE)
            return {BoSolHintType::PILE, -1, v.stockPile, -1};
    }
    return {};
}

}  // namespace ks
