// The board's fit to the window: every card inside the window and off the head-up display,
// and no larger scale would fit, over window shapes and packaged levels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/random.h"
#include "engine_test_util.h"
#include "main_game_fixture.h"
#include "maingame/board.h"
#include "maingame/card_geometry.h"
#include "maingame/deck.h"
#include "maingame/game_logic.h"
#include "maingame/main_game_bot.h"
#include "maingame/main_game_profile.h"
#include "maingame/main_game_screen.h"
#include "maingame/main_game_ui.h"
#include "maingame/player_actions.h"
#include "maingame/table.h"
#include "maingame/table_layout.h"
#include "maingame/waste.h"
#include "profile/constants.h"

namespace ks::test {
namespace {

using table_layout::Box;

struct WindowSize {
    int w, h;
};
constexpr WindowSize kSizes[] = {{800, 600},   {1024, 768},  {1280, 720}, {1920, 1080},
                                 {2560, 1440}, {3840, 2160}, {1080, 1920}};

Box CardBox(Vec2 centre, float w, float h) {
    Box b;
    b.Add({centre.x - w / 2, centre.y - h / 2});
    b.Add({centre.x + w / 2, centre.y + h / 2});
    return b;
}

// Boards made in the test: one wide row, one tall column, a small pyramid.
std::vector<Box> Row(int n) {
    std::vector<Box> out;
    for (int i = 0; i < n; ++i)
        out.push_back(CardBox({(static_cast<float>(i) - static_cast<float>(n - 1) / 2) * 1.3f, 1},
                              1.2f, 1.7f));
    return out;
}
std::vector<Box> Column(int n) {
    std::vector<Box> out;
    for (int i = 0; i < n; ++i)
        out.push_back(CardBox({0, 4 - 0.6f * static_cast<float>(i)}, 1.2f, 1.7f));
    return out;
}
std::vector<Box> Pyramid() {
    std::vector<Box> out;
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i <= row; ++i)
            out.push_back(CardBox({(static_cast<float>(i) - static_cast<float>(row) / 2) * 1.3f,
                                   2 - 0.9f * static_cast<float>(row)},
                                  1.2f, 1.7f));
    return out;
}

TEST(TableLayout, TheBoardGetsTheLargestPlaceOffTheDisplay) {
    const std::vector<std::vector<Box>> boards = {Row(13), Row(3), Column(12), Pyramid()};
    for (const WindowSize& size : kSizes)
        for (size_t k = 0; k < boards.size(); ++k) {
            SCOPED_TRACE("window " + std::to_string(size.w) + "x" + std::to_string(size.h) +
                         ", board " + std::to_string(k));
            const float h = 10, w = h * static_cast<float>(size.w) / static_cast<float>(size.h);
            const table_layout::Layout l = table_layout::Fit(w, h, boards[k]);
            const std::vector<Box> hud = table_layout::HudBoxes(w, h, l.tableScale);
            for (const Box& c : boards[k]) {
                Box placed;
                placed.Add(l.boardOrigin + c.min * l.boardScale);
                placed.Add(l.boardOrigin + c.max * l.boardScale);
                EXPECT_GE(placed.min.x, -w / 2);
                EXPECT_LE(placed.max.x, w / 2);
                EXPECT_GE(placed.min.y, -h / 2);
                EXPECT_LE(placed.max.y, h / 2);
                for (const Box& b : hud) EXPECT_FALSE(placed.Overlaps(b));
            }
            // At the largest scale, or one a little larger finds no place.
            Vec2 at;
            if (l.boardScale < table_layout::kMaxBoardScale - 1e-4f) {
                EXPECT_FALSE(table_layout::FindPlace(w, h, l.tableScale, boards[k],
                                                     l.boardScale * 1.01f, at));
            }
            // Centred across the window.
            Box all;
            for (const Box& c : boards[k]) {
                all.Add(l.boardOrigin + c.min * l.boardScale);
                all.Add(l.boardOrigin + c.max * l.boardScale);
            }
            EXPECT_NEAR(all.centre().x, 0, 1e-3f);
        }
}

TEST(TableLayout, AShortWideBoardFillsTheWidthAndASmallOneStopsAtTheLargestScale) {
    // 16:9: thirteen cards in a row take the window's width but for the margins.
    const table_layout::Layout wide = table_layout::Fit(17.7778f, 10, Row(13));
    Box all;
    for (const Box& c : Row(13)) {
        all.Add(c.min);
        all.Add(c.max);
    }
    EXPECT_NEAR(all.width() * wide.boardScale, 17.7778f - 2 * table_layout::kMargin, 0.1f);
    // Three cards would grow past a quarter of the window's height; they stop there.
    EXPECT_FLOAT_EQ(table_layout::Fit(17.7778f, 10, Row(3)).boardScale,
                    table_layout::kMaxBoardScale);
    // A narrower window shrinks the stock row with it, never the other way.
    EXPECT_NEAR(table_layout::Fit(13.3333f, 10, Row(3)).tableScale, 0.75f, 1e-4f);
    EXPECT_FLOAT_EQ(table_layout::Fit(26.6667f, 10, Row(3)).tableScale, 1.f);
}

// The world box of a node's picture.
bool PictureBox(const Node& n, Box& out) {
    const Sprite* s = n.sprite();
    if (!s) return false;
    const Affine2 m = n.WorldMatrix();
    out = Box{};
    for (float fx : {0.f, 1.f})
        for (float fy : {0.f, 1.f})
            out.Add(m.Apply({(fx - s->pivot.x) * s->size.x, (fy - s->pivot.y) * s->size.y}));
    return true;
}

void CollectPictures(const Node& n, std::vector<Box>& out, const std::string& path) {
    Box b;
    if (PictureBox(n, b)) out.push_back(b);
    for (const auto& c : n.children()) CollectPictures(*c, out, path + "/" + c->name);
}

// Everything of the head-up display that the board must leave clear, from the screen's
// own nodes: the plaques and the buttons in the corners, the top bar, the stock and its
// tray, the waste's slot, the combo panel, the undo button, the offers and the held cards.
std::vector<Box> DisplayBoxes(const MainGameUI& ui) {
    std::vector<Box> out;
    if (ui.hud)
        for (const auto& c : ui.hud->children()) CollectPictures(*c, out, c->name);
    if (const Node* canvas = ui.hud ? ui.hud->parent() : nullptr)
        if (const Node* bar = canvas->Child("RemoveSelectedText"); bar && bar->isActive())
            CollectPictures(*bar, out, "");
    if (Table::instance)
        for (const auto& c : Table::instance->node().children()) {
            const std::string& n = c->name;
            if (n == "Deck" || n == "Waste" || n == "ComboPanel" || n == "Undo" ||
                n == "StockOffers" || n == "HeldWildCard")
                CollectPictures(*c, out, n);
        }
    return out;
}

Box CardWorldBox(const Card& c) {
    const Affine2 m = c.node().WorldMatrix();
    const Vec2 half = c.OutlineSize() * (c.isResource() ? 0.575f : 0.5f);
    Box b;
    for (const Vec2 p : {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, Vec2{half.x, half.y},
                         Vec2{-half.x, half.y}})
        b.Add(m.Apply(p));
    return b;
}

bool Inside(const Box& b, const Box& window) {
    constexpr float kEps = 1e-3f;
    return b.min.x >= window.min.x - kEps && b.max.x <= window.max.x + kEps &&
           b.min.y >= window.min.y - kEps && b.max.y <= window.max.y + kEps;
}

// Level 1, the middle of the standard campaign, the collector's last, and the widest (309)
// and tallest (21) boards of the packaged levels.
constexpr int kLevels[] = {1, 150, 320, 309, 21};

TEST(TableLayoutScreen, CardsFillTheWindowAndLeaveTheDisplayClear) {
    for (const int level : kLevels)
        for (const WindowSize& size : kSizes) {
            SCOPED_TRACE("level " + std::to_string(level) + ", window " + std::to_string(size.w) +
                         "x" + std::to_string(size.h));
            HeadlessEngine h;
            h.backend.Resize(size.w, size.h);
            MainGameScreen::Register();
            Constants::isCE = level > 200;
            Random::Shared().Seed(7);
            MainGameBot::Options o;
            o.level = level;
            // Every power-up button and the stock's counter show, and three held cards.
            for (int id = 1; id <= 28; ++id) o.powerUps.push_back(id);
            o.wildCards = {0, 5, 13};
            Profile p = MainGameBot::MakeProfile(o);
            MainGameProfile::SetOverride(&p);
            h.engine.LoadScene("MainGame");
            for (int i = 0; i < 900; ++i) {
                h.engine.Step();
                const GameLogic* g = GameLogic::instance;
                if (i > 10 && g && g->state == GameState::NORMAL && !g->isAnyCardFlying()) break;
            }
            ASSERT_TRUE(GameLogic::instance && Board::instance && MainGameUI::instance);
            ASSERT_EQ(GameLogic::instance->state, GameState::NORMAL);
            h.Frames(5);  // the display settles on the window (anchors, plaque sizes)

            const Camera& cam = h.engine.camera();
            Box window;
            window.Add(cam.ScreenToWorld({0, 0}));
            window.Add(cam.ScreenToWorld({static_cast<float>(size.w), static_cast<float>(size.h)}));
            const std::vector<Box> display = DisplayBoxes(*MainGameUI::instance);
            ASSERT_GT(display.size(), 10u);

            const CardList& cards = Board::instance->boardCards;
            ASSERT_FALSE(cards.empty());
            auto offTheDisplay = [&](const std::vector<Box>& boxes) {
                for (const Card* c : cards) {
                    const Box b = CardWorldBox(*c);
                    EXPECT_TRUE(Inside(b, window)) << c->node().name;
                    for (const Box& d : boxes)
                        EXPECT_FALSE(b.Overlaps(d))
                            << c->node().name << " at " << b.min.x << "," << b.min.y << " - "
                            << b.max.x << "," << b.max.y << " over " << d.min.x << "," << d.min.y
                            << " - " << d.max.x << "," << d.max.y;
                }
            };
            offTheDisplay(display);
            for (const Card* c : Deck::instance->deckCards)
                EXPECT_TRUE(Inside(CardWorldBox(*c), window));
            for (const Card* c : Waste::instance->wasteCards)
                EXPECT_TRUE(Inside(CardWorldBox(*c), window));

            // As large as the rule allows: at the largest scale, or a little larger finds
            // no place.
            const table_layout::Layout& l = Table::instance->layout();
            const float worldScale = Board::instance->node().WorldMatrix().ScaleX();
            EXPECT_NEAR(worldScale, l.boardScale, 1e-3f);
            Vec2 at;
            if (l.boardScale < table_layout::kMaxBoardScale - 1e-4f) {
                EXPECT_FALSE(table_layout::FindPlace(window.width(), window.height(), l.tableScale,
                                                     Board::instance->layoutCards,
                                                     l.boardScale * 1.01f, at));
            }
            const float ppu = cam.pixelsPerUnit();
            const Vec2 card{card_geometry::kCardWidth, card_geometry::kCardHeight};
            std::printf("level %d at %dx%d: board card %.0fx%.0f px, stock card %.0fx%.0f px\n",
                        level, size.w, size.h, worldScale * card.x * ppu, worldScale * card.y * ppu,
                        l.tableScale * card.x * ppu, l.tableScale * card.y * ppu);

            // The wand's hint at the top shows while a card is to be picked: still clear.
            PlayerActions::Perform(PlayerAction::Of(PlayerActionKind::REMOVE_SELECTED));
            h.Frames(60);
            const Node* bar = MainGameUI::instance->hud->parent()->Child("RemoveSelectedText");
            ASSERT_TRUE(bar && bar->isActive());
            offTheDisplay(DisplayBoxes(*MainGameUI::instance));
            MainGameProfile::SetOverride(nullptr);
            Constants::isCE = false;
        }
}

class TableResizeTest : public MainGameTest {
  protected:
    float WorldScale(const Card& c) { return c.node().WorldMatrix().ScaleX(); }
    float BoardWorldScale() { return board().node().WorldMatrix().ScaleX(); }
};

// A card played from the board lands on the waste at the stock row's size; taken back after
// the window changed shape, it flies to its own place on the board, at the board's new size.
TEST_F(TableResizeTest, APlayTakenBackAfterAResizeLandsOnItsPlaceOnTheBoard) {
    Level l;
    // A row wide enough to fill a 16:9 window's width.
    l.cards.push_back(Plain(0, 5, -6, 1));
    for (int i = 1; i < 9; ++i)
        l.cards.push_back(Plain(1, 9, -6 + 1.5f * static_cast<float>(i), 1));
    Stock(l, {4});
    Start(std::move(l));
    Card& c = BoardCard(0);
    const Vec3 place = c.node().transform.localPosition;
    const float before = BoardWorldScale();
    EXPECT_GT(before, 1.1f) << "the row grows past the stock row's size";
    EXPECT_NEAR(WorldScale(c), before, 1e-3f);

    Press(c);
    // Half way to the waste the card is between the board's size and the waste's.
    h->Frames(8);
    ASSERT_EQ(c.state, CardState::FLY);
    EXPECT_LT(WorldScale(c), before - 0.01f);
    EXPECT_GT(WorldScale(c), 1.01f);
    Settle();
    ASSERT_EQ(c.state, CardState::WASTE);
    EXPECT_NEAR(WorldScale(c), 1, 1e-3f);

    h->backend.Resize(800, 600);
    h->Frames(2);
    const float after = BoardWorldScale();
    EXPECT_LT(after, before - 0.05f) << "a 4:3 window has less room";
    ASSERT_TRUE(Undo::instance->UndoMove());
    // The window changes again while the card flies back.
    h->Frames(5);
    h->backend.Resize(1920, 1200);
    Settle();
    ASSERT_EQ(c.state, CardState::BOARD);
    EXPECT_EQ(c.node().parent(), &board().node());
    EXPECT_NEAR(c.node().transform.localPosition.x, place.x, 1e-4f);
    EXPECT_NEAR(c.node().transform.localPosition.y, place.y, 1e-4f);
    EXPECT_NEAR(c.node().transform.scale.x, 1, 1e-5f);
    EXPECT_NEAR(WorldScale(c), BoardWorldScale(), 1e-3f);
    // Still the same board: the card is found where the pointer sees it.
    const Vec2 at = c.node().WorldPosition().xy();
    h->ClickWorld(at);
    Settle();
    EXPECT_EQ(c.state, CardState::WASTE) << "the 5 fits the 4 again, pressed where it lies";
}

}  // namespace
}  // namespace ks::test
