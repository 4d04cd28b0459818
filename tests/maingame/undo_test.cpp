// Taking moves back: every kind of step restores the counters, the covers and the cards.
#include "main_game_fixture.h"

#include <algorithm>

#include "maingame/card_cover.h"
#include "maingame/special_card.h"

namespace ks::test {
namespace {

// Gives the tests a level with a chosen number of undos, and a take-back that waits for the cards
// to land before the board is checked.
class UndoTest : public MainGameTest {
  protected:
    // A level starts with one undo, and power-ups 8, 22 and 23 are added in that order for the
    // further ones: undos 3 pushes 8 and 22, undos 1 pushes nothing. They go in before Start so
    // that the started level counts them, which the assertion checks. A failed assertion leaves
    // this helper alone; the calling test runs on.
    void StartWithUndos(Level l, int undos, ProfileGameMode mode = ProfileGameMode::NORMAL) {
        for (int i = 1; i < undos; ++i) profile.powerUps.push_back(i == 1 ? 8 : (i == 2 ? 22 : 23));
        Start(std::move(l), mode);
        ASSERT_EQ(level().undos, undos);
    }
    bool TakeBack() {
        const bool done = Undo::instance->UndoMove();
        Settle();
        return done;
    }
};

// Two different refusals: first the history is empty and the one undo must not be spent, then a
// step exists but the count is forced to 0. The second refusal must leave the step in the history.
TEST_F(UndoTest, NothingHappensWithoutStepsOrWithoutUndosLeft) {
    Level l;
    l.cards.push_back(Plain(0, 5, 0, 2));
    Stock(l, {4});
    Start(std::move(l));
    EXPECT_FALSE(TakeBack());
    EXPECT_EQ(level().undos, 1);
    Press(BoardCard(0));
    Settle();
    level().undos = 0;
    EXPECT_FALSE(TakeBack());
    EXPECT_FALSE(Undo::instance->isEmpty());
}

TEST_F(UndoTest, ABoardPlayComesBackOnTopAndCoversAgain) {
    Level l;
    l.cards.push_back(Plain(0, 9, 0, 2));
    l.cards.push_back(Plain(1, 5, 0.3f, 2.2f, 10));  // lies on the 9
    l.cards.push_back(Plain(1, 3, -5, 2));
    Stock(l, {4});
    StartWithUndos(std::move(l), 2);
    // Pointers are held because the board's order changes: the 5 starts as the second of three
    // cards and comes back as the last, so its old index would name another card.
    Card* under = &BoardCard(0);
    Card* top = &BoardCard(1);
    ASSERT_TRUE(under->isCovered);
    Press(*top);
    Settle();
    EXPECT_FALSE(under->isCovered);
    EXPECT_EQ(level().cardsPlayed, 1);
    EXPECT_EQ(level().currCombo, 1);
    ASSERT_TRUE(TakeBack());
    EXPECT_EQ(top->state, CardState::BOARD);
    EXPECT_EQ(board().boardCards.back(), top) << "back on top of the stacking order";
    EXPECT_TRUE(top->isFront);
    EXPECT_NEAR(top->GetRot(), 10, 0.01f);
    EXPECT_TRUE(under->isCovered);
    EXPECT_FALSE(under->isFront);
    EXPECT_EQ(level().cardsPlayed, 0);
    EXPECT_EQ(level().currCombo, 0);
    EXPECT_EQ(level().undos, 1);
    EXPECT_EQ(WasteRank(), 4);
}

TEST_F(UndoTest, AStockCardGoesBackFaceDownAndTheRunIsRestored) {
    Level l;
    for (int i = 0; i < 5; ++i)
        l.cards.push_back(Plain(0, i + 1, -6.f + 1.5f * static_cast<float>(i), 2));
    l.cards.push_back(Plain(0, 11, 4, 2));
    // The waste opens with the last value, 0, and 8 is turned next. The cards 1 to 5 make a run of
    // five, and the 11 stays behind so that the board is not cleared. Turning the stock closes the
    // run: the combo falls from 5 to 0 and the multiplier rises from 0 to 1.
    Stock(l, {9, 8, 0});
    StartWithUndos(std::move(l), 2);
    // Played cards leave the board's list, so index 0 names the next rank of the run at each
    // press.
    for (int i = 0; i < 5; ++i) Press(BoardCard(0));
    Settle();
    EXPECT_EQ(level().currCombo, 5);
    game().OnDeckPressed();
    Settle();
    EXPECT_EQ(level().currCombo, 0);
    EXPECT_EQ(level().currMulti, 1);
    const int stock = deck().GetCardsCount();
    ASSERT_TRUE(TakeBack());
    EXPECT_EQ(deck().GetCardsCount(), stock + 1);
    EXPECT_EQ(deck().GetLastCard()->seq, 8);
    EXPECT_FALSE(deck().GetLastCard()->isFront);
    EXPECT_EQ(level().currCombo, 5);
    EXPECT_EQ(level().currMulti, 0) << "the multiplier's rise is taken back with the card";
    EXPECT_EQ(level().combosMade, 0);
}

TEST_F(UndoTest, TurningTheStockAgainAfterAnUndoClosesTheRunOnlyOnce) {
    // Undo, stock, undo, stock: the run of five pays one step, however often it is closed.
    Level l;
    for (int i = 0; i < 5; ++i)
        l.cards.push_back(Plain(0, i + 1, -6.f + 1.5f * static_cast<float>(i), 2));
    l.cards.push_back(Plain(0, 11, 4, 2));
    Stock(l, {9, 8, 0});
    StartWithUndos(std::move(l), 3);
    for (int i = 0; i < 5; ++i) Press(BoardCard(0));
    Settle();
    // Three turns need two undos, since the last round is not taken back. Were the multiplier or
    // the combo count left raised by an undo, the second round would read 2.
    for (int round = 0; round < 3; ++round) {
        game().OnDeckPressed();
        Settle();
        EXPECT_EQ(level().currMulti, 1) << "round " << round;
        EXPECT_EQ(level().combosMade, 1) << "round " << round;
        if (round < 2) {
            ASSERT_TRUE(TakeBack());
        }
    }
}

TEST_F(UndoTest, TakingBackTheButterflysPlayTakesBackItsJoker) {
    Level l;
    auto winged = Plain(2, 5, 0, 2);
    winged->coverType = CardCoverType::BUTTERFLY;
    winged->isButterfly = true;
    l.cards.push_back(winged);
    l.cards.push_back(Plain(2, 9, 4, 2));
    Stock(l, {4});
    StartWithUndos(std::move(l), 2);
    const auto jokers = [&] {
        return std::count(profile.wildCards.begin(), profile.wildCards.end(), 13);
    };
    ASSERT_EQ(jokers(), 0);
    Card* c = &BoardCard(0);
    // The second round shows that the first undo gave the butterfly back in working order: the
    // same card grants one joker again, not two or none.
    for (int round = 0; round < 2; ++round) {
        Press(*c);
        Settle();
        EXPECT_EQ(jokers(), 1) << "round " << round;
        ASSERT_TRUE(TakeBack());
        EXPECT_EQ(jokers(), 0) << "round " << round;
        EXPECT_TRUE(c->isButterfly());
    }
}

TEST_F(UndoTest, AKeyTakenBackBringsBackItsLockWhileAnotherLockIsOnTheBoard) {
    Level l;
    l.cards.push_back(Special<LevelLockCard>(0, 2));
    l.cards.push_back(Special<LevelLockCard>(6, 2));
    l.cards.push_back(Special<LevelKeyCard>(-4, 2));
    l.cards.push_back(Special<LevelKeyCard>(-7, 2));
    l.cards.push_back(Plain(0, 2, 3, -2));
    Stock(l, {4});
    StartWithUndos(std::move(l), 1);
    Press(BoardCard(2));
    Seconds(2.5f);
    ASSERT_EQ(board().boardCards.size(), 3u) << "one lock and one key are gone";
    ASSERT_TRUE(TakeBack());
    // Counted by type, since a total of five would not tell two locks and two keys from another
    // mix. The lock that stayed on the board must not be taken for the one the key opened.
    int locks = 0, keys = 0;
    for (Card* k : board().boardCards) {
        locks += dynamic_cast<LockCard*>(k) ? 1 : 0;
        keys += dynamic_cast<KeyCard*>(k) ? 1 : 0;
    }
    EXPECT_EQ(locks, 2);
    EXPECT_EQ(keys, 2);
    EXPECT_EQ(board().boardCards.size(), 5u);
}

TEST_F(UndoTest, AnIcePlayTakenBackLeavesTheCardIcedAndNoCopy) {
    Level l;
    auto iced = Plain(2, 5, 0, 2);
    iced->coverType = CardCoverType::ICE;
    l.cards.push_back(iced);
    l.cards.push_back(Plain(2, 9, 4, 2));
    Stock(l, {4});
    StartWithUndos(std::move(l), 1);
    Card* c = &BoardCard(0);
    // The press breaks the ice but does not use up the card: a copy goes to the waste, which grows
    // from one to two. The undo must remove the copy and ice the card again, so the waste returns
    // to its 4 and the board has its two cards.
    Press(*c);
    Settle();
    EXPECT_EQ(waste().wasteCards.size(), 2u);
    EXPECT_FALSE(c->isIcedCard());
    ASSERT_TRUE(TakeBack());
    h->Frames(2);
    EXPECT_TRUE(c->isIcedCard());
    EXPECT_EQ(waste().wasteCards.size(), 1u);
    EXPECT_EQ(WasteRank(), 4);
    EXPECT_EQ(board().boardCards.size(), 2u);
}

TEST_F(UndoTest, AHammerTakenBackRestoresAChainOnEveryCardAndTheHammer) {
    Level l;
    for (int i = 0; i < 2; ++i) {
        auto c = Plain(0, 9, -2.f + 3.f * static_cast<float>(i), 2);
        c->maxChains = c->currChains = 2;
        l.cards.push_back(c);
    }
    l.cards.push_back(Special<LevelHammerCard>(-6, 2));
    Stock(l, {4});
    StartWithUndos(std::move(l), 1);
    Card* a = &BoardCard(0);
    Card* b = &BoardCard(1);
    Press(BoardCard(2));
    Settle();
    EXPECT_EQ(a->CountChains(), 1);
    EXPECT_EQ(b->CountChains(), 1);
    ASSERT_EQ(board().boardCards.size(), 2u);
    ASSERT_TRUE(TakeBack());
    EXPECT_EQ(a->CountChains(), 2);
    EXPECT_EQ(b->CountChains(), 2);
    ASSERT_EQ(board().boardCards.size(), 3u);
    // The hammer returns at the end of the board's list, after the two chained cards. Its fade
    // outlasts the settling in TakeBack, so it is still partly transparent here and gets 70 more
    // frames to reach full alpha.
    auto* hammer = dynamic_cast<HammerCard*>(board().boardCards.back());
    ASSERT_NE(hammer, nullptr);
    EXPECT_LT(hammer->myAlpha, 1) << "fading in";
    h->Frames(70);
    EXPECT_FLOAT_EQ(hammer->myAlpha, 1);
}

TEST_F(UndoTest, ASickleTakenBackRestoresTheBushesFaceDown) {
    Level l;
    auto bushed = Plain(0, 9, 2, 2);
    bushed->coverType = CardCoverType::BUSH;
    l.cards.push_back(bushed);
    l.cards.push_back(Special<LevelSickleCard>(-3, 2));
    Stock(l, {4});
    StartWithUndos(std::move(l), 1);
    Card* b = &BoardCard(0);
    Press(BoardCard(1));
    Settle();
    h->Frames(30);
    ASSERT_FALSE(b->isBushCard());
    ASSERT_TRUE(TakeBack());
    EXPECT_TRUE(b->isBushCard());
    // No other card lies on this one: the bush itself makes it count as covered, so its return
    // must also turn the card face down.
    EXPECT_TRUE(b->isCovered);
    EXPECT_FALSE(b->isFront);
    EXPECT_NE(board().GetSickleCard(), nullptr);
}

TEST_F(UndoTest, AKeyTakenBackBringsBackKeyAndLock) {
    Level l;
    l.cards.push_back(Special<LevelLockCard>(0, 2));
    l.cards.push_back(Special<LevelKeyCard>(-4, 2));
    l.cards.push_back(Plain(0, 2, 5, 2));
    Stock(l, {4});
    StartWithUndos(std::move(l), 1);
    Press(BoardCard(1));
    Seconds(2.5f);
    ASSERT_EQ(board().boardCards.size(), 1u);
    ASSERT_TRUE(TakeBack());
    EXPECT_NE(board().FindLockCard(), nullptr);
    EXPECT_NE(board().GetKeyCard(), nullptr);
    EXPECT_EQ(board().boardCards.size(), 3u);
}

TEST_F(UndoTest, CoversLostByAPlayComeBack) {
    Level l;
    // A card with ribbons and a seal, broken and cut by a clover card with scissors.
    auto target = Plain(1, 11, 4, 2);
    target->maxRibbons = target->currRibbons = 2;
    target->maxSeals = 1;
    target->seals[2] = 2;  // clover seal in slot 2
    target->sealsPoint[2] = 4;
    l.cards.push_back(target);
    auto cutter = Plain(0, 5, -4, 2);
    cutter->coverType = CardCoverType::SCISSORS;
    l.cards.push_back(cutter);
    Stock(l, {4});
    StartWithUndos(std::move(l), 1);
    // The target is not the card played: it loses a ribbon and its seal through the play of the 5,
    // and the 5 loses its scissors. One undo has to restore both cards, with the seal in the same
    // slot 2 and with the same value 2.
    Card* t = &BoardCard(0);
    Card* s = &BoardCard(1);
    Press(*s);
    Settle();
    EXPECT_EQ(t->CountRibbons(), 1);
    EXPECT_EQ(t->CountSeals(), 0);
    EXPECT_EQ(t->CountSealsArray()[2], 0);
    EXPECT_FALSE(s->isScissors());
    ASSERT_TRUE(TakeBack());
    EXPECT_EQ(t->CountRibbons(), 2);
    EXPECT_EQ(t->CountSeals(), 1);
    EXPECT_EQ(t->CountSealsArray()[2], 2);
    EXPECT_TRUE(s->isScissors());
}

TEST_F(UndoTest, NothingBeforeARedealCanBeTakenBack) {
    Level l;
    l.cards.push_back(Plain(0, 5, 0, 2));
    l.cards.push_back(Plain(0, 10, 3, 2));
    Stock(l, {9, 4});
    StartWithUndos(std::move(l), 3, ProfileGameMode::RELAXED);
    Press(BoardCard(0));
    Settle();
    game().OnDeckPressed();
    Settle();
    ASSERT_EQ(deck().GetCardsCount(), 0);
    EXPECT_FALSE(Undo::instance->isEmpty());
    game().OnDeckPressed();  // redeal
    Settle();
    EXPECT_EQ(level().redeals, 1);
    // Only the stock card turned after the redeal can go back.
    ASSERT_TRUE(TakeBack());
    EXPECT_FALSE(TakeBack());
    // One of three undos was spent, so two are left when the second call fails: the empty history
    // refuses it, not the count. The play of the 5 and the first stock turn went with the redeal.
    EXPECT_EQ(level().undos, 2);
}

}  // namespace
}  // namespace ks::test
