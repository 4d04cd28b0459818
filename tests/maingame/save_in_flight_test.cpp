// A save made while cards fly records every card where its flight ends.
#include "main_game_fixture.h"

namespace ks::test {
namespace {

// Each test starts a flight, steps a few frames so that the card is between its two places, and
// then looks at what a save would hold. Settling before Saved() would land the card and the test
// would no longer cover the flight.
class SaveInFlightTest : public MainGameTest {
  protected:
    // The record a save would write now.
    Level Saved() {
        game().RebuildLevelData();
        return level();
    }
    // Puts the ranks in a row at height 2, starting at x -6 and 2.5 apart: {5, 9, 11} lie at -6,
    // -3.5 and -1. The tests rely on these places when they check where a card is saved.
    static Level Board(std::initializer_list<int> ranks) {
        Level l;
        float x = -6;
        for (int r : ranks) {
            l.cards.push_back(Plain(1, r, x, 2));
            x += 2.5f;
        }
        return l;
    }
};

TEST_F(SaveInFlightTest, ABoardCardInTheAirIsOnTheWaste) {
    Level l = Board({5, 9});
    Stock(l, {4});
    Start(std::move(l));
    // The stock's only card, the 4, has opened the waste, so the 5 can be played on it.
    Press(BoardCard(0));
    h->Frames(2);
    ASSERT_TRUE(game().isAnyCardFlying());
    const Level s = Saved();
    ASSERT_EQ(s.cards.size(), 1u);
    EXPECT_EQ(s.cards[0]->seq, 9);
    ASSERT_EQ(s.waste.size(), 2u);
    EXPECT_EQ(s.waste[1]->seq, 5) << "the flying card is the waste's top";
}

TEST_F(SaveInFlightTest, AStockCardInTheAirIsOnTheWaste) {
    Level l = Board({9});
    // The last card listed opens the waste. So the 4 starts there, the press turns the 3, and only
    // the 2 stays in the stock.
    Stock(l, {2, 3, 4});
    Start(std::move(l));
    game().OnDeckPressed();
    h->Frames(2);
    ASSERT_TRUE(game().isAnyCardFlying());
    const Level s = Saved();
    ASSERT_EQ(s.deck.size(), 1u);
    ASSERT_EQ(s.waste.size(), 2u);
    EXPECT_EQ(s.waste[1]->seq, 3);
}

TEST_F(SaveInFlightTest, ARedealInProgressKeepsTheWholeWaste) {
    Level l = Board({5});
    Stock(l, {2, 3, 4});
    Start(std::move(l), ProfileGameMode::RELAXED);
    // Two turns put the 3 and then the 2 on the 4. Each must land before the next press, so that
    // the redeal starts from an empty stock and a waste of three.
    for (int i = 0; i < 2; ++i) {
        game().OnDeckPressed();
        Settle();
    }
    ASSERT_EQ(deck().GetCardsCount(), 0);
    ASSERT_EQ(waste().wasteCards.size(), 3u);
    game().OnDeckPressed();  // the redeal
    ASSERT_EQ(game().state, GameState::REDEAL);
    h->Frames(3);
    const Level s = Saved();
    EXPECT_EQ(s.deck.size() + s.waste.size(), 3u) << "no card of the waste is lost";
    ASSERT_EQ(s.deck.size(), 3u);
    // The waste's top card comes back first, so it lies at the bottom of the stock.
    EXPECT_EQ(s.deck[0]->seq, 2);
    EXPECT_EQ(s.deck[2]->seq, 4);
}

TEST_F(SaveInFlightTest, TheOpeningsCardsAreSavedAtTheirPlaces) {
    Level l = Board({5, 9, 11});
    Stock(l, {4});
    const Level original = l;
    // The scene is loaded by hand here, not through Start, so the test can stop in the middle of
    // the opening.
    profile.standardLevel = std::make_shared<Level>(std::move(l));
    h->engine.LoadScene("MainGame");
    h->Frames(1);
    // The cards do not fly from the first frame, so the test waits for the first flight and then
    // steps on a little into it.
    ASSERT_TRUE(RunUntil([&] { return game().isAnyCardFlying(); }, 200));
    h->Frames(3);
    ASSERT_TRUE(game().isAnyCardFlying());
    const Level s = Saved();
    ASSERT_EQ(s.cards.size(), original.cards.size());
    for (size_t i = 0; i < s.cards.size(); ++i) {
        EXPECT_NEAR(s.cards[i]->x, original.cards[i]->x, 1e-4f) << i;
        EXPECT_NEAR(s.cards[i]->y, original.cards[i]->y, 1e-4f) << i << ": not its fly-in height";
    }
}

TEST_F(SaveInFlightTest, ACardFlyingBackByUndoIsOnTheBoardAtItsPlace) {
    Level l = Board({5, 9});
    Stock(l, {4});
    Start(std::move(l));
    Press(BoardCard(0));
    Settle();
    // Undone only after the 5 has settled on the waste, so the flight seen below is the one back
    // to the board.
    ASSERT_TRUE(Undo::instance->UndoMove());
    h->Frames(2);
    ASSERT_TRUE(game().isAnyCardFlying());
    const Level s = Saved();
    ASSERT_EQ(s.cards.size(), 2u);
    // The played card left the list and returns at its end: the 9 is now first and the 5 second,
    // though the 5 still lies on the left.
    EXPECT_EQ(s.cards[1]->seq, 5);
    EXPECT_NEAR(s.cards[1]->x, -6, 1e-3f);
    EXPECT_NEAR(s.cards[1]->y, 2, 1e-3f);
    ASSERT_EQ(s.waste.size(), 1u);
    EXPECT_EQ(s.waste[0]->seq, 4);
}

TEST_F(SaveInFlightTest, AnIceCopyFlyingBackLeavesItsCardIced) {
    Level l;
    auto iced = Plain(2, 5, 0, 2);
    iced->coverType = CardCoverType::ICE;
    l.cards.push_back(iced);
    l.cards.push_back(Plain(2, 9, 4, 2));
    Stock(l, {4});
    Start(std::move(l));
    Press(BoardCard(0));
    Settle();
    ASSERT_TRUE(Undo::instance->UndoMove());
    h->Frames(2);
    const Level s = Saved();
    ASSERT_EQ(s.cards.size(), 2u);
    // Still at index 0, unlike a plain card that was played and undone, because the iced card
    // itself stayed on the board while its copy flew.
    EXPECT_EQ(s.cards[0]->coverType, CardCoverType::ICE);
    ASSERT_EQ(s.waste.size(), 1u) << "the copy is no card of its own";
}

}  // namespace
}  // namespace ks::test
