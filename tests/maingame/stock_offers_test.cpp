// The offers over the stock: each shows only while it applies, stands where it should, and a
// press on it is the stock's own move.
#include "maingame/stock_offers.h"
#include "main_game_fixture.h"
#include "maingame/main_game_ui.h"
#include "ui/button.h"

namespace ks::test {
namespace {

class StockOffersTest : public MainGameTest {
  protected:
    StockOffers& offers() { return *MainGameUI::instance->offers; }
    bool Visible(StockOffer k) {
        const StockOffers::Offer& o = offers().Get(k);
        return o.button->node().isActiveSelf() && o.visiblePer.value > 0.99f;
    }
    // A row of 2, 3, 4, ... (seq 1, 2, 3, ...) on the board, none covering another, and a
    // stock.
    static Level Run(int cards, std::initializer_list<int> stock, int first = 1) {
        Level l;
        for (int i = 0; i < cards; ++i)
            l.cards.push_back(Plain(1, first + i, -7.f + 1.6f * static_cast<float>(i), 2));
        Stock(l, stock);
        return l;
    }
};

TEST_F(StockOffersTest, EndComboStandsOverTheNextStockCardWhileTheRunIsFiveOrMore) {
    // The waste starts on the Ace (the stock's last card); 2..7 are played in a row.
    Start(Run(7, {9, 10, 0}));
    for (int i = 0; i < 4; ++i) {
        Press(BoardCard(0));
        Settle();
    }
    Seconds(0.5f);
    EXPECT_FALSE(Visible(StockOffer::END_COMBO)) << "a run of 4 is no combo";
    Press(BoardCard(0));
    Settle();
    Seconds(0.5f);
    ASSERT_TRUE(Visible(StockOffer::END_COMBO));
    const Vec3 at = offers().Get(StockOffer::END_COMBO).button->node().transform.localPosition;
    const Vec3 next = deck().GetLastCardPosition();
    EXPECT_NEAR(at.x, next.x, 1e-4f);
    EXPECT_NEAR(at.y, next.y, 1e-4f);
    EXPECT_LT(at.z, next.z - 2.9f) << "in front of the stock";
    EXPECT_FALSE(Visible(StockOffer::END_HAND));
    // Pressing it turns the stock, which closes the run.
    offers().Get(StockOffer::END_COMBO).button->onClick();
    Settle();
    Seconds(0.5f);
    EXPECT_EQ(level().currCombo, 0);
    EXPECT_EQ(level().currMulti, 1);
    EXPECT_EQ(deck().GetCardsCount(), 1);
    EXPECT_FALSE(Visible(StockOffer::END_COMBO));
}

TEST_F(StockOffersTest, AnEmptyStockOffersEndHandOrTheRelaxedRedeal) {
    struct Case {
        const char* name;
        ProfileGameMode mode;
        bool endHand, redeal;
    };
    const Case cases[] = {
        {"normal", ProfileGameMode::NORMAL, true, false},
        {"timed", ProfileGameMode::TIMED, true, false},
        {"hard", ProfileGameMode::HARD, true, false},
        {"relaxed", ProfileGameMode::RELAXED, false, true},
    };
    for (const Case& c : cases) {
        // A 6 and a 7 on the board; the 5 under the 10 in the stock would take the 6 after a
        // redeal. The stock is turned once and is then empty.
        Level l = Run(2, {4, 9}, 5);
        Start(std::move(l), c.mode);
        if (c.mode != ProfileGameMode::HARD) {
            EXPECT_FALSE(Visible(StockOffer::END_HAND)) << c.name << ": the stock holds a card";
            PlayerActions::Perform(PlayerAction::TurnStock());
            Settle();
        }
        Seconds(0.5f);
        ASSERT_TRUE(deck().deckCards.empty()) << c.name;
        EXPECT_EQ(Visible(StockOffer::END_HAND), c.endHand) << c.name;
        EXPECT_EQ(Visible(StockOffer::REDEAL), c.redeal) << c.name;
        EXPECT_FALSE(Visible(StockOffer::END_COMBO)) << c.name;
    }
}

TEST_F(StockOffersTest, EndHandEndsTheLevelAndTheOffersLeaveWithTheStock) {
    Start(Run(2, {9}));
    Seconds(0.5f);
    ASSERT_TRUE(Visible(StockOffer::END_HAND));
    offers().Get(StockOffer::END_HAND).button->onClick();
    EXPECT_TRUE(game().isInWinState() || game().state == GameState::NOTHING);
    Seconds(1.5f);
    EXPECT_FALSE(Visible(StockOffer::END_HAND));
    EXPECT_TRUE(offers().isHiding);
}

TEST_F(StockOffersTest, AClearedBoardOffersNoEndHand) {
    // The last card played empties the board with the stock empty: the level is won.
    Start(Run(1, {0}));
    Press(BoardCard(0));
    Settle();
    Seconds(0.5f);
    EXPECT_FALSE(Visible(StockOffer::END_HAND));
    EXPECT_FALSE(Visible(StockOffer::REDEAL));
}

}  // namespace
}  // namespace ks::test
