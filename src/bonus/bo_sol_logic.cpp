/*
 * Keeps the state of one bonus patience game and applies the rules its variant describes.
 * StartCards fills the stock, StartGame deals from it and SettleAtStart fixes which cards lie face
 * up. In play, LegalMoves lists moves, Apply checks one again and carries it out, and SettleStep
 * or Settle turns cards up and makes the automatic moves. Cards are known by their index in
 * table.cards; table.piles and table.pileOf both record where a card lies, and Take and Put keep
 * them in step.
 */
#include "bonus/bo_sol_logic.h"

#include <algorithm>

#include "bonus/bo_sol_rules.h"
#include "engine/random.h"

namespace ks {

namespace {

bool Contains(const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

}  // namespace

// Keeps a pointer to the variant, which must outlive this object. The draw counters are copied
// into the table because PressStock counts them down. A negative drawsLeft is never counted down
// and so means no limit.
BoSolLogic::BoSolLogic(const BoSolVariant& variant) : v_(&variant) {
    table.piles.assign(variant.piles.size(), {});
    if (variant.stockPile >= 0) {
        const BoSolPileDef& s = def(variant.stockPile);
        table.countSpecialDraws = s.countSpecialDraws;
        table.drawsLeft = s.drawsLeft;
    }
}

// ---- Cards and the deal ----

void BoSolLogic::StartCards(Random& random) {
    std::vector<BoSolCard> list;
    auto run = [&](int color) {
        std::vector<BoSolCard> r;
        for (int s = 0; s <= kBoSolKing; ++s) r.push_back({color, s, false});
        return r;
    };
    auto append = [&](std::vector<BoSolCard>& v) { list.insert(list.end(), v.begin(), v.end()); };
    switch (v_->randomizeType) {
        case BoSolLogicCardRandomizeType::FOUR_COLORS:
            // Each suit is shuffled alone and the suits stay in blocks. The list's end becomes the
            // top of the stock, so CLOVER is dealt first.
            for (int color : {PIKES, HEARTS, TILES, CLOVER}) {
                auto r = run(color);
                random.Shuffle(r);
                append(r);
            }
            break;
        case BoSolLogicCardRandomizeType::SPIDER_ONE_SUITE:
        case BoSolLogicCardRandomizeType::SPIDER_TWO_SUITES: {
            const bool two = v_->randomizeType == BoSolLogicCardRandomizeType::SPIDER_TWO_SUITES;
            // Eight runs make two decks' worth of cards. With two suits the odd runs are HEARTS,
            // four of each.
            for (int i = 0; i < 8; ++i) {
                auto r = run(two && i % 2 == 1 ? HEARTS : CLOVER);
                append(r);
            }
            random.Shuffle(list);
            break;
        }
        default:
            for (int d = 0; d < v_->decks; ++d) {
                std::vector<BoSolCard> deck;
                for (int color = 0; color < 4; ++color) {
                    auto r = run(color);
                    deck.insert(deck.end(), r.begin(), r.end());
                }
                // Each deck is shuffled by itself, so with two decks the whole second one lies
                // above the first in the stock.
                if (v_->randomizeType != BoSolLogicCardRandomizeType::NONE) random.Shuffle(deck);
                append(deck);
            }
    }
    StartCards(list);
}

// A card's place in this list becomes its id. All start face down in the stock, the last one on
// top; without a stock pile they stay in no pile, with pileOf at -1.
void BoSolLogic::StartCards(const std::vector<BoSolCard>& cardsAtStart) {
    table.cards = cardsAtStart;
    for (auto& p : table.piles) p.clear();
    table.pileOf.assign(cardsAtStart.size(), -1);
    for (auto& c : table.cards) c.front = false;
    if (v_->stockPile < 0) return;
    for (int i = 0; i < static_cast<int>(cardsAtStart.size()); ++i) Put(i, v_->stockPile);
}

int BoSolLogic::AddCard(int pile, BoSolCard c) {
    table.cards.push_back(c);
    table.pileOf.push_back(-1);
    const int id = static_cast<int>(table.cards.size()) - 1;
    Put(id, pile);
    return id;
}

int BoSolLogic::GetCardFromStock(int seq, int color) const {
    if (v_->stockPile < 0) return -1;
    for (int id : cards(v_->stockPile))
        if (card(id).seq == seq && card(id).color == color) return id;
    return -1;
}

void BoSolLogic::StartGame(Random& random) {
    dealOrder.clear();
    const int stock = v_->stockPile;
    if (stock < 0) return;
    // Forced cards leave the stock before the ordinary deal, which could otherwise give them to
    // another pile.
    for (int p = 0; p < static_cast<int>(v_->piles.size()); ++p) {
        const PileForceCard f = def(p).forceCardAtStart;
        if (f == PileForceCard::NONE) continue;
        int id = -1;
        const int fi = static_cast<int>(f);
        if (f == PileForceCard::RANDOM) {
            if (!isEmpty(stock))
                id = cards(stock)[static_cast<size_t>(random.Range(0, count(stock)))];
        } else if (f == PileForceCard::RANDOM_ACE) {
            id = GetCardFromStock(kBoSolAce, random.Range(0, 4));
        } else if (fi <= 4) {
            // Aces count from 1 and kings from 5, in suit order: 3 gives the ace of suit 2, and 7
            // the king of suit 2.
            id = GetCardFromStock(kBoSolAce, fi - 1);
        } else {
            id = GetCardFromStock(kBoSolKing, fi - 5);
        }
        if (id < 0) continue;
        Take(id);
        table.cards[static_cast<size_t>(id)].front = true;
        Put(id, p);
        dealOrder.push_back(id);
    }
    for (int p = 0; p < static_cast<int>(v_->piles.size()); ++p) {
        const BoSolPileDef& d = def(p);
        if (d.kind == BoSolPileKind::STOCK) continue;
        for (int j = 1; j <= d.cardsAtStart && !isEmpty(stock); ++j) {
            const int id = top(stock);
            Take(id);
            // Martha turns up every second card. Elsewhere the last additionalCardsFaceUpAtStart
            // cards are up: with 7 cards and 1 such card, only j = 7 passes j > 6.
            bool front;
            if (v_->isMartha())
                front = j % 2 == 0;
            else
                front = j > d.cardsAtStart - d.additionalCardsFaceUpAtStart;
            table.cards[static_cast<size_t>(id)].front = front;
            Put(id, p);
            dealOrder.push_back(id);
        }
    }
}

void BoSolLogic::SettleAtStart() {
    for (int p = 0; p < static_cast<int>(v_->piles.size()); ++p) {
        const BoSolPileDef& d = def(p);
        // Martha keeps the alternating faces from StartGame; the other games have theirs set again
        // from the pile definition. TurnTops then opens the tops in both cases.
        if (!v_->isMartha()) {
            const auto& list = cards(p);
            const int n = static_cast<int>(list.size());
            for (int i = 0; i < n; ++i)
                table.cards[static_cast<size_t>(list[static_cast<size_t>(i)])].front =
                    i >= n - d.additionalCardsFaceUpAtStart ||
                    d.standardCardsSide == CardSide::FRONT;
        }
    }
    TurnTops();
}

// ---- Piles ----

void BoSolLogic::Take(int id) {
    // Moving a card takes a Take and then a Put, since Put does not remove it from its old pile. A
    // card that lies nowhere is left alone.
    const int p = pileOf(id);
    if (p < 0) return;
    auto& list = table.piles[static_cast<size_t>(p)];
    list.erase(std::find(list.begin(), list.end(), id));
    table.pileOf[static_cast<size_t>(id)] = -1;
}

void BoSolLogic::Put(int id, int pile) {
    table.piles[static_cast<size_t>(pile)].push_back(id);
    table.pileOf[static_cast<size_t>(id)] = pile;
    // The first card on the first cell sets the rank with which the other osmosis cells must
    // begin. Later cards do not change it.
    if (def(pile).kind == BoSolPileKind::OSMOSIS_CELL && table.osmosisSeq < 0 &&
        !v_->cellPiles.empty() && v_->cellPiles[0] == pile)
        table.osmosisSeq = card(id).seq;
}

int BoSolLogic::PositionOf(int id) const {
    const int p = pileOf(id);
    if (p < 0) return -1;
    const auto& list = cards(p);
    return static_cast<int>(std::find(list.begin(), list.end(), id) - list.begin());
}

std::vector<int> BoSolLogic::Carried(int id) const {
    const int p = pileOf(id);
    if (p < 0) return {};
    const BoSolPileDef& d = def(p);
    // Cards in a brigade reserve are picked one by one, so those above stay behind.
    if (d.kind == BoSolPileKind::RESERVE && d.reserveType == ReserveType::BRIGADE_RESERVE)
        return {};
    const auto& list = cards(p);
    return {list.begin() + PositionOf(id) + 1, list.end()};
}

int BoSolLogic::CardsFromTheTop(int id) const {
    const int p = pileOf(id);
    if (p < 0) return 0;
    // The top card gives 1; position 3 in a pile of 5 gives 2.
    return count(p) - PositionOf(id);
}

int BoSolLogic::CountEmptyReserves() const {
    int n = 0;
    for (int p : v_->reservePiles) n += isEmpty(p) ? 1 : 0;
    return n;
}

int BoSolLogic::CountEmptyTableus() const {
    int n = 0;
    for (int p : v_->tabPiles) n += isEmpty(p) ? 1 : 0;
    return n;
}

int BoSolLogic::GetMaxHoldedCards() const {
    switch (v_->holdingCardsType) {
        case BoSolMaxCardsHolding::ALL:
            return 1000;
        case BoSolMaxCardsHolding::AS_MUCH_AS_FREE_PILES:
            // One card plus one for each empty place: two empty reserves and one empty tableau
            // pile allow 4.
            return 1 + CountEmptyReserves() + CountEmptyTableus();
        default:
            return 1;
    }
}

bool BoSolLogic::isWin() const {
    switch (v_->winCondition) {
        case BoSolLogicWinCondition::CELLS_FULL:
            for (int p : v_->cellPiles) {
                // A pile that runs to the king and back holds each rank twice, hence 26.
                const int need =
                    def(p).cardsSeqPuttingAllowance == PileCardsSeqAllow::ACE_TO_KING_AND_BACK ? 26
                                                                                               : 13;
                if (count(p) != need) return false;
            }
            return true;
        case BoSolLogicWinCondition::TABLEU_EMPTY:
            for (int p : v_->tabPiles)
                if (!isEmpty(p)) return false;
            return true;
        case BoSolLogicWinCondition::ACES_UP:
            if (v_->stockPile >= 0 && !isEmpty(v_->stockPile)) return false;
            if (!v_->reservePiles.empty() && !isEmpty(v_->reservePiles[0])) return false;
            for (int p : v_->tabPiles)
                if (count(p) != 1 || card(top(p)).seq != kBoSolAce) return false;
            return true;
    }
    return false;
}

bool BoSolLogic::isAllreadySuchCardOnCell(int id) const {
    const BoSolCard& c = card(id);
    for (int p : v_->cellPiles) {
        if (isEmpty(p)) continue;
        // A cell is known by its bottom card, the one that started it. With two decks this tells
        // when a second copy of that card turns up.
        const BoSolCard& b = card(cards(p).front());
        if (b.seq == c.seq && b.color == c.color) return true;
    }
    return false;
}

bool BoSolLogic::isAnyCardInWasteToReDraw() const {
    return v_->wastePile >= 0 && !isEmpty(v_->wastePile);
}

int BoSolLogic::StockPicture() const {
    // The result is an index for the pile pictures: 0 for the circle, 1 for the cross. A shuffling
    // stock goes by drawsLeft alone, as it deals no cards.
    if (table.drawsLeft == 0) return 1;
    if (v_->stockPile >= 0 &&
        def(v_->stockPile).distributionType == BoSolStockDistribution::SHUFFLE)
        return 0;
    return isAnyCardInWasteToReDraw() || (v_->stockPile >= 0 && !isEmpty(v_->stockPile)) ? 0 : 1;
}

// ---- Acceptance and taking ----

bool BoSolLogic::CanDropCardHere(int pile, int id) const {
    // Judges only whether the pile would accept the card with what it carries. Whether the card is
    // face up and may leave its own pile is for CanCardBeInteracted, so a player's move needs
    // both.
    const BoSolPileDef& d = def(pile);
    const BoSolCard& c = card(id);
    const int from = pileOf(id);
    const bool carries = from >= 0 && CardsFromTheTop(id) > 1 &&
                         !(def(from).kind == BoSolPileKind::RESERVE &&
                           def(from).reserveType == ReserveType::BRIGADE_RESERVE);
    if (d.kind == BoSolPileKind::PIRAMID) return false;
    if (d.kind == BoSolPileKind::OSMOSIS_CELL) {
        const bool oldest = v_->cellPiles.front() == pile;
        // The oldest cell is not opened by a drop; any other opens only with the rank recorded in
        // Put.
        if (isEmpty(pile)) return !oldest && table.osmosisSeq >= 0 && c.seq == table.osmosisSeq;
        if (c.color != card(cards(pile).front()).color) return false;
        if (oldest) return true;
        // The cell just before this one must already hold a card of this rank.
        const auto it = std::find(v_->cellPiles.begin(), v_->cellPiles.end(), pile);
        // Stepping back is valid because the oldest cell has already returned above.
        const int older = *(it - 1);
        for (int o : cards(older))
            if (card(o).seq == c.seq) return true;
        return false;
    }
    const int suit = SuitOf(d.imageType);
    // A suit picture on the pile is a rule too: other suits are refused whatever the colour
    // allowance says.
    if (suit >= 0 && c.color != suit) return false;
    if (d.canAcceptOnlyOneCardAtOnce && carries) return false;
    if (d.cardsColorPuttingAllowance == PileCardsColorAllow::NONE ||
        d.cardsSeqPuttingAllowance == PileCardsSeqAllow::NONE)
        return false;
    // An empty pile has no top card to compare with. A list of permitted first ranks decides, or
    // without one the suit named by the colour allowance; with neither, the card is accepted.
    if (isEmpty(pile)) {
        if (carries && (d.canAcceptOnlyOneCardAtOnce || d.doNotAcceptSequenceOfCards)) return false;
        if (!d.firstCardSeqPuttingAllowed.empty()) {
            if (!Contains(d.firstCardSeqPuttingAllowed, c.seq)) return false;
            return !(v_->isOnlyOneKindAtCellsAllowed && isAllreadySuchCardOnCell(id));
        }
        const int colorSuit = SuitOf(d.cardsColorPuttingAllowance);
        if (colorSuit >= 0) return c.color == colorSuit;
        return true;
    }
    const BoSolCard& r = card(top(pile));
    bo_sol_rules::PileShape shape;
    // The same top rank can occur on the way up to the king and on the way back, so the rule also
    // gets the number of kings in the pile.
    if (d.cardsSeqPuttingAllowance == PileCardsSeqAllow::ACE_TO_KING_AND_BACK)
        for (int o : cards(pile)) shape.kings += card(o).seq == kBoSolKing ? 1 : 0;
    return bo_sol_rules::isColorOk(d.cardsColorPuttingAllowance, c.color, r.color) &&
           bo_sol_rules::isSeqPuttingOk(d.cardsSeqPuttingAllowance, c.seq, r.seq, shape);
}

// Compares each neighbouring pair from this card up to the top, using the holding rules. A
// face-down card above breaks the run; a top card has nothing to compare and passes.
bool BoSolLogic::isCardUnderProperHoldingLayout(int id) const {
    const int p = pileOf(id);
    if (p < 0) return false;
    const BoSolPileDef& d = def(p);
    if (d.kind == BoSolPileKind::RESERVE && d.reserveType == ReserveType::BRIGADE_RESERVE)
        return true;
    const auto& list = cards(p);
    int below = id;
    for (size_t i = static_cast<size_t>(PositionOf(id)) + 1; i < list.size(); ++i) {
        const int c = list[i];
        const BoSolCard& cc = card(c);
        const BoSolCard& r = card(below);
        if (!cc.front ||
            !bo_sol_rules::isColorOk(d.cardsColorHoldingAllowance, cc.color, r.color) ||
            !bo_sol_rules::isSeqHoldingOk(d.cardsSeqHoldingAllowance, cc.seq, r.seq))
            return false;
        below = c;
    }
    return true;
}

bool BoSolLogic::isCardUnderProperPuttingLayout(int id) const {
    const int p = pileOf(id);
    if (p < 0) return false;
    const BoSolPileDef& d = def(p);
    int below = id;
    // The putting rules need the kings below the card under test, so the count grows only after
    // each comparison. It starts at the run's own first card, not at the bottom of the pile.
    bo_sol_rules::PileShape shape;
    shape.kings = card(id).seq == kBoSolKing ? 1 : 0;
    for (int c : Carried(id)) {
        const BoSolCard& cc = card(c);
        const BoSolCard& r = card(below);
        if (!bo_sol_rules::isColorOk(d.cardsColorPuttingAllowance, cc.color, r.color) ||
            !bo_sol_rules::isSeqPuttingOk(d.cardsSeqPuttingAllowance, cc.seq, r.seq, shape))
            return false;
        shape.kings += cc.seq == kBoSolKing ? 1 : 0;
        below = c;
    }
    return true;
}

bool BoSolLogic::CanCardBeTaken(int pile, int id) const {
    const BoSolPileDef& d = def(pile);
    if (d.kind == BoSolPileKind::PIRAMID) {
        // A pyramid card is free once both piles that cover it are empty; a child of -1 covers
        // nothing.
        const bool free1 = d.childPile1 < 0 || isEmpty(d.childPile1);
        const bool free2 = d.childPile2 < 0 || isEmpty(d.childPile2);
        return free1 && free2;
    }
    if (d.kind == BoSolPileKind::RESERVE && d.reserveType == ReserveType::BRIGADE_RESERVE)
        return true;
    if (!d.cardsCanBeTaken) return false;
    if (!isEmpty(pile) && v_->holdingCardsType == BoSolMaxCardsHolding::ONE && top(pile) != id)
        return false;
    if (!isCardUnderProperHoldingLayout(id)) return false;
    // Even a well ordered run is refused when it is longer than the limit: 5 cards fail where 4
    // may be held.
    return CardsFromTheTop(id) <= GetMaxHoldedCards();
}

bool BoSolLogic::CanCardBeInteracted(int id) const {
    const int p = pileOf(id);
    if (p < 0) return false;
    const BoSolPileDef& d = def(p);
    if (!d.cardsCanBeTaken || !card(id).front) return false;
    if (d.kind == BoSolPileKind::PIRAMID) return CanCardBeTaken(p, id);
    // Asked first because a buried brigade reserve card may go alone, though the count from the
    // top below could refuse it.
    if (d.kind == BoSolPileKind::RESERVE && CanCardBeTaken(p, id)) return true;
    return CardsFromTheTop(id) <= GetMaxHoldedCards() && isCardUnderProperHoldingLayout(id);
}

// ---- Moves ----

bool BoSolLogic::MoveCard(int id, int pile, bool front) {
    // Checks no game rules, so callers must. It returns false when the card is in no pile or
    // already on the target; front can turn cards up but not down.
    const int from = pileOf(id);
    if (from < 0 || from == pile) return false;
    std::vector<int> group{id};
    // The cards above are collected before the first Take, as Carried reads their places in the
    // old pile. Moving them from the bottom up keeps their order.
    const auto carried = Carried(id);
    group.insert(group.end(), carried.begin(), carried.end());
    for (int c : group) {
        Take(c);
        if (front) table.cards[static_cast<size_t>(c)].front = true;
        Put(c, pile);
    }
    return true;
}

int BoSolLogic::FindMatchingPile(int id) const {
    const int own = pileOf(id);
    auto ok = [&](int p) { return CanDropCardHere(p, id); };
    int found = -1;
    // Tries the piles in order of preference: cells, tableau piles with cards, empty ones, then
    // reserves with room. Going to an occupied pile first saves the empty ones.
    for (int p : v_->cellPiles)
        if (ok(p)) {
            found = p;
            break;
        }
    if (found < 0)
        for (int p : v_->tabPiles)
            if (!isEmpty(p) && ok(p)) {
                found = p;
                break;
            }
    if (found < 0)
        for (int p : v_->tabPiles)
            if (isEmpty(p) && ok(p)) {
                found = p;
                break;
            }
    if (found < 0)
        for (int p : v_->reservePiles)
            if (def(p).maxCards >= count(p) + 1 && ok(p)) {
                found = p;
                break;
            }
    return found == own ? -1 : found;
}

// Follows the choices of PressStock without changing anything, so that LegalMoves can leave out a
// useless press. An empty stock needs both a draw left and waste cards to turn over.
bool BoSolLogic::isStockPressUseful() const {
    const int s = v_->stockPile;
    if (s < 0) return false;
    const BoSolPileDef& d = def(s);
    if (d.distributionType == BoSolStockDistribution::SHUFFLE) return table.drawsLeft != 0;
    if (!isEmpty(s)) {
        switch (d.distributionType) {
            case BoSolStockDistribution::TO_WASTE:
                return v_->wastePile >= 0;
            case BoSolStockDistribution::TO_EACH_TABLEU:
                return !v_->tabPiles.empty();
            case BoSolStockDistribution::TO_RESERVES:
                return !v_->reservePiles.empty();
            default:
                return true;
        }
    }
    return table.drawsLeft != 0 && isAnyCardInWasteToReDraw();
}

bool BoSolLogic::PressStock(Random& random) {
    const int s = v_->stockPile;
    if (s < 0) return false;
    const BoSolPileDef& d = def(s);
    auto toWaste = [&](int n) {
        if (v_->wastePile < 0) return;
        // Drawing stops at an empty stock: with 3 per draw and 2 left, 2 move. The last one drawn
        // ends on top.
        for (int i = 0; i < n && !isEmpty(s); ++i) {
            const int id = top(s);
            Take(id);
            table.cards[static_cast<size_t>(id)].front = true;
            Put(id, v_->wastePile);
        }
    };
    auto toEach = [&](const std::vector<int>& targets) {
        for (int p : targets) {
            if (isEmpty(s)) break;
            const int id = top(s);
            Take(id);
            table.cards[static_cast<size_t>(id)].front = true;
            Put(id, p);
        }
    };
    if (d.distributionType == BoSolStockDistribution::SHUFFLE) {
        if (table.drawsLeft == 0) return false;
        ShuffleTableau(random);
        if (table.drawsLeft > 0) --table.drawsLeft;
        return true;
    }
    if (!isEmpty(s)) {
        switch (d.distributionType) {
            case BoSolStockDistribution::TO_WASTE:
                toWaste(std::max(1, d.cardsPerDraw));
                break;
            case BoSolStockDistribution::TO_EACH_TABLEU:
                toEach(v_->tabPiles);
                break;
            case BoSolStockDistribution::TO_EACH_TABLEU_SPECIAL_AND_THEN_WASTE:
                if (table.countSpecialDraws > 0) {
                    --table.countSpecialDraws;
                    toEach(v_->tabPiles);
                } else {
                    toWaste(std::max(1, d.cardsPerDraw));
                }
                break;
            case BoSolStockDistribution::TO_RESERVES:
                toEach(v_->reservePiles);
                break;
            case BoSolStockDistribution::SHUFFLE:
                break;
        }
        return true;
    }
    if (table.drawsLeft == 0) return false;
    if (table.drawsLeft > 0) --table.drawsLeft;
    // Taking from the top of the waste brings its oldest card to the top of the stock, so the next
    // pass keeps the order: waste 1, 2, 3 goes back as 3, 2, 1, and 1 is drawn first.
    if (v_->wastePile >= 0)
        while (!isEmpty(v_->wastePile)) {
            const int id = top(v_->wastePile);
            Take(id);
            table.cards[static_cast<size_t>(id)].front = false;
            Put(id, s);
        }
    return true;
}

int BoSolLogic::FirstEmptyTab() const {
    for (int p : v_->tabPiles)
        if (isEmpty(p)) return p;
    return -1;
}

bool BoSolLogic::isFirstReserveEmpty() const {
    return !v_->reservePiles.empty() && isEmpty(v_->reservePiles[0]);
}

int BoSolLogic::AcesUpTarget(int id) const {
    const int p = pileOf(id);
    const BoSolCard& c = card(id);
    const int reserve = v_->reservePiles.empty() ? -1 : v_->reservePiles[0];
    if (p == reserve) return FirstEmptyTab();
    auto emptyTabOrReserve = [&] {
        const int t = FirstEmptyTab();
        if (t >= 0) return t;
        return isFirstReserveEmpty() ? reserve : -1;
    };
    if (c.seq == kBoSolAce) return emptyTabOrReserve();
    // A card goes to the waste when another tableau top of its suit is higher, the ace being
    // highest: seq 4 leaves when seq 8 shows, while the 8 gets -1. If no other top shares the
    // suit, the card may move to an empty place instead.
    bool any = false, higher = false;
    for (int t : v_->tabPiles) {
        if (t == p || isEmpty(t)) continue;
        const BoSolCard& o = card(top(t));
        if (o.color != c.color) continue;
        any = true;
        if (o.seq == kBoSolAce || o.seq > c.seq) higher = true;
    }
    if (!any) return emptyTabOrReserve();
    return higher ? v_->wastePile : -1;
}

bool BoSolLogic::PiramidDiscard(int a, int b) {
    const int w = v_->piramidWastePile;
    if (w < 0 || !CanCardBeInteracted(a)) return false;
    if (b < 0) {
        if (card(a).seq != kBoSolKing) return false;
        return MoveCard(a, w, true);
    }
    // Both cards are tested before either moves, so a card still covered by its partner is
    // refused.
    if (a == b || !CanCardBeInteracted(b) || !isPiramidPair(card(a), card(b))) return false;
    MoveCard(a, w, true);
    MoveCard(b, w, true);
    return true;
}

bool BoSolLogic::Apply(const BoSolMove& m, Random& random) {
    // Rules are tested again here, so a card move that no longer fits returns false and changes
    // nothing. The settle cycle is not run; that is left to the caller.
    switch (m.type) {
        case BoSolMoveType::CARD:
            if (!CanCardBeInteracted(m.card) || !CanDropCardHere(m.pile, m.card)) return false;
            return MoveCard(m.card, m.pile);
        case BoSolMoveType::STOCK:
            return PressStock(random);
        case BoSolMoveType::ACES_UP: {
            if (!CanCardBeInteracted(m.card)) return false;
            const int t = AcesUpTarget(m.card);
            return t >= 0 && MoveCard(m.card, t, true);
        }
        case BoSolMoveType::PIRAMID:
            return PiramidDiscard(m.card, m.card2);
    }
    return false;
}

std::vector<BoSolMove> BoSolLogic::LegalMoves() const {
    std::vector<BoSolMove> out;
    const int n = static_cast<int>(v_->piles.size());
    if (v_->isAcesUp()) {
        for (int p = 0; p < n; ++p) {
            const BoSolPileKind k = def(p).kind;
            // Only tops can move in Aces Up, and AcesUpTarget names a single target, so a card
            // yields at most one move.
            if ((k != BoSolPileKind::TAB && k != BoSolPileKind::RESERVE) || isEmpty(p)) continue;
            const int id = top(p);
            if (CanCardBeInteracted(id) && AcesUpTarget(id) >= 0)
                out.push_back({BoSolMoveType::ACES_UP, id, AcesUpTarget(id), -1});
        }
    } else if (v_->isPiramid()) {
        std::vector<int> free;
        for (int p = 0; p < n; ++p)
            if (def(p).kind != BoSolPileKind::STOCK && !isEmpty(p) && CanCardBeInteracted(top(p)))
                free.push_back(top(p));
        for (size_t i = 0; i < free.size(); ++i) {
            if (card(free[i]).seq == kBoSolKing)
                out.push_back({BoSolMoveType::PIRAMID, free[i], v_->piramidWastePile, -1});
            for (size_t j = i + 1; j < free.size(); ++j)
                if (isPiramidPair(card(free[i]), card(free[j])))
                    out.push_back({BoSolMoveType::PIRAMID, free[i], v_->piramidWastePile, free[j]});
        }
    } else {
        for (int p = 0; p < n; ++p) {
            if (!def(p).cardsCanBeTaken && def(p).reserveType != ReserveType::BRIGADE_RESERVE)
                continue;
            if (def(p).kind == BoSolPileKind::STOCK) continue;
            // Buried cards are tried as well, since one may move together with the run above it.
            for (int id : cards(p)) {
                if (!CanCardBeInteracted(id)) continue;
                for (int q = 0; q < n; ++q) {
                    if (q == p || def(q).kind == BoSolPileKind::STOCK) continue;
                    if (CanDropCardHere(q, id)) out.push_back({BoSolMoveType::CARD, id, q, -1});
                }
            }
        }
    }
    if (isStockPressUseful()) out.push_back({BoSolMoveType::STOCK, -1, v_->stockPile, -1});
    return out;
}

void BoSolLogic::ShuffleTableau(Random& random) {
    // Cards keep their ids, piles and faces; only rank and suit change places. The values are read
    // before ids is shuffled and then handed out by position, so the tableau still holds the same
    // set of cards.
    std::vector<int> ids;
    for (int p : v_->tabPiles) ids.insert(ids.end(), cards(p).begin(), cards(p).end());
    std::vector<std::pair<int, int>> values;
    for (int id : ids) values.push_back({card(id).seq, card(id).color});
    random.Shuffle(ids);
    for (size_t k = 0; k < ids.size(); ++k) {
        BoSolCard& c = table.cards[static_cast<size_t>(ids[k])];
        c.seq = values[k].first;
        c.color = values[k].second;
    }
}

// ---- The settle cycle ----

std::vector<int> BoSolLogic::TurnTops() {
    std::vector<int> turned;
    for (int p = 0; p < static_cast<int>(v_->piles.size()); ++p) {
        if (def(p).kind == BoSolPileKind::STOCK || isEmpty(p)) continue;
        BoSolCard& c = table.cards[static_cast<size_t>(top(p))];
        if (!c.front) {
            c.front = true;
            turned.push_back(top(p));
        }
    }
    return turned;
}

std::optional<BoSolMove> BoSolLogic::AutoMove() const {
    if (v_->sendFullSetsToWasteAutomaticaly) return std::nullopt;
    // The order of this list is the order of preference, and the first cell that accepts a card
    // wins. Being tops, the cards carry nothing along.
    std::vector<int> candidates;
    for (int p : v_->tabPiles)
        if (!isEmpty(p)) candidates.push_back(top(p));
    for (int p : v_->reservePiles)
        if (!isEmpty(p)) candidates.push_back(top(p));
    if (v_->wastePile >= 0 && !isEmpty(v_->wastePile)) candidates.push_back(top(v_->wastePile));
    for (int id : candidates) {
        if (!card(id).front) continue;
        for (int c : v_->cellPiles)
            if (CanDropCardHere(c, id)) return BoSolMove{BoSolMoveType::CARD, id, c, -1};
    }
    return std::nullopt;
}

int BoSolLogic::FindFreeCell(int color) const {
    for (int p : v_->cellPiles) {
        if (!isEmpty(p)) continue;
        const PileImageType t = def(p).imageType;
        if (t == PileImageType::ACE || SuitOf(t) == color) return p;
    }
    return -1;
}

bool BoSolLogic::SendSet(int tab, bool toFreeCell) {
    if (count(tab) < 13) return false;
    // The set is the top 13 cards: in a pile of 15 it starts at position 2, and MoveCard brings
    // the 12 above it.
    const int id = cards(tab)[static_cast<size_t>(count(tab) - 13)];
    const bool ok = def(tab).isFullSetAccordingToPuttingPattern
                        ? isCardUnderProperPuttingLayout(id)
                        : isCardUnderProperHoldingLayout(id);
    if (!ok) return false;
    const int target = toFreeCell ? FindFreeCell(card(id).color) : v_->wastePile;
    if (target < 0) return false;
    return MoveCard(id, target);
}

bool BoSolLogic::RulesStep() {
    bool moved = false;
    // The |= form calls SendSet for each pile even after one has succeeded. Sets go before the
    // refill below, so a pile they empty can get a new card in the same step.
    if (v_->sendFullSetsToWasteAutomaticaly)
        for (int t : v_->tabPiles) moved |= SendSet(t, false);
    if (v_->sendFullSetsToFreeCellAutomaticaly)
        for (int t : v_->tabPiles) moved |= SendSet(t, true);
    for (int t : v_->tabPiles) {
        if (!def(t).takeNewCardFromStockIfEmpty || !isEmpty(t)) continue;
        int from = -1;
        if (v_->wastePile >= 0 && !isEmpty(v_->wastePile))
            from = v_->wastePile;
        else if (v_->stockPile >= 0 && !isEmpty(v_->stockPile))
            from = v_->stockPile;
        if (from < 0) continue;
        const int id = top(from);
        Take(id);
        table.cards[static_cast<size_t>(id)].front = true;
        Put(id, t);
        moved = true;
    }
    return moved;
}

bool BoSolLogic::SettleStep(bool autoplay) {
    // AutoMove skips face-down cards, so the tops are turned first. A step makes at most one such
    // move, and RulesStep runs only when there is none.
    TurnTops();
    if (autoplay) {
        if (auto m = AutoMove()) {
            MoveCard(m->card, m->pile);
            return true;
        }
    }
    return RulesStep();
}

void BoSolLogic::Settle(bool autoplay) {
    // Repeats until a step moves nothing; the limit of 1000 ends the loop even if steps keep
    // enabling each other. In that case the final TurnTops opens a card that the last move
    // uncovered.
    for (int guard = 0; guard < 1000 && SettleStep(autoplay); ++guard) {
    }
    TurnTops();
}

}  // namespace ks
