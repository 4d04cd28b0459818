// Clicks, hints, undo and redo, and best-time lists on small tables.
#include <gtest/gtest.h>

#include "bo_sol_fixture.h"
#include "bonus/bo_sol_hint.h"
#include "bonus/bo_sol_undo.h"
#include "bonus/bonus_highscores.h"
#include "engine/random.h"
#include "serial/record_codec.h"

namespace ks {
namespace {

using namespace ks::test;
using C = PileCardsColorAllow;
using S = PileCardsSeqAllow;

// Seqs count from 0, so {0} lets just an Ace start the pile; after that ACE_TO_KING asks for the
// next higher seq, a Two (1) on the Ace. SAME_COLOR compares the suit itself, not red against
// black.
BoSolPileDef Foundation() {
    BoSolPileDef d = Pile(BoSolPileKind::CELL);
    d.cardsColorPuttingAllowance = C::SAME_COLOR;
    d.cardsSeqPuttingAllowance = S::ACE_TO_KING;
    d.firstCardSeqPuttingAllowed = {0};
    return d;
}

// The putting pair judges a card against the top it lands on, as a red Seven (6) on a black Eight
// (7). The holding pair judges neighbours inside a run being lifted. Both are set alike, so a run
// built here can also be lifted from here.
BoSolPileDef DownAlternate() {
    BoSolPileDef d = Pile(BoSolPileKind::TAB);
    d.cardsColorPuttingAllowance = C::OPPOSITE_COLOR;
    d.cardsSeqPuttingAllowance = S::KING_TO_ACE;
    d.cardsColorHoldingAllowance = C::OPPOSITE_COLOR;
    d.cardsSeqHoldingAllowance = S::KING_TO_ACE;
    return d;
}

// FindMatchingPile returns a pile index or -1. The test takes away the preferred target, or adds a
// card with a better one, so that each rank of the preference shows in turn.
TEST(BoSolClick, SendsToCellsThenTableauWithCardsThenEmptyTableauThenReserveWithRoom) {
    BoSolPileDef reserve = Pile(BoSolPileKind::RESERVE);
    reserve.maxCards = 1;
    // pile order: reserve 0, empty tab 1, tab 2 (top black Eight), cell 3, source tab 4
    BoSolVariant v =
        MakeVariant({reserve, DownAlternate(), DownAlternate(), Foundation(), DownAlternate()});
    BoSolLogic l(v);
    l.AddCard(2, Up(7, CLOVER));
    // The Seven fits pile 2 and could also go to the empty pile 1 or the reserve; the cell refuses
    // it because it starts with an Ace.
    const int redSeven = l.AddCard(4, Up(6, HEARTS));
    EXPECT_EQ(l.FindMatchingPile(redSeven), 2) << "a tableau with cards before an empty one";
    // Emptied by hand, without a move, so that the black Eight no longer attracts the Seven.
    l.table.piles[2].clear();
    EXPECT_EQ(l.FindMatchingPile(redSeven), 1) << "then the empty tableau";
    // The Ace lies on top of the Seven in pile 4. The empty tableau is still open to it, so the
    // answer 3 shows the order of preference and not a lack of choice.
    const int ace = l.AddCard(4, Up(0, HEARTS));
    EXPECT_EQ(l.FindMatchingPile(ace), 3) << "cells come first";
    // Only the reserve takes the card, and only while it has room for the click.
    BoSolVariant v2 = MakeVariant({reserve, DownAlternate()});
    // The one tableau here is the card's own pile, which leaves the reserve as the sole candidate.
    BoSolLogic l2(v2);
    const int c = l2.AddCard(1, Up(4, TILES));
    EXPECT_EQ(l2.FindMatchingPile(c), 0);
    // This fills the reserve to its maxCards of 1. The limit binds the click search, while
    // CanDropCardHere does not apply it, so the two questions get different answers for the same
    // pile.
    l2.AddCard(0, Up(9, TILES));
    EXPECT_EQ(l2.FindMatchingPile(c), -1) << "a full reserve is no target for a click";
    EXPECT_TRUE(l2.CanDropCardHere(0, c)) << "but dragging there is still allowed";
}

// With a single pile on the table, any answer other than -1 would mean the search had offered the
// card the place where it already lies.
TEST(BoSolClick, OwnPileIsNoTarget) {
    BoSolVariant v = MakeVariant({Pile(BoSolPileKind::TAB)});
    BoSolLogic l(v);
    const int c = l.AddCard(0, Up(4, TILES));
    EXPECT_EQ(l.FindMatchingPile(c), -1);
}

// Builds four tableaux at 0 to 3, then the optional reserve, the stock and the waste. The reserve
// shifts the last two: waste is 6 with it and 5 without. Tests therefore find these piles through
// the variant's wastePile, stockPile and reservePiles.
BoSolVariant AcesUp(bool reserve) {
    std::vector<BoSolPileDef> piles(4, Pile(BoSolPileKind::TAB));
    if (reserve) piles.push_back(Pile(BoSolPileKind::RESERVE));
    piles.push_back(Pile(BoSolPileKind::STOCK));
    piles.push_back(Pile(BoSolPileKind::WASTE));
    BoSolVariant v = MakeVariant(piles, BoSolMaxCardsHolding::ACES_UP);
    v.winCondition = BoSolLogicWinCondition::ACES_UP;
    return v;
}

// AcesUpTarget looks for a higher card of the same suit on show, which sends the card to the
// waste. Failing that it looks for an empty place, and -1 means there is nothing to do.
TEST(BoSolClick, AcesUp) {
    BoSolVariant v = AcesUp(true);
    BoSolLogic l(v);
    const int seven = l.AddCard(0, Up(6, HEARTS));
    const int nine = l.AddCard(1, Up(8, HEARTS));
    const int two = l.AddCard(2, Up(1, CLOVER));
    l.AddCard(3, Up(4, TILES));
    EXPECT_EQ(l.AcesUpTarget(seven), v.wastePile) << "a higher heart shows: discard";
    EXPECT_EQ(l.AcesUpTarget(nine), -1) << "only a lower heart shows: nothing";
    EXPECT_EQ(l.AcesUpTarget(two), v.reservePiles[0]) << "no other clover: the empty reserve";
    // The Ace covers the Five on pile 3. By plain seq it is 0 and would lose to the Nine's 8, so
    // the comparison has to rank it above the other cards.
    l.AddCard(3, Up(0, HEARTS));
    EXPECT_EQ(l.AcesUpTarget(nine), v.wastePile) << "an Ace counts highest";
    // A Five whose suit shows nowhere else goes to the first empty pile.
    BoSolLogic e(v);
    e.AddCard(0, Up(3, TILES));
    // Piles 2 and 3 and the reserve are all empty here; the answer 2 shows that a tableau comes
    // before the reserve, and the lower index first.
    const int five = e.AddCard(1, Up(4, PIKES));
    EXPECT_EQ(e.AcesUpTarget(five), 2);
    // From the reserve a card goes only to an empty pile.
    BoSolLogic r(v);
    // Clover Two to Five fill all four tableaux, so the card parked in the reserve has no empty
    // pile to go to.
    for (int t = 0; t < 4; ++t) r.AddCard(t, Up(t + 1, CLOVER));
    const int parked = r.AddCard(v.reservePiles[0], Up(9, HEARTS));
    EXPECT_EQ(r.AcesUpTarget(parked), -1);
}

// The sum counts an Ace as 1, one more than its seq, so two cards match when their seqs add up to
// 11: 3 + 8 for the Four and the Nine.
TEST(BoSolClick, PyramidPairsAddUpToThirteen) {
    BoSolPileDef p = Pile(BoSolPileKind::PIRAMID);
    BoSolVariant v =
        MakeVariant({p, p, p, Pile(BoSolPileKind::STOCK), Pile(BoSolPileKind::PIRAMID_WASTE)},
                    BoSolMaxCardsHolding::ONE);
    BoSolLogic l(v);
    const int four = l.AddCard(0, Up(3, CLOVER));
    const int nine = l.AddCard(1, Up(8, HEARTS));
    const int three = l.AddCard(2, Up(2, HEARTS));
    EXPECT_FALSE(l.PiramidDiscard(three, nine)) << "3 + 9 is 12";
    EXPECT_TRUE(l.PiramidDiscard(four, nine));
    // Both cards of the pair end on the pyramid waste, pile 4.
    EXPECT_EQ(l.count(4), 2);
    // The Four has left pile 0, so the King stands there alone. With one argument the card has to
    // make thirteen by itself: seq 12 plus 1.
    const int king = l.AddCard(0, Up(12, PIKES));
    EXPECT_FALSE(l.PiramidDiscard(three)) << "only a King leaves alone";
    EXPECT_TRUE(l.PiramidDiscard(king));
}

// Each block builds a fresh table from the same variant, so redeals used up in one do not reach
// the next.
TEST(BoSolHints, GeneralSearch) {
    Random r(9);
    BoSolPileDef tab = DownAlternate();
    BoSolPileDef stock = Pile(BoSolPileKind::STOCK);
    stock.drawsLeft = 1;
    BoSolPileDef waste = Pile(BoSolPileKind::WASTE);
    // With NONE no two neighbours in the waste form a run, so cards leave it one at a time.
    waste.cardsColorHoldingAllowance = C::NONE;
    BoSolVariant v = MakeVariant({tab, tab, stock, waste});
    {
        BoSolLogic l(v);
        // The Ten and the Four are both clover and not adjacent in rank, so neither tableau card
        // can move onto the other.
        l.AddCard(0, Up(9, CLOVER));
        l.AddCard(1, Up(3, CLOVER));
        const int jack = l.AddCard(3, Up(8, HEARTS));
        const BoSolHintResult h = FindBoSolHint(l, r);
        EXPECT_EQ(h.type, BoSolHintType::CARD);
        EXPECT_EQ(h.card, jack) << "the only move is from the waste";
    }
    {
        BoSolLogic l(v);
        l.AddCard(0, Up(9, CLOVER));
        l.AddCard(1, Up(3, CLOVER));
        const int s = l.AddCard(2, Down(6, TILES));
        EXPECT_EQ(FindBoSolHint(l, r).card, s) << "no move: the stock's top card";
        // The press turns the red Seven onto the waste, where it fits neither the Ten nor the
        // Four. The stock is now empty with one redeal left, so the hint changes from a card to
        // the stock pile itself.
        l.PressStock(r);
        const BoSolHintResult redeal = FindBoSolHint(l, r);
        EXPECT_EQ(redeal.type, BoSolHintType::PILE);
        EXPECT_EQ(redeal.pile, 2);
        l.PressStock(r);  // the redeal
        l.PressStock(r);
        EXPECT_EQ(FindBoSolHint(l, r).type, BoSolHintType::NONE) << "no redeal left: lost";
    }
    {
        // A face-down card is never hinted, and a reserve that takes no hints gets none.
        BoSolPileDef reserve = Pile(BoSolPileKind::RESERVE);
        // Turned up, the red Six would fit the clover Seven on pile 2. The Seven does not fit the
        // Six, and its way into the reserve is closed by this flag, so no hint remains.
        reserve.doNotAllowPlayerToPutCardsHere = true;
        BoSolVariant v2 = MakeVariant({tab, reserve, tab});
        BoSolLogic l(v2);
        l.AddCard(0, Down(5, HEARTS));
        l.AddCard(2, Up(6, CLOVER));
        EXPECT_EQ(FindBoSolHint(l, r).type, BoSolHintType::NONE);
    }
}

// Uses the variant without a reserve, so a hint must come from a discard, an empty tableau or the
// stock.
TEST(BoSolHints, AcesUpSearch) {
    Random r(10);
    BoSolVariant v = AcesUp(false);
    {
        BoSolLogic l(v);
        const int seven = l.AddCard(0, Up(6, HEARTS));
        // The Ace of hearts beats the Seven. The clover and the tile have no partner on show and
        // no tableau is empty, which makes the Seven the one possible hint.
        l.AddCard(1, Up(0, HEARTS));
        l.AddCard(2, Up(1, CLOVER));
        l.AddCard(3, Up(4, TILES));
        const BoSolHintResult h = FindBoSolHint(l, r);
        EXPECT_EQ(h.card, seven);
    }
    {
        BoSolLogic l(v);
        // Pile t gets suit t, so four different suits show and nothing can be discarded.
        for (int t = 0; t < 4; ++t) l.AddCard(t, Up(t + 2, t));
        EXPECT_EQ(FindBoSolHint(l, r).type, BoSolHintType::NONE)
            << "no shared suit, empty stock, no empty pile, no reserve";
        // One stock card is enough for a hint. In this game the stock is hinted as a pile, while
        // the general search names its top card.
        l.AddCard(v.stockPile, Down(3, 0));
        EXPECT_EQ(FindBoSolHint(l, r).type, BoSolHintType::PILE);
    }
}

TEST(BoSolUndo, UndoAndRedo) {
    Random r(11);
    BoSolPileDef stock = Pile(BoSolPileKind::STOCK);
    stock.drawsLeft = 2;
    BoSolVariant v =
        MakeVariant({DownAlternate(), DownAlternate(), stock, Pile(BoSolPileKind::WASTE)});
    BoSolLogic l(v);
    const int under = l.AddCard(0, Down(11, HEARTS));
    const int jack = l.AddCard(0, Up(10, CLOVER));
    l.AddCard(1, Up(11, TILES));
    const auto stockCards = Lay(l, 2, {Down(1, CLOVER), Down(2, CLOVER), Down(3, CLOVER)});
    BoSolUndo undo;
    // The first record is the floor: Undo returns false once it is the one left, so it has to be
    // saved before the first move.
    undo.SaveState(l);  // the deal
    ASSERT_TRUE(l.MoveCard(jack, 1));
    // Settling between the move and SaveState puts the turned-up Queen into the same record as the
    // Jack's move, so one Undo reverses both.
    l.Settle(false);
    EXPECT_TRUE(l.card(under).front) << "turned up by the settle step";
    undo.SaveState(l);
    EXPECT_TRUE(undo.Undo(l));
    EXPECT_EQ(l.top(0), jack);
    EXPECT_FALSE(l.card(under).front) << "face down again";
    EXPECT_FALSE(undo.Undo(l)) << "the deal stays";
    EXPECT_EQ(l.top(0), jack);
    EXPECT_TRUE(undo.Redo(l));
    EXPECT_EQ(l.top(1), jack);
    EXPECT_FALSE(undo.Redo(l));

    // A redeal undone rebuilds the waste in its order and the redeals left.
    for (int i = 0; i < 3; ++i) {
        l.PressStock(r);
        undo.SaveState(l);
    }
    // A copy, because the redeal that follows empties this pile. The three presses have moved all
    // three stock cards here.
    const std::vector<int> waste = l.cards(3);
    l.PressStock(r);
    undo.SaveState(l);
    EXPECT_EQ(l.table.drawsLeft, 1);
    undo.Undo(l);
    EXPECT_EQ(l.cards(3), waste);
    EXPECT_EQ(l.table.drawsLeft, 2);
    EXPECT_TRUE(undo.canRedo());
    // A new move drops the undone records.
    l.PressStock(r);
    // The press repeats the redeal that was just undone, yet saving it still clears the redo
    // records.
    undo.SaveState(l);
    EXPECT_FALSE(undo.canRedo());
    (void)stockCards;
}

TEST(BoSolUndo, BrigadeCardComesBackToItsPlaceAndShuffledValuesStay) {
    Random r(12);
    BoSolPileDef brigade = Pile(BoSolPileKind::RESERVE);
    brigade.reserveType = ReserveType::BRIGADE_RESERVE;
    BoSolPileDef shuffle = Pile(BoSolPileKind::STOCK);
    shuffle.distributionType = BoSolStockDistribution::SHUFFLE;
    shuffle.drawsLeft = 1;
    BoSolVariant v =
        MakeVariant({brigade, Pile(BoSolPileKind::TAB), shuffle}, BoSolMaxCardsHolding::ONE);
    BoSolLogic l(v);
    const auto row = Lay(l, 0, {Up(1, CLOVER), Up(2, CLOVER), Up(3, CLOVER)});
    l.AddCard(1, Up(9, HEARTS));
    l.AddCard(1, Up(10, PIKES));
    BoSolUndo undo;
    undo.SaveState(l);
    // The middle card of the row leaves. If Undo merely appended it, the row would read 0, 2, 1,
    // so the place inside the pile has to be restored too.
    l.MoveCard(row[1], 1);
    undo.SaveState(l);
    undo.Undo(l);
    EXPECT_EQ(l.cards(0), row) << "back in the middle, where it was";

    std::vector<int> before;
    // Ids stay with their places during a shuffle while seq and colour move between cards, so the
    // values are compared. seq * 4 + color gives each rank and suit its own number.
    for (int id : l.cards(1)) before.push_back(l.card(id).seq * 4 + l.card(id).color);
    for (int k = 0; k < 20; ++k) {
        // Shuffle until the values really moved, then undo: positions stay, values do not.
        BoSolLogic copy = l;
        copy.PressStock(r);
        std::vector<int> after;
        for (int id : copy.cards(1)) after.push_back(copy.card(id).seq * 4 + copy.card(id).color);
        if (after == before) continue;
        undo.SaveState(copy);
        undo.Undo(copy);
        std::vector<int> undone;
        for (int id : copy.cards(1)) undone.push_back(copy.card(id).seq * 4 + copy.card(id).color);
        EXPECT_EQ(undone, after);
        return;
    }
    // Reached if twenty attempts leave the values in pile 1 as they were.
    FAIL() << "the shuffle never moved a value";
}

TEST(BonusHighscores, FiveFastestEqualTimesAfterOlderOnes) {
    BonusHighscoreData d;
    for (float t : {61.f, 75.f, 80.f, 90.f, 95.f}) BonusHighscores::AddNewRecord(d, "old", t, "x");
    // The list holds five, fastest first. The second 75 goes in behind the older one, and 95 drops
    // off the end.
    EXPECT_TRUE(BonusHighscores::AddNewRecord(d, "new", 75, "01:15"));
    ASSERT_EQ(d.records.size(), 5u);
    std::vector<float> times;
    for (auto& r : d.records) times.push_back(r->timer);
    EXPECT_EQ(times, (std::vector<float>{61, 75, 75, 80, 90}));
    EXPECT_EQ(d.records[1]->profileName, "old");
    EXPECT_EQ(d.records[2]->profileName, "new");
    const auto before = times;
    // 100 is slower than all five kept times, so the call reports false and leaves the list as it
    // was.
    EXPECT_FALSE(BonusHighscores::AddNewRecord(d, "slow", 100, "01:40"));
    times.clear();
    for (auto& r : d.records) times.push_back(r->timer);
    EXPECT_EQ(times, before);
}

TEST(BonusHighscores, FileRoundTripAndRepair) {
    BonusHighscoreContainer c;
    // One list of the container gets a record; after decoding, all eighteen lists must be there,
    // the unused ones included.
    BonusHighscores::AddNewRecord(BonusHighscores::Of(c, 4), "Ann", 83.5f, "01:23");
    const auto bytes = serial::Encode(c);
    BonusHighscoreContainer back;
    ASSERT_TRUE(serial::Decode(bytes, back));
    ASSERT_EQ(back.solitaires.size(), 18u);
    ASSERT_EQ(back.solitaires[4]->records.size(), 1u);
    EXPECT_EQ(back.solitaires[4]->records[0]->time, "01:23");
    EXPECT_EQ(back.solitaires[4]->records[0]->profileName, "Ann");
    EXPECT_FLOAT_EQ(back.solitaires[4]->records[0]->timer, 83.5f);
    // Bytes after the record (a longer earlier file) are ignored.
    auto longer = bytes;
    // Decoding has to find the end of the record from its content, since the buffer is now 64
    // bytes longer than what was written.
    longer.insert(longer.end(), 64, 0xAB);
    BonusHighscoreContainer tail;
    ASSERT_TRUE(serial::Decode(longer, tail));
    EXPECT_EQ(tail.solitaires[4]->records.size(), 1u);
    // A missing list is repaired.
    back.solitaires[7] = nullptr;
    // Puts an empty list where the pointer is null, so that later code can read its records.
    BonusHighscores::CheckNewFields(back);
    ASSERT_NE(back.solitaires[7], nullptr);
    EXPECT_TRUE(back.solitaires[7]->records.empty());
}

}  // namespace
}  // namespace ks
