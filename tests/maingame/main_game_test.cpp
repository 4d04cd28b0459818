// The game's rules on small boards, played on the real screen headless.
#include "main_game_fixture.h"

#include <algorithm>
#include <vector>

#include "maingame/card_cover.h"
#include "maingame/level_ops.h"
#include "maingame/special_card.h"

namespace ks::test {
namespace {

// n free cards in a row, of the given ranks.
Level Row(std::initializer_list<int> ranks) {
    // Records are laid out 1.5 apart from x = -6, so eleven ranks end at x = 9. They go in as
    // listed, and boardCards keeps that order, which is what lets a test find the second rank with
    // BoardCard(1).
    Level l;
    float x = -6;
    for (int r : ranks) {
        l.cards.push_back(Plain(1, r, x, 2));
        x += 1.5f;
    }
    return l;
}

TEST_F(MainGameTest, AFreshLevelTurnsTheStocksTopCardOntoTheWaste) {
    Level l = Row({5});
    // Cards leave the stock from its end: the opening turns the 4, and the 1 and 2 that stay
    // behind give the count of 2.
    Stock(l, {1, 2, 4});
    Start(std::move(l));
    ASSERT_EQ(waste().wasteCards.size(), 1u);
    EXPECT_EQ(WasteRank(), 4);
    EXPECT_EQ(deck().GetCardsCount(), 2);
    EXPECT_TRUE(waste().wasteCards[0]->isFront);
}

TEST_F(MainGameTest, AnEmptyStockLeavesAnEmptyWasteOnWhichNothingFits) {
    Start(Row({5, 6}));
    EXPECT_TRUE(waste().wasteCards.empty());
    // Both cards lie free, so the press is refused for want of a waste rank and not because
    // something covers the card.
    Card* c = &BoardCard(0);
    Press(*c);
    EXPECT_EQ(board().boardCards.size(), 2u);
    EXPECT_GT(c->shakePer, 0) << "a refused card shakes";
}

TEST_F(MainGameTest, ThePlayedCardMustFitTheRankOfTheCardStillFlying) {
    Level l = Row({5, 6, 8});
    Stock(l, {4});
    Start(std::move(l));
    // The pointers are taken before the first press, because a played card leaves boardCards and
    // the indices of the cards after it move down.
    Card* five = &BoardCard(0);
    Card* six = &BoardCard(1);
    Card* eight = &BoardCard(2);
    Press(*five);
    // Two frames are enough to start the flight but not to end it. The assertion below guards
    // that, since the rest of the test means nothing once the 5 has landed.
    h->Frames(2);
    ASSERT_TRUE(game().isAnyCardFlying());
    // The rank is already 5 while the card is in the air, so the next play is judged by the 5 and
    // no longer by the 4 beneath it.
    EXPECT_EQ(WasteRank(), 5);
    Press(*eight);  // fits neither 4 nor 5
    EXPECT_EQ(eight->state, CardState::BOARD);
    Press(*six);  // fits the 5 in the air
    EXPECT_NE(six->state, CardState::BOARD);
    Settle();
    EXPECT_EQ(WasteRank(), 6);
    // The refused 8 does not count as a play; just the 5 and the 6 do.
    EXPECT_EQ(level().cardsPlayed, 2);
}

TEST_F(MainGameTest, AStockCardLandsFaceUpWithNoAngle) {
    Level l = Row({9});
    // The opening takes the 4, so the press on the stock below turns the 3.
    Stock(l, {3, 4});
    Start(std::move(l));
    game().OnDeckPressed();
    Settle();
    // The top of the waste is the back of the list, as it is for the stock.
    Card* top = waste().wasteCards.back();
    EXPECT_EQ(top->seq, 3);
    EXPECT_TRUE(top->isFront);
    EXPECT_FLOAT_EQ(top->GetRot(), 0);
}

TEST_F(MainGameTest, ACardFlyingFromPastThreeQuartersSpinsAnExtraTurn) {
    Level l;
    l.cards.push_back(Plain(0, 5, 0, 2, -30));  // angle 330
    l.cards.push_back(Plain(0, 6, 3, 2, 20));
    Stock(l, {4});
    Start(std::move(l));
    Card* turned = &BoardCard(0);
    Card* plain = &BoardCard(1);
    Press(*turned);
    // An angle of 330 is past 270, so the card gets two full turns, 720, where the card at 20 gets
    // one, 360. Both targets are whole turns, so either way the card ends with no angle.
    EXPECT_FLOAT_EQ(turned->targetRot, 720);
    // The 6 fits the 5 that is still flying, so no wait is needed between the two presses.
    Press(*plain);
    EXPECT_FLOAT_EQ(plain->targetRot, 360);
}

TEST_F(MainGameTest, ARunOfSevenClosedByTheStockAddsThreeStepsARunOfFourNone) {
    Level l = Row({1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12});
    // The opening turns the 0, on which 1 to 7 can be played in order. The 8 then closes that run
    // and starts the next, 9 to 12, which the 2 closes.
    Stock(l, {2, 8, 0});
    Start(std::move(l));
    // A copy of the list, so that cards[i] still names the card first dealt at i after the earlier
    // ones have left the board.
    auto cards = board().boardCards;
    for (int i = 0; i < 7; ++i) Press(*cards[static_cast<size_t>(i)]);
    // The run is counted when a card is pressed and not when it lands: no frame has passed since
    // the first of the seven.
    EXPECT_EQ(level().currCombo, 7);
    Settle();
    game().OnDeckPressed();
    // The first four cards of a run earn nothing and each one after them earns a step: 7 - 4 = 3.
    // Closing the run also sets the running count back to 0.
    EXPECT_EQ(level().currMulti, 3);
    EXPECT_EQ(level().combosMade, 1);
    EXPECT_EQ(level().currCombo, 0);
    Settle();
    for (int i = 7; i < 11; ++i) Press(*cards[static_cast<size_t>(i)]);
    EXPECT_EQ(level().currCombo, 4);
    Settle();
    game().OnDeckPressed();
    // A run of four earns 4 - 4 = 0 steps, so neither the steps nor the number of combos made
    // moves.
    EXPECT_EQ(level().currMulti, 3);
    EXPECT_EQ(level().combosMade, 1);
    // Each step is worth a tenth on top of 1: 1 + 3 * 0.1 = 1.3.
    EXPECT_FLOAT_EQ(GetMultiplier(level()), 1.3f);
}

TEST_F(MainGameTest, ClearingTheBoardWithAnOpenComboClosesItThenWinsAfterAPause) {
    Level l = Row({1, 2, 3, 4, 5});
    // The single stock card goes to the waste at the opening, so no stock card is left that could
    // close the run of five.
    Stock(l, {0});
    Start(std::move(l));
    // The loop walks a copy made by CardList, because each Press takes a card out of boardCards
    // and would upset a loop over the list itself.
    for (Card* c : CardList(board().boardCards)) Press(*c);
    Settle();
    // Five cards in a run earn 5 - 4 = 1 step.
    EXPECT_EQ(level().currMulti, 1) << "the run of five was closed";
    EXPECT_EQ(game().state, GameState::WAIT_TIME);
    // The two waits bracket the pause: it still holds 1.0 s after the cards have settled and is
    // over by 1.6 s.
    Seconds(1.0f);
    EXPECT_EQ(game().state, GameState::WAIT_TIME);
    Seconds(0.6f);
    // By now the win sequence may be running or already finished, so either state is accepted;
    // isVictory holds the result in both cases.
    EXPECT_TRUE(game().isInWinState() || game().state == GameState::NOTHING);
    EXPECT_TRUE(game().isVictory);
    const ProfileLevel* pl = profile.GetProfileLevel(50, ProfileFlow::STANDARD);
    ASSERT_NE(pl, nullptr);
    EXPECT_EQ(pl->stars, 3);
    EXPECT_TRUE(pl->isPlayed);
    // Winning level 50, the current one set in SetUp, also creates the record of level 51 and
    // unlocks it.
    ASSERT_NE(profile.GetProfileLevel(51, ProfileFlow::STANDARD), nullptr);
    EXPECT_TRUE(profile.GetProfileLevel(51, ProfileFlow::STANDARD)->isUnlocked);
}

// GetParam() gives the game mode, so one body runs once for each mode in the list below and
// branches where relaxed mode differs.
class EmptyStock : public MainGameTest, public ::testing::WithParamInterface<ProfileGameMode> {};

TEST_P(EmptyStock, PressedEndsTheLevelOrRedealsInRelaxedMode) {
    Level l = Row({4, 11});
    // The 3 goes to the waste at the opening and leaves the stock empty. The 4 on the board still
    // fits it, so a move is left, and with that relaxed mode grants a redeal instead of ending the
    // hand.
    Stock(l, {3});
    Start(std::move(l), GetParam());
    EXPECT_EQ(deck().GetCardsCount(), 0);
    game().OnDeckPressed();
    if (GetParam() == ProfileGameMode::RELAXED) {
        EXPECT_EQ(game().state, GameState::REDEAL);
        EXPECT_EQ(level().redeals, 1);
        // The redeal is over when the cards flying back have landed; until then the state is
        // REDEAL and not NORMAL.
        Settle();
        EXPECT_EQ(game().state, GameState::NORMAL);
        EXPECT_EQ(WasteRank(), 3) << "the waste came back and its first card was turned again";
        return;
    }
    EXPECT_EQ(game().state, GameState::WIN_NORMAL);
    // Running out of stock with cards on the board uses the same end state as a win, so isVictory
    // is what tells the two apart. Stars are recorded all the same.
    EXPECT_FALSE(game().isVictory);
    const ProfileLevel* pl = profile.GetProfileLevel(50, ProfileFlow::STANDARD);
    ASSERT_NE(pl, nullptr);
    EXPECT_EQ(pl->stars, 2) << "two cards left on the board";
}

INSTANTIATE_TEST_SUITE_P(Modes, EmptyStock,
                         ::testing::Values(ProfileGameMode::NORMAL, ProfileGameMode::TIMED,
                                           ProfileGameMode::HARD, ProfileGameMode::RELAXED));

TEST_F(MainGameTest, RelaxedModeEndsTheHandWhenNoRedealCouldHelp) {
    // Nothing in the stock or the waste would ever take the free 9, and the 4 is chained.
    Level l;
    l.cards.push_back(Plain(0, 9, -3, 2));
    auto chained = Plain(0, 4, 3, 2);
    // Both counts are set: maxChains is how many the card was made with, currChains how many still
    // hold it.
    chained->maxChains = chained->currChains = 1;
    l.cards.push_back(chained);
    Stock(l, {3});
    Start(std::move(l), ProfileGameMode::RELAXED);
    // The 4 would fit the 3 on the waste, but its chain keeps it from counting as a move, and the
    // 9 needs an 8 or a 10.
    EXPECT_FALSE(game().isAnyBoardMoveLeft());
    game().OnDeckPressed();
    // With no move to hope for, the press ends the hand at once and no redeal is counted.
    EXPECT_EQ(level().redeals, 0);
    EXPECT_EQ(game().state, GameState::WIN_NORMAL);
    const ProfileLevel* pl = profile.GetProfileLevel(50, ProfileFlow::STANDARD);
    ASSERT_NE(pl, nullptr);
    EXPECT_EQ(pl->stars, 2) << "no more than the two cards left give in the other modes";
}

TEST_F(MainGameTest, RelaxedStarsCountRedeals) {
    // Cleared after one redeal: a normal win with two stars.
    Level l = Row({5});
    // The 9 is turned at the opening and the 4 by the first press. The 5 could be played on that
    // 4, but the test passes it over to force a redeal.
    Stock(l, {4, 9});
    Start(std::move(l), ProfileGameMode::RELAXED);
    game().OnDeckPressed();  // 4 onto the waste
    Settle();
    ASSERT_EQ(deck().GetCardsCount(), 0);
    game().OnDeckPressed();  // redeal: 9 comes back first
    Settle();
    EXPECT_EQ(WasteRank(), 9);
    game().OnDeckPressed();
    Settle();
    EXPECT_EQ(WasteRank(), 4);
    // The 5 fits the 4, which is back on top after the second pass through the stock.
    Press(BoardCard(0));
    Settle();
    // A run of one leaves no combo to close, so a tenth of a second is enough here, where the
    // board cleared with an open run of five waits for more than a second.
    Seconds(0.1f);
    // The board is empty, yet one redeal takes away both the victory and the third star.
    EXPECT_FALSE(game().isVictory);
    EXPECT_EQ(profile.GetProfileLevel(50, ProfileFlow::STANDARD)->stars, 2);
}

TEST_F(MainGameTest, RelaxedWithoutRedealIsPerfect) {
    Level l = Row({5});
    // The 4 goes to the waste and takes the 5 at once, so the 2 stays in the stock to be paid for
    // at the end.
    Stock(l, {2, 4});
    Start(std::move(l), ProfileGameMode::RELAXED);
    // Cash is read after the opening, so the difference below holds just what the end of the level
    // pays.
    const int cashBefore = profile.cash;
    Press(BoardCard(0));
    Settle();
    Seconds(0.1f);
    EXPECT_TRUE(game().isVictory);
    EXPECT_EQ(profile.GetProfileLevel(50, ProfileFlow::STANDARD)->stars, 3);
    EXPECT_EQ(profile.cash, cashBefore + 1) << "the stock card left pays one gold";
}

TEST_F(MainGameTest, TimedModeTurnsAStockCardAfterEightSeconds) {
    Level l = Row({9});
    Stock(l, {2, 3});
    Start(std::move(l), ProfileGameMode::TIMED);
    // The two waits come to 7.5 + 0.6 = 8.1 s, which puts the eight-second mark between the two
    // counts.
    Seconds(7.5f);
    EXPECT_EQ(deck().GetCardsCount(), 1);
    Seconds(0.6f);
    EXPECT_EQ(deck().GetCardsCount(), 0) << "eight seconds without a play";
    Settle();
    EXPECT_EQ(WasteRank(), 2);
    // The timer starts over after each turn. This time the stock is empty, and running out has the
    // effect of a press on an empty stock.
    Seconds(8.2f);
    EXPECT_TRUE(game().isInWinState() || game().state == GameState::NOTHING)
        << "with the stock empty the timer ends the level";
}

TEST_F(MainGameTest, AnIcedCardIsPlayedTwice) {
    Level l;
    auto iced = Plain(2, 5, 0, 2);
    iced->coverType = CardCoverType::ICE;
    l.cards.push_back(iced);
    // The 4 is turned first and lets the iced 5 be played. The 6 is kept for the second play,
    // since a 5 does not fit the 5 that the first one leaves on the waste.
    Stock(l, {6, 4});
    Start(std::move(l));
    Card* c = &BoardCard(0);
    ASSERT_TRUE(c->isIcedCard());
    Press(*c);
    // The first play spends the ice and not the card, which stays on the board in its old state.
    EXPECT_EQ(board().boardCards.size(), 1u);
    EXPECT_EQ(c->state, CardState::BOARD);
    EXPECT_FALSE(c->isIcedCard());
    EXPECT_EQ(profile.icePlayed, 1);
    Settle();
    // The waste still gains a 5 beside the opening 4, so the play counts for rank although its
    // card never left the board.
    ASSERT_EQ(waste().wasteCards.size(), 2u);
    EXPECT_EQ(WasteRank(), 5);
    game().OnDeckPressed();
    Settle();
    EXPECT_EQ(WasteRank(), 6);
    Press(*c);
    Settle();
    EXPECT_TRUE(board().boardCards.empty());
    // Both plays of the one card are counted.
    EXPECT_EQ(level().cardsPlayed, 2);
}

TEST_F(MainGameTest, HardModeDropsThreeStockCardsOnceOnly) {
    Level l = Row({9});
    // Of six cards, the 6 goes to the waste and three are dropped: 6 - 1 - 3 = 2.
    Stock(l, {1, 2, 3, 4, 5, 6});
    Start(std::move(l), ProfileGameMode::HARD);
    // One went to the waste at the start, three were dropped after the opening.
    EXPECT_EQ(deck().GetCardsCount(), 2);
    EXPECT_TRUE(level().isLevelPlayed);
    // Writes the cards on the table back into the level record. The copy on the next line must
    // come after it, or it would hold an older state of the board.
    game().RebuildLevelData();
    Level saved = level();
    // Resumed: the record is taken as it is.
    profile.standardLevel = std::make_shared<Level>(saved);
    h->engine.LoadScene("MainGame");
    h->Frames(1);
    RunUntil([&] { return game().state == GameState::NORMAL; }, 600);
    EXPECT_EQ(deck().GetCardsCount(), 2);
    EXPECT_EQ(waste().wasteCards.size(), 1u);
}

TEST_F(MainGameTest, AResumedLevelIsNotRedealt) {
    Level l = Row({3, 7, 11});
    // Marks the record as a level in progress, which is what makes Start resume it instead of
    // setting it up as new.
    l.isLevelPlayed = true;
    l.undos = 0;
    l.cardsPlayed = 12;
    Stock(l, {5, 8});
    profile.powerUps.push_back(8);  // one more undo, for new records only
    Start(std::move(l));
    EXPECT_EQ(BoardCard(0).seq, 3);
    EXPECT_EQ(BoardCard(1).seq, 7);
    EXPECT_EQ(BoardCard(2).seq, 11);
    // On a new level, power-up 8 would add an undo; a resumed one keeps the 0 it was saved with.
    EXPECT_EQ(level().undos, 0);
    EXPECT_EQ(level().cardsPlayed, 12);
}

TEST_F(MainGameTest, TheKeyShakesACoveredLockAndOpensAFreeOne) {
    Level l;
    l.cards.push_back(Special<LevelLockCard>(0, 2));
    l.cards.push_back(Plain(0, 9, 0.3f, 2.2f));  // lies on the lock
    l.cards.push_back(Special<LevelKeyCard>(-4, 2));
    // This card stays to the end, so the board is not cleared when key and lock go and the game
    // can return to NORMAL instead of winning.
    l.cards.push_back(Plain(0, 2, 5, 2));
    Stock(l, {8});
    Start(std::move(l));
    Card* lock = &BoardCard(0);
    // The key is held by pointer because its index changes from 2 to 1 once the 9 is played.
    Card* key = &BoardCard(2);
    ASSERT_TRUE(lock->isCovered);
    Press(*key);
    // A key with no free lock to open is refused: the lock shakes, the key stays on the board and
    // no undo step is recorded.
    EXPECT_GT(lock->shakePer, 0);
    EXPECT_TRUE(Undo::instance->isEmpty()) << "no step for a refused key";
    EXPECT_EQ(board().boardCards.size(), 4u);
    // The 9 fits the 8 on the waste, and with it gone nothing covers the lock.
    Press(BoardCard(1));  // the 9 goes
    Settle();
    ASSERT_FALSE(lock->isCovered);
    Press(*key);
    EXPECT_EQ(game().state, GameState::WAIT_TIME);
    EXPECT_FALSE(Undo::instance->isEmpty());
    // Key and lock leave during a timed wait, which is over within 2.2 s.
    Seconds(2.2f);
    EXPECT_EQ(game().state, GameState::NORMAL);
    ASSERT_EQ(board().boardCards.size(), 1u) << "key and lock are gone";
    EXPECT_EQ(BoardCard(0).seq, 2);
}

TEST_F(MainGameTest, AHammerBreaksOneChainOfEachCard) {
    Level l;
    auto chained = Plain(0, 9, 0, 2);
    chained->maxChains = chained->currChains = 3;
    l.cards.push_back(chained);
    for (int i = 0; i < 3; ++i)
        l.cards.push_back(Special<LevelHammerCard>(-6.f + 2.f * static_cast<float>(i), -1));
    // The 8 is there for the last press: the 9 must fit as soon as its third chain is gone. That
    // it does shows that the hammers leave the waste rank alone.
    Stock(l, {8});
    Start(std::move(l));
    Card* c = &BoardCard(0);
    EXPECT_FALSE(c->isCardAllowedToBeHover()) << "a chained card cannot be pressed";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(c->CountChains(), 3 - i);
        // Index 1 is a new hammer each time, since the one just played leaves the board and the
        // next moves up into its place.
        Press(BoardCard(1));
        Settle();
    }
    EXPECT_EQ(c->CountChains(), 0);
    EXPECT_EQ(profile.chainsPlayed, 3);
    Press(*c);
    EXPECT_NE(c->state, CardState::BOARD);
}

TEST_F(MainGameTest, SealsBreakOnePerCardPerPlay) {
    Level l;
    auto sealed = Plain(1, 9, 4, 2);
    sealed->maxSeals = 2;
    // Two seals of the same type show that a clover play breaks one seal of a card and not each
    // one that matches.
    sealed->seals[0] = 2;  // clover
    sealed->seals[1] = 2;  // clover again
    sealed->sealsPoint[0] = 1;
    sealed->sealsPoint[1] = 3;
    auto red = Plain(3, 9, 6, 2);
    red->maxSeals = 2;
    red->seals[0] = 5;  // red group
    red->seals[1] = 4;  // hearts
    red->sealsPoint[1] = 2;
    l.cards.push_back(sealed);
    l.cards.push_back(red);
    l.cards.push_back(Plain(0, 5, -6, 2));  // clover
    l.cards.push_back(Plain(2, 6, -4, 2));  // hearts
    l.cards.push_back(Plain(3, 7, -2, 2));  // pikes
    // The 4 starts a run of 5, 6 and 7 in three suits, so the plays differ in which seals they
    // reach.
    Stock(l, {4});
    Start(std::move(l));
    Card* a = &BoardCard(0);
    Card* b = &BoardCard(1);
    // The same index serves for the three plays, because each played card leaves the board and the
    // next slides into position 2.
    Press(BoardCard(2));  // clover 5
    EXPECT_EQ(a->CountSeals(), 1) << "one of two clover seals";
    EXPECT_EQ(b->CountSeals(), 2);
    Press(BoardCard(2));  // hearts 6: the second clover seal breaks, one red one too
    EXPECT_EQ(a->CountSeals(), 0);
    EXPECT_EQ(b->CountSeals(), 1);
    Press(BoardCard(2));  // pikes 7: the other red seal was marked by the hearts play
    EXPECT_EQ(b->CountSeals(), 0);
    // Two seals on each of the two cards make four.
    EXPECT_EQ(profile.sealsPlayed, 4);
}

TEST_F(MainGameTest, ScissorsCutARibbonFromEveryCardEvenCoveredOnes) {
    Level l;
    auto tied = Plain(0, 9, 2, 2);
    tied->maxRibbons = tied->currRibbons = 2;
    l.cards.push_back(tied);
    // Offset by just 0.2 and 0.1, so the 11 overlaps the tied card and covers it.
    l.cards.push_back(Plain(0, 11, 2.2f, 2.1f));  // covers the tied card
    auto other = Plain(0, 10, 6, 2);
    other->maxRibbons = other->currRibbons = 1;
    l.cards.push_back(other);
    auto cutter = Plain(0, 5, -4, 2);
    cutter->coverType = CardCoverType::SCISSORS;
    l.cards.push_back(cutter);
    Stock(l, {4});
    Start(std::move(l));
    Card* t = &BoardCard(0);
    Card* o = &BoardCard(2);
    ASSERT_TRUE(t->isCovered);
    // The cutter is an ordinary 5 with scissors on it, so it must fit the 4 on the waste like any
    // other card before it cuts.
    Press(BoardCard(3));
    EXPECT_EQ(t->CountRibbons(), 1) << "the last ribbon added goes first";
    EXPECT_EQ(o->CountRibbons(), 0);
    EXPECT_TRUE(game().tutorial.isScissorsPlayed);
    // One ribbon from each of the two tied cards, and not the three they had together.
    EXPECT_EQ(profile.ribbonsPlayed, 2);
}

TEST_F(MainGameTest, TheSickleClearsEveryBushAndTheCardsTurnUp) {
    Level l;
    auto bushed = Plain(0, 9, 2, 2);
    bushed->coverType = CardCoverType::BUSH;
    l.cards.push_back(bushed);
    l.cards.push_back(Special<LevelSickleCard>(-3, 2));
    Stock(l, {8});
    Start(std::move(l));
    Card* b = &BoardCard(0);
    EXPECT_TRUE(b->isCovered) << "a bushed card lies face down with nothing on it";
    EXPECT_FALSE(b->isFront);
    Press(BoardCard(1));
    EXPECT_EQ(game().state, GameState::SICKLE);
    // Settle also waits for the sickle effects to run out, not just for flying cards. The 30
    // frames after it leave time for the state to return to NORMAL.
    Settle();
    h->Frames(30);
    EXPECT_EQ(game().state, GameState::NORMAL);
    EXPECT_FALSE(b->isBushCard());
    EXPECT_FALSE(b->isCovered);
    // The card counts as uncovered before it has turned over, so its face is checked a second
    // later.
    h->Frames(60);
    EXPECT_TRUE(b->isFront);
}

TEST_F(MainGameTest, ACoinIsCollectedOnceUncoveredButNotDuringTheOpening) {
    Level l;
    l.cards.push_back(Piece(0, 5001, 0, 2));
    l.cards.push_back(Plain(0, 5, 0.1f, 2.1f));
    l.cards.push_back(Piece(1, 5002, 4, 2));  // free from the start
    Stock(l, {4});
    const int cash = profile.cash;
    // The screen is started by hand because Start runs on until NORMAL and would skip the opening
    // that this test looks into.
    profile.gameMode = ProfileGameMode::NORMAL;
    profile.standardLevel = std::make_shared<Level>(std::move(l));
    h->engine.LoadScene("MainGame");
    h->Frames(30);
    // The piece at x = 4 is free from the first frame, yet nothing is collected while the state is
    // BEGIN.
    EXPECT_EQ(game().state, GameState::BEGIN);
    EXPECT_EQ(profile.collectedEmeralds.size(), 0u);
    RunUntil([&] { return game().state == GameState::NORMAL; }, 600);
    h->Frames(2);
    EXPECT_EQ(profile.collectedEmeralds.size(), 1u) << "collected when the game reaches NORMAL";
    // The coin is still on the board at index 0, so the 5 covering it is index 1. Playing it frees
    // the coin.
    Press(BoardCard(1));
    h->Frames(2);
    // A coin pays 4 when no gold power-up is owned.
    EXPECT_EQ(profile.cash, cash + 4);
    EXPECT_EQ(level().cashCollected, 4);
}

// One row of the coin test: the power-ups owned and the gold that a single coin must then pay.
struct CoinCase {
    const char* name;
    std::vector<int> powerUps;
    int gold;
};
// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// CoinCase; without it a failure would show the parameter as raw bytes.
void PrintTo(const CoinCase& c, std::ostream* os) {
    *os << c.name << " (" << c.gold << " gold)";
}

class CoinGold : public MainGameTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CoinGold, EachGoldPowerUpAddsFourToACoin) {
    Level l;
    l.cards.push_back(Piece(0, 5001, 4, 2));  // free: collected once the game starts
    l.cards.push_back(Plain(0, 9, -4, 2));
    Stock(l, {4});
    // The ids go in before Start, so they are owned when the coin is collected. Each adds 4 to the
    // basic 4: with 2 and 13 together, 4 + 4 + 4 = 12.
    for (int id : GetParam().powerUps) profile.powerUps.push_back(id);
    const int cash = profile.cash;
    Start(std::move(l));
    // The free coin is taken in the frames after NORMAL is reached, not on reaching it.
    h->Frames(2);
    EXPECT_EQ(profile.cash - cash, GetParam().gold);
    EXPECT_EQ(level().cashCollected, GetParam().gold);
}

INSTANTIATE_TEST_SUITE_P(PowerUps, CoinGold,
                         ::testing::Values(CoinCase{"None", {}, 4}, CoinCase{"Id2", {2}, 8},
                                           CoinCase{"Id13", {13}, 8},
                                           CoinCase{"Both", {2, 13}, 12}),
                         [](const ::testing::TestParamInfo<CoinCase>& i) {
                             // GoogleTest wants names that are unique and made of letters and
                             // digits, so the names of the cases hold no blanks or signs.
                             return std::string(i.param.name);
                         });

// Saves what the table holds now and starts the screen again on it, as a resumed game.
class ResumeTest : public MainGameTest {
  protected:
    void Resume() {
        // Must come before the copy, which would otherwise miss what was played since the last
        // save.
        game().RebuildLevelData();
        profile.standardLevel = std::make_shared<Level>(level());
        h->engine.LoadScene("MainGame");
        h->Frames(1);
        // A failed ASSERT returns from Resume alone and not from the test that called it. After a
        // resume the tests ask for their cards again, because the screen has been built anew.
        ASSERT_TRUE(RunUntil([&] { return game().state == GameState::NORMAL; }, 600));
    }
};

TEST_F(ResumeTest, AButterflyIsSavedWithItsCard) {
    Level l;
    auto winged = Plain(2, 9, 0, 2);
    winged->coverType = CardCoverType::BUTTERFLY;
    winged->isButterfly = true;
    l.cards.push_back(winged);
    Stock(l, {4});
    Start(std::move(l));
    ASSERT_TRUE(BoardCard(0).isButterfly());
    // The record is checked before the resume, so a failure shows whether the butterfly was lost
    // in saving or in loading.
    game().RebuildLevelData();
    EXPECT_TRUE(level().cards[0]->isButterfly);
    EXPECT_EQ(level().cards[0]->coverType, CardCoverType::BUTTERFLY);
    Resume();
    EXPECT_TRUE(BoardCard(0).isButterfly()) << "the butterfly is still on the card when resumed";
}

TEST_F(ResumeTest, ABrokenSealStaysBrokenWhenAnotherOfItsTypeIsLeft) {
    // Two clover seals on one card; a clover play breaks one, and only that slot is cleared.
    Level l;
    auto sealed = Plain(1, 9, 4, 2);
    sealed->maxSeals = 2;
    sealed->seals[0] = 2;
    sealed->seals[1] = 2;
    sealed->sealsPoint[0] = 1;
    sealed->sealsPoint[1] = 3;
    l.cards.push_back(sealed);
    l.cards.push_back(Plain(0, 5, -6, 2));
    l.cards.push_back(Plain(3, 11, -2, 2));
    Stock(l, {4});
    Start(std::move(l));
    // The clover 5 fits the 4 and breaks one of the two seals.
    Press(BoardCard(1));
    Settle();
    ASSERT_EQ(BoardCard(0).CountSeals(), 1);
    game().RebuildLevelData();
    // A reference into the current record, used just until Resume starts a new screen on a copy.
    const auto& seals = level().cards[0]->seals;
    // Counting slots that still hold type 2 shows that the broken one was cleared in the record
    // itself; were both kept, the card would come back with two seals.
    EXPECT_EQ(std::count(seals.begin(), seals.end(), 2), 1) << "one seal is left to save";
    Resume();
    EXPECT_EQ(BoardCard(0).CountSeals(), 1);
}

}  // namespace
}  // namespace ks::test
