// The rule values against reference cards, and the pile rules built from them.
#include <gtest/gtest.h>

#include "bo_sol_fixture.h"
#include "bonus/bo_sol_rules.h"
#include "engine/random.h"

namespace ks {
namespace {

using namespace ks::test;
using bo_sol_rules::isColorOk;
using bo_sol_rules::isSeqHoldingOk;
using bo_sol_rules::isSeqPuttingOk;
using C = PileCardsColorAllow;
using S = PileCardsSeqAllow;

// Clover and pikes form one group, tiles and hearts the other. SAME_COLOR wants the same suit,
// SAME_COLOR_GROUP just the same group.
TEST(BoSolRules, ColourValuesAgainstReferenceCards) {
    // c is the suit of the card being judged and r the suit it is judged against. The rules named
    // after a suit look at c alone: CLOVER accepts clover on hearts and refuses pikes on clover.
    struct Case {
        C rule;
        int c, r;
        bool ok;
    } cases[] = {
        {C::ALL, CLOVER, HEARTS, true},
        {C::NONE, CLOVER, CLOVER, false},
        {C::OPPOSITE_COLOR, CLOVER, HEARTS, true},
        {C::OPPOSITE_COLOR, TILES, HEARTS, false},
        {C::OPPOSITE_COLOR, PIKES, CLOVER, false},
        {C::SAME_COLOR_GROUP, TILES, HEARTS, true},
        {C::SAME_COLOR_GROUP, PIKES, HEARTS, false},
        {C::SAME_COLOR, HEARTS, HEARTS, true},
        {C::SAME_COLOR, TILES, HEARTS, false},
        {C::CLOVER, CLOVER, HEARTS, true},
        {C::CLOVER, PIKES, CLOVER, false},
        {C::TILES, TILES, PIKES, true},
        {C::HEARTS, HEARTS, CLOVER, true},
        {C::PIKES, PIKES, PIKES, true},
        {C::PIKES, HEARTS, PIKES, false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(isColorOk(k.rule, k.c, k.r), k.ok)
            << static_cast<int>(k.rule) << " " << k.c << " on " << k.r;
}

// Runs each rule twice per row, once for putting a card down and once for holding it in a run,
// since the same rule can answer differently.
TEST(BoSolRules, RankValuesForPuttingAndHolding) {
    // Seqs count from 0, so a Ten is 9 and the King 12.
    constexpr int A = 0, Two = 1, Ten = 9, J = 10, Q = 11, K = 12;
    // c is the card, t the card below it, and kings how many Kings the pile already has. The
    // there-and-back rule needs that count to know its direction: on a King with one counted it
    // takes the second King, and with two counted it takes the Queen and goes down. A King on a
    // Queen is right at 0 and wrong at 2.
    struct Case {
        S rule;
        int c, t, kings;
        bool put, hold;
    } cases[] = {
        {S::ALL, 5, 9, 0, true, true},
        {S::NONE, J, Ten, 0, false, false},
        {S::KING_TO_ACE, Q, K, 0, true, true},
        {S::KING_TO_ACE, K, A, 0, false, false},  // no wrap
        {S::ACE_TO_KING, J, Ten, 0, true, true},
        {S::ACE_TO_KING, A, K, 0, false, false},
        {S::TWIN_QUEEN, A, K, 1, true, true},  // the King goes on to the Ace
        {S::TWIN_QUEEN, Two, A, 0, true, true},
        {S::TWIN_QUEEN, K, Q, 0, true, true},
        {S::TWIN_QUEEN_REVERSED, J, Q, 0, true, true},
        {S::TWIN_QUEEN_REVERSED, A, K, 1, true, true},
        {S::TWIN_QUEEN_REVERSED, Q, K, 1, false, false},
        {S::TWIN_QUEEN_REVERSED, K, A, 0, false, false},  // nothing after an Ace
        {S::ALGERIAN_PATIENCE, J, Ten, 0, true, true},
        {S::ALGERIAN_PATIENCE, 7, Ten, 0, false, false},
        {S::ALGERIAN_PATIENCE, 8, 9, 0, true, true},
        {S::ALGERIAN_PATIENCE, A, K, 0, false, false},
        {S::ACE_TO_KING_AND_BACK, Two, A, 0, true, false},
        {S::ACE_TO_KING_AND_BACK, K, Q, 0, true, false},
        {S::ACE_TO_KING_AND_BACK, K, K, 1, true, false},  // the second King on the first
        {S::ACE_TO_KING_AND_BACK, Q, K, 1, false, false},
        {S::ACE_TO_KING_AND_BACK, Q, K, 2, true, false},
        {S::ACE_TO_KING_AND_BACK, J, Q, 2, true, false},  // then down
        {S::ACE_TO_KING_AND_BACK, K, Q, 2, false, false},
        {S::ACE_TO_KING_OR_KING_TO_ACE, 4, 5, 0, true, false},
        {S::ACE_TO_KING_OR_KING_TO_ACE, 6, 5, 0, true, false},
        {S::ACE_TO_KING_OR_KING_TO_ACE, A, K, 0, false, false},
        {S::RESERVE_ONE_CARD, 4, 5, 0, false, false},
    };
    for (const Case& k : cases) {
        // Putting takes the King count as a third argument.
        EXPECT_EQ(isSeqPuttingOk(k.rule, k.c, k.t, {k.kings}), k.put)
            << "put rule " << static_cast<int>(k.rule) << " " << k.c << " on " << k.t;
        // Holding gets no King count, so its answer rests on the two ranks alone. In the rows
        // above, both rules that can build up and down accept putting but refuse holding.
        EXPECT_EQ(isSeqHoldingOk(k.rule, k.c, k.t), k.hold)
            << "hold rule " << static_cast<int>(k.rule) << " " << k.c << " above " << k.t;
    }
}

// Tries all 52 values against a red Ten. Two should pass, the Jacks of clover and pikes.
TEST(BoSolPiles, TableauOnATenTakesTheJacksThatPassTheColourTest) {
    BoSolPileDef tab = Pile(BoSolPileKind::TAB);
    tab.cardsColorPuttingAllowance = C::OPPOSITE_COLOR;
    tab.cardsSeqPuttingAllowance = S::ACE_TO_KING;
    BoSolVariant v = MakeVariant({tab, Pile(BoSolPileKind::TAB)});
    BoSolLogic l(v);
    Lay(l, 0, {Up(9, HEARTS)});
    for (int color = 0; color < 4; ++color)
        for (int seq = 0; seq < 13; ++seq) {
            // Every new card lands on top of pile 1, so it carries nothing and the test is about a
            // single card.
            const int id = l.AddCard(1, Up(seq, color));
            // The call asks without moving anything, so pile 0 keeps its Ten of hearts for all 52
            // questions.
            EXPECT_EQ(l.CanDropCardHere(0, id), seq == 10 && ColorGroup(color) == 0)
                << seq << "/" << color;
        }
}

// Each pile sets one way to restrict a first card, and pile 0 sets two to show which one counts.
TEST(BoSolPiles, EmptyPileRules) {
    BoSolPileDef kings = Pile(BoSolPileKind::TAB);
    // With a list present the colour rule is not consulted for the first card: the clover King
    // enters although the rule below says HEARTS.
    kings.firstCardSeqPuttingAllowed = {12};
    kings.cardsColorPuttingAllowance = C::HEARTS;  // the list decides when it is there
    BoSolPileDef hearts = Pile(BoSolPileKind::TAB);
    hearts.cardsColorPuttingAllowance = C::HEARTS;
    // This pile has neither a list nor a colour rule of its own; the suit of its picture alone
    // decides the first card.
    BoSolPileDef pictured = Pile(BoSolPileKind::CELL);
    pictured.imageType = PileImageType::HEARTS;
    BoSolPileDef noRuns = Pile(BoSolPileKind::TAB);
    noRuns.doNotAcceptSequenceOfCards = true;
    BoSolVariant v = MakeVariant(
        {kings, hearts, pictured, noRuns, Pile(BoSolPileKind::TAB), Pile(BoSolPileKind::TAB)});
    BoSolLogic l(v);
    const auto src = Lay(l, 4, {Up(12, CLOVER), Up(12, HEARTS), Up(5, HEARTS), Up(5, CLOVER)});
    EXPECT_TRUE(l.CanDropCardHere(0, src[0])) << "a clover King on the Kings-only pile";
    // The right suit but the wrong rank: a Six is not on the Kings-only list.
    EXPECT_FALSE(l.CanDropCardHere(0, src[2]));
    EXPECT_TRUE(l.CanDropCardHere(1, src[2]));
    EXPECT_FALSE(l.CanDropCardHere(1, src[3]));
    EXPECT_FALSE(l.CanDropCardHere(2, src[3])) << "the hearts picture refuses clover";
    EXPECT_TRUE(l.CanDropCardHere(2, src[2]));
    // A card carrying two cards: refused by the empty pile, accepted once it holds a card.
    const auto run = Lay(l, 5, {Up(7, CLOVER), Up(6, HEARTS), Up(5, CLOVER)});
    EXPECT_FALSE(l.CanDropCardHere(3, run[0]));
    // The flag binds the pile just while it is empty. With this Nine on it, the same run of three
    // is accepted.
    l.AddCard(3, Up(8, HEARTS));
    EXPECT_TRUE(l.CanDropCardHere(3, run[0]));
}

// A run can be lifted when every neighbouring pair passes the holding rules, all its cards are
// face up and the variant's limit allows its length.
TEST(BoSolPiles, TakingRuns) {
    BoSolPileDef tab = Pile(BoSolPileKind::TAB);
    tab.cardsColorHoldingAllowance = C::OPPOSITE_COLOR;
    tab.cardsSeqHoldingAllowance = S::KING_TO_ACE;
    {
        BoSolVariant v = MakeVariant({tab});
        BoSolLogic l(v);
        // Ten, Nine, Eight in black, red, black: each pair goes down by one and changes colour, so
        // the bottom card can take the other two along.
        const auto ids = Lay(l, 0, {Up(9, CLOVER), Up(8, HEARTS), Up(7, PIKES)});
        EXPECT_TRUE(l.CanCardBeTaken(0, ids[0]));
        // Card ids index table.cards, so one card can be turned over in place without changing the
        // pile.
        l.table.cards[static_cast<size_t>(ids[1])].front = false;
        EXPECT_FALSE(l.CanCardBeTaken(0, ids[0])) << "a face-down card inside the run";
    }
    {
        // The limit belongs to the variant and is applied on top of the pile's rules: this pair is
        // a proper run and still cannot be lifted together.
        BoSolVariant v = MakeVariant({tab}, BoSolMaxCardsHolding::ONE);
        BoSolLogic l(v);
        const auto ids = Lay(l, 0, {Up(9, CLOVER), Up(8, HEARTS)});
        EXPECT_FALSE(l.CanCardBeTaken(0, ids[0])) << "holding ONE takes the top card only";
        EXPECT_TRUE(l.CanCardBeTaken(0, ids[1]));
    }
}

// The limit is the number of empty piles plus one. Three empty piles give 4, and each pile filled
// after that takes one away, whether it is a reserve or a tableau.
TEST(BoSolPiles, HoldingLimitFollowsTheFreePiles) {
    BoSolVariant v = MakeVariant({Pile(BoSolPileKind::RESERVE), Pile(BoSolPileKind::RESERVE),
                                  Pile(BoSolPileKind::TAB), Pile(BoSolPileKind::TAB)},
                                 BoSolMaxCardsHolding::AS_MUCH_AS_FREE_PILES);
    BoSolLogic l(v);
    l.AddCard(3, Up(3, CLOVER));
    EXPECT_EQ(l.GetMaxHoldedCards(), 4);
    l.AddCard(0, Up(4, CLOVER));
    EXPECT_EQ(l.GetMaxHoldedCards(), 3);
    l.AddCard(2, Up(4, CLOVER));
    EXPECT_EQ(l.GetMaxHoldedCards(), 2);
}

// Two kinds of reserve on one table: a cell for one card, and a brigade whose cards lie side by
// side and leave one by one.
TEST(BoSolPiles, ReserveOfOneCardAndBrigadeReserve) {
    BoSolPileDef cell = Pile(BoSolPileKind::RESERVE);
    cell.cardsSeqPuttingAllowance = S::RESERVE_ONE_CARD;
    cell.canAcceptOnlyOneCardAtOnce = true;
    BoSolPileDef brigade = Pile(BoSolPileKind::RESERVE);
    brigade.reserveType = ReserveType::BRIGADE_RESERVE;
    brigade.cardsCanBeTaken = true;
    BoSolVariant v =
        MakeVariant({cell, brigade, Pile(BoSolPileKind::TAB)}, BoSolMaxCardsHolding::ONE);
    BoSolLogic l(v);
    const auto src = Lay(l, 2, {Up(3, CLOVER), Up(2, HEARTS)});
    EXPECT_FALSE(l.CanDropCardHere(0, src[0])) << "a card carrying another";
    EXPECT_TRUE(l.CanDropCardHere(0, src[1]));
    // Moving the Three away leaves the Four with nothing on it. The next refusal therefore comes
    // from the cell being occupied, no longer from a carried card.
    ASSERT_TRUE(l.MoveCard(src[1], 0));
    EXPECT_FALSE(l.CanDropCardHere(0, src[0])) << "nothing on top of the held card";

    const auto row = Lay(l, 1, {Up(5, CLOVER), Up(6, TILES), Up(7, PIKES)});
    // The first card of the row lies at the bottom of the pile's list, under two others. In a
    // brigade that does not block it, and it carries nothing, so even the limit of ONE lets it go.
    EXPECT_TRUE(l.CanCardBeTaken(1, row[0]));
    EXPECT_TRUE(l.Carried(row[0]).empty());
    // Taking the middle card closes the gap, and the other two keep their order.
    ASSERT_TRUE(l.MoveCard(row[1], 2));
    EXPECT_EQ(l.cards(1), (std::vector<int>{row[0], row[2]})) << "the middle card leaves alone";
}

// The cells depend on each other. The first card in the oldest cell fixes the starting rank for
// all, and a later cell takes a rank of its own suit once the cell before it holds that rank.
TEST(BoSolPiles, Osmosis) {
    BoSolPileDef cell = Pile(BoSolPileKind::OSMOSIS_CELL);
    BoSolVariant v = MakeVariant({cell, cell, Pile(BoSolPileKind::TAB)}, BoSolMaxCardsHolding::ONE);
    BoSolLogic l(v);
    // Placing this first card is enough to set osmosisSeq to 4.
    l.AddCard(0, Up(4, HEARTS));  // the oldest cell starts with a Five: every cell starts so
    EXPECT_EQ(l.table.osmosisSeq, 4);
    // Puts a new card on top of pile 2 and returns its id, so each question is about a card with
    // nothing on it.
    auto card = [&](int seq, int color) { return l.AddCard(2, Up(seq, color)); };
    EXPECT_FALSE(l.CanDropCardHere(1, card(6, CLOVER)));
    const int five = card(4, CLOVER);
    EXPECT_TRUE(l.CanDropCardHere(1, five));
    // The Five of clover opens cell 1 and binds it to clover.
    l.MoveCard(five, 1);
    EXPECT_FALSE(l.CanDropCardHere(1, card(8, CLOVER))) << "the Nine is not in the first cell yet";
    EXPECT_FALSE(l.CanDropCardHere(1, card(8, HEARTS))) << "wrong suit";
    // Once a Nine lies in cell 0, the clover Nine refused above becomes playable in cell 1.
    l.AddCard(0, Up(8, HEARTS));
    EXPECT_TRUE(l.CanDropCardHere(1, card(8, CLOVER)));
    EXPECT_TRUE(l.CanDropCardHere(0, card(1, HEARTS))) << "the oldest cell takes any of its suit";
}

// childPile1 and childPile2 name the piles that cover this one, and a card is free when both are
// empty.
TEST(BoSolPiles, PyramidCardIsFreeWhenBothCoveringPilesAreEmpty) {
    // left and right are copied before the child piles are set, so they have no covering piles of
    // their own. Setting the children first would copy them into all three.
    BoSolPileDef top = Pile(BoSolPileKind::PIRAMID), left = top, right = top;
    top.childPile1 = 1;
    top.childPile2 = 2;
    BoSolVariant v = MakeVariant({top, left, right}, BoSolMaxCardsHolding::ONE);
    BoSolLogic l(v);
    const int a = l.AddCard(0, Up(5, CLOVER));
    const int b = l.AddCard(1, Up(6, CLOVER));
    const int c = l.AddCard(2, Up(0, CLOVER));
    EXPECT_FALSE(l.CanCardBeTaken(0, a));
    EXPECT_FALSE(l.CanDropCardHere(1, a));
    l.table.piles[1].clear();
    // Piles and pileOf record the same fact from two sides, so a change by hand has to update
    // both. -1 stands for a card that is in no pile.
    l.table.pileOf[static_cast<size_t>(b)] = -1;
    EXPECT_FALSE(l.CanCardBeTaken(0, a)) << "still covered by one card";
    l.table.piles[2].clear();
    l.table.pileOf[static_cast<size_t>(c)] = -1;
    EXPECT_TRUE(l.CanCardBeTaken(0, a));
}

// A full set is thirteen cards from King to Ace that pass the pile's holding rules, here all of
// one suit.
TEST(BoSolPiles, CompleteSetsGoToTheWasteOrAFittingFreeCell) {
    BoSolPileDef tab = Pile(BoSolPileKind::TAB);
    tab.cardsColorHoldingAllowance = C::SAME_COLOR;
    tab.cardsSeqHoldingAllowance = S::KING_TO_ACE;
    BoSolPileDef heartsCell = Pile(BoSolPileKind::CELL);
    heartsCell.imageType = PileImageType::HEARTS;
    BoSolPileDef aceCell = Pile(BoSolPileKind::CELL);
    aceCell.imageType = PileImageType::ACE;
    // The variant has no waste, so the set has to find a cell.
    BoSolVariant v = MakeVariant({tab, heartsCell, aceCell, Pile(BoSolPileKind::STOCK)});
    v.sendFullSetsToFreeCellAutomaticaly = true;
    BoSolLogic l(v);
    // A card under the set that is not part of it and has to stay behind.
    l.AddCard(0, Down(3, TILES));
    // Laid bottom first, so the King comes first and the Ace ends on top.
    for (int s = 12; s >= 0; --s) l.AddCard(0, Up(s, CLOVER));
    // RulesStep returns true when it has changed the table, and false when there was nothing to
    // do.
    EXPECT_TRUE(l.RulesStep());
    EXPECT_EQ(l.count(2), 13) << "clover goes to the Ace cell, not the hearts cell";
    EXPECT_EQ(l.count(0), 1);
    // Another clover set finds no empty fitting cell and stays.
    for (int s = 12; s >= 0; --s) l.AddCard(0, Up(s, CLOVER));
    EXPECT_FALSE(l.RulesStep());
    EXPECT_EQ(l.count(0), 14);
}

// A press deals while the stock has cards and otherwise uses up a redeal. Both return true; false
// means that neither was possible.
TEST(BoSolStock, PressesRedealsAndDistributions) {
    BoSolPileDef stock = Pile(BoSolPileKind::STOCK);
    stock.drawsLeft = 1;
    BoSolVariant v = MakeVariant({stock, Pile(BoSolPileKind::WASTE)});
    BoSolLogic l(v);
    Random r(1);
    const auto ids = Lay(l, 0, {Down(0, CLOVER), Down(1, CLOVER), Down(2, CLOVER)});
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(l.PressStock(r));
    // Cards leave from the top of the stock, so the waste holds them in reverse, with the last one
    // laid at the bottom.
    EXPECT_EQ(l.cards(1), (std::vector<int>{ids[2], ids[1], ids[0]}));
    // The picture is 0 while an empty stock still has a redeal and 1 once none is left.
    EXPECT_EQ(l.StockPicture(), 0);
    EXPECT_TRUE(l.PressStock(r)) << "redeal";
    EXPECT_EQ(l.cards(0), (std::vector<int>{ids[0], ids[1], ids[2]}))
        << "the waste's top card is the stock's bottom card";
    EXPECT_FALSE(l.card(ids[0]).front);
    // Dealing presses cost nothing; the count went from 1 to 0 with the redeal alone.
    EXPECT_EQ(l.table.drawsLeft, 0);
    for (int i = 0; i < 3; ++i) l.PressStock(r);
    EXPECT_EQ(l.StockPicture(), 1);
    EXPECT_FALSE(l.PressStock(r)) << "no redeal left";

    // Ten tableau piles and four stock cards: the first four piles get one each.
    std::vector<BoSolPileDef> piles(10, Pile(BoSolPileKind::TAB));
    BoSolPileDef each = Pile(BoSolPileKind::STOCK);
    each.distributionType = BoSolStockDistribution::TO_EACH_TABLEU;
    piles.push_back(each);
    BoSolVariant v2 = MakeVariant(piles);
    BoSolLogic l2(v2);
    const auto four =
        Lay(l2, 10, {Down(0, CLOVER), Down(1, CLOVER), Down(2, CLOVER), Down(3, CLOVER)});
    // A single press deals the whole round. With four cards for ten piles it stops when the stock
    // is empty, and piles 4 to 9 get nothing.
    l2.PressStock(r);
    for (int t = 0; t < 10; ++t) EXPECT_EQ(l2.count(t), t < 4 ? 1 : 0);
    EXPECT_EQ(l2.top(0), four[3]) << "the top card to the first pile";
    EXPECT_TRUE(l2.card(four[3]).front);
}

TEST(BoSolStock, UnlimitedRedealsShuffleAndNoWaste) {
    BoSolPileDef stock = Pile(BoSolPileKind::STOCK);
    // -1 stands for unlimited redeals and must not be counted down.
    stock.drawsLeft = -1;
    BoSolVariant v = MakeVariant({stock, Pile(BoSolPileKind::WASTE)});
    BoSolLogic l(v);
    Random r(2);
    l.AddCard(0, Down(4, HEARTS));
    // With one card the presses alternate between dealing and redealing, ten of each.
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(l.PressStock(r));
    EXPECT_EQ(l.table.drawsLeft, -1);

    BoSolPileDef shuffle = Pile(BoSolPileKind::STOCK);
    shuffle.distributionType = BoSolStockDistribution::SHUFFLE;
    // For a shuffling stock drawsLeft counts the shuffles, and the stock itself holds no cards
    // here.
    shuffle.drawsLeft = 2;
    BoSolVariant v2 = MakeVariant({Pile(BoSolPileKind::TAB), Pile(BoSolPileKind::TAB), shuffle});
    BoSolLogic l2(v2);
    Lay(l2, 0, {Up(1, CLOVER), Up(2, TILES)});
    Lay(l2, 1, {Up(3, HEARTS)});
    EXPECT_TRUE(l2.PressStock(r));
    EXPECT_TRUE(l2.PressStock(r));
    EXPECT_FALSE(l2.PressStock(r)) << "two shuffles, then nothing";
    EXPECT_EQ(l2.count(0), 2) << "cards keep their piles";
    int sum = 0;
    // The seqs 1, 2 and 3 add up to 6. The same sum afterwards shows that no value was lost or
    // doubled by the two shuffles.
    for (const BoSolCard& c : l2.table.cards) sum += c.seq;
    EXPECT_EQ(sum, 6) << "values only move among the cards";

    BoSolPileDef lone = Pile(BoSolPileKind::STOCK);
    lone.drawsLeft = 2;
    BoSolVariant v3 = MakeVariant({lone});
    BoSolLogic l3(v3);
    // With no card to deal and no waste to collect, the press still succeeds and takes one off
    // drawsLeft, from 2 to 1.
    EXPECT_TRUE(l3.PressStock(r)) << "an empty stock without a waste still uses a redeal";
    EXPECT_EQ(l3.table.drawsLeft, 1);
}

// A cell's target depends on its putting rule: 13 cards for an ordinary cell, 26 for one that goes
// up to the King and back. The game is won when every cell is full.
TEST(BoSolGame, WinConditions) {
    BoSolPileDef back = Pile(BoSolPileKind::CELL);
    back.cardsSeqPuttingAllowance = S::ACE_TO_KING_AND_BACK;
    BoSolVariant v = MakeVariant({back, Pile(BoSolPileKind::CELL)});
    BoSolLogic l(v);
    for (int i = 0; i < 13; ++i) {
        l.AddCard(0, Up(i, CLOVER));
        l.AddCard(1, Up(i, HEARTS));
    }
    EXPECT_FALSE(l.isWin()) << "the there-and-back cell needs 26";
    // The second half starts with another King on the first one and ends with an Ace, which brings
    // the cell to 26.
    for (int i = 12; i >= 0; --i) l.AddCard(0, Up(i, CLOVER));
    EXPECT_TRUE(l.isWin());

    BoSolVariant aces = MakeVariant(
        {Pile(BoSolPileKind::TAB), Pile(BoSolPileKind::TAB), Pile(BoSolPileKind::STOCK)},
        BoSolMaxCardsHolding::ACES_UP);
    aces.winCondition = BoSolLogicWinCondition::ACES_UP;
    BoSolLogic a(aces);
    // Each tableau holds a single Ace and the stock is empty, which is all the win needs on a
    // table without a reserve.
    a.AddCard(0, Up(0, CLOVER));
    a.AddCard(1, Up(0, HEARTS));
    EXPECT_TRUE(a.isWin()) << "no reserve: its condition is skipped";
    a.AddCard(2, Down(5, HEARTS));
    EXPECT_FALSE(a.isWin()) << "the stock must be empty";
}

// Each block deals under another randomize type and checks what that type promises about order,
// suits or sides.
TEST(BoSolGame, DealsByRandomizeType) {
    Random r(3);
    {
        std::vector<BoSolPileDef> piles(4, Pile(BoSolPileKind::TAB));
        // Four piles of 13 use up exactly one deck of 52, so under FOUR_COLORS each pile ends up
        // holding one whole suit.
        for (auto& p : piles) p.cardsAtStart = 13;
        piles.push_back(Pile(BoSolPileKind::STOCK));
        BoSolVariant v = MakeVariant(piles);
        v.randomizeType = BoSolLogicCardRandomizeType::FOUR_COLORS;
        v.decks = 3;  // not used
        BoSolLogic l(v);
        l.StartCards(r);
        l.StartGame(r);
        for (int t = 0; t < 4; ++t) {
            EXPECT_EQ(l.count(t), 13);
            for (int id : l.cards(t)) EXPECT_EQ(l.card(id).color, t) << "pile " << t;
        }
    }
    {
        BoSolPileDef tab = Pile(BoSolPileKind::TAB);
        tab.cardsAtStart = 4;
        BoSolVariant v = MakeVariant({tab, Pile(BoSolPileKind::STOCK)});
        // Without shuffling the deal is fixed and can be checked card by card: it runs down from
        // the King of pikes, and the first card dealt is the bottom of the pile.
        v.randomizeType = BoSolLogicCardRandomizeType::NONE;
        BoSolLogic l(v);
        l.StartCards(r);
        l.StartGame(r);
        EXPECT_EQ(l.card(l.cards(0)[0]).seq, 12);
        EXPECT_EQ(l.card(l.cards(0)[0]).color, PIKES) << "the deal starts with the King of pikes";
        EXPECT_EQ(l.card(l.cards(0)[1]).seq, 11);
    }
    {
        BoSolPileDef tab = Pile(BoSolPileKind::TAB);
        tab.cardsAtStart = 4;
        tab.standardCardsSide = CardSide::REVERSE;
        BoSolVariant v = MakeVariant({tab, Pile(BoSolPileKind::STOCK)});
        v.randomizeType = BoSolLogicCardRandomizeType::MARTHA;
        BoSolLogic l(v);
        l.StartCards(r);
        l.StartGame(r);
        l.SettleAtStart();
        std::vector<bool> sides;
        for (int id : l.cards(0)) sides.push_back(l.card(id).front);
        // Sides alternate from the bottom up, starting face down although the whole pile is set to
        // REVERSE, and the pattern must still stand after the settling step.
        EXPECT_EQ(sides, (std::vector<bool>{false, true, false, true}));
    }
}

// Each cell draws a suit for its Ace. A single deck has one Ace per suit, so when both draws agree
// the second cell stays empty and the deal goes on.
TEST(BoSolGame, ForcedCards) {
    Random r(4);
    BoSolPileDef cell = Pile(BoSolPileKind::CELL);
    cell.forceCardAtStart = PileForceCard::RANDOM_ACE;
    cell.firstCardSeqPuttingAllowed = {0};
    BoSolVariant v = MakeVariant({cell, cell, Pile(BoSolPileKind::STOCK)});
    int same = 0;
    for (uint64_t seed = 0; seed < 64; ++seed) {
        // A generator per seed makes every deal repeatable while the 64 deals differ in their
        // draws.
        Random rs(seed);
        BoSolLogic l(v);
        l.StartCards(rs);
        l.StartGame(rs);
        EXPECT_EQ(l.count(0), 1);
        if (l.count(1) == 0)
            ++same;  // both draws picked one suit: the second pile gets nothing
        else
            EXPECT_NE(l.card(l.top(0)).color, l.card(l.top(1)).color);
        // The forced Aces come out of the deck and are not added to it, so the total stays 52.
        EXPECT_EQ(l.count(0) + l.count(1) + l.count(2), 52);
    }
    // Makes sure that at least one of the seeds reached the case of equal draws.
    EXPECT_GT(same, 0);

    // Two decks, one kind per cell: the second clover Ace cannot start another cell.
    BoSolPileDef open = Pile(BoSolPileKind::CELL);
    open.firstCardSeqPuttingAllowed = {0};
    BoSolVariant two = MakeVariant({open, open, Pile(BoSolPileKind::TAB)});
    two.isOnlyOneKindAtCellsAllowed = true;
    BoSolLogic l(two);
    const int first = l.AddCard(2, Up(0, CLOVER));
    // The move puts clover into cell 0, and from then on no other cell may start with that suit.
    l.MoveCard(first, 0);
    const int second = l.AddCard(2, Up(0, CLOVER));
    EXPECT_FALSE(l.CanDropCardHere(1, second));
    // An Ace of hearts is accepted by the same cell, so the refusal before was about the suit and
    // not about the rank or the pile.
    EXPECT_TRUE(l.CanDropCardHere(1, l.AddCard(2, Up(0, HEARTS))));
}

// An empty tableau with this flag is refilled by RulesStep, from the waste if it has a card and
// otherwise from the stock.
TEST(BoSolGame, RefillFromWasteThenStock) {
    BoSolPileDef tab = Pile(BoSolPileKind::TAB);
    tab.takeNewCardFromStockIfEmpty = true;
    BoSolVariant v = MakeVariant({tab, Pile(BoSolPileKind::STOCK), Pile(BoSolPileKind::WASTE)});
    BoSolLogic l(v);
    const int s = l.AddCard(1, Down(3, CLOVER));
    const int w = l.AddCard(2, Up(4, CLOVER));
    EXPECT_TRUE(l.RulesStep());
    EXPECT_EQ(l.top(0), w);
    // Emptied by hand to ask for a second refill. The waste gave its one card in the first step,
    // so this time the stock has to supply it, and the card is turned up on the way.
    l.table.piles[0].clear();
    EXPECT_TRUE(l.RulesStep());
    EXPECT_EQ(l.top(0), s);
    EXPECT_TRUE(l.card(s).front);
}

}  // namespace
}  // namespace ks
