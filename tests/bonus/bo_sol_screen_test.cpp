// The "BonusSolitaires" screen driven headless through the pointer and the keys, and the
// bonus bot winning a deal of every game through it.
#include <gtest/gtest.h>

#include "bonus/bonus_highscores.h"
#include "bonus/bonus_pop_ups.h"
#include "bonus/game_timer.h"
#include "bonus/screen/bo_sol_bot.h"
#include "bonus/screen/bo_sol_game.h"
#include "engine/random.h"
#include "engine_test_util.h"
#include "profile/profile_manager.h"
#include "profile/records/profile.h"
#include "serial/record_codec.h"
#include "ui/button.h"

namespace ks {
namespace {

struct BonusScreen {
    test::HeadlessEngine h;
    Profile profile;
    Profile* previous = ProfileManager::profile;

    explicit BonusScreen(int index, uint64_t seed) {
        profile.profileName = "Tester";
        profile.currBonusSolitaireLogic = index;
        ProfileManager::profile = &profile;
        BoSolGame::Register();
        Random::Shared().Seed(seed);
    }
    ~BonusScreen() { ProfileManager::profile = previous; }

    BoSolGame& Load() {
        h.engine.LoadScene("BonusSolitaires");
        h.Frames(2);
        return *BoSolGame::instance;
    }
    // Runs frames until the table is at rest after the deal or a move.
    void Settle(BoSolGame& g) {
        for (int i = 0; i < 900 && !(g.isFullyStarted && g.isAtRest()); ++i) h.Frames(1);
        ASSERT_TRUE(g.isAtRest());
    }
    Vec2 Px(Vec2 world) { return h.Screen(world); }
    // A drag of `frames` frames from one world point to another.
    void Drag(Vec2 from, Vec2 to, int frames) {
        h.backend.MovePointer(Px(from));
        h.Frames(1);
        h.backend.PressButton(0);
        h.Frames(1);
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            h.backend.MovePointer(Px({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}));
            h.Frames(1);
        }
        h.backend.ReleaseButton(0);
        h.Frames(1);
    }
};

// A card move the player could make now, from a tableau pile.
std::optional<BoSolMove> TableauMove(const BoSolGame& g) {
    for (const BoSolMove& m : g.logic->LegalMoves())
        if (m.type == BoSolMoveType::CARD &&
            g.variant->piles[static_cast<size_t>(g.logic->pileOf(m.card))].kind ==
                BoSolPileKind::TAB &&
            g.logic->FindMatchingPile(m.card) == m.pile)
            return m;
    return std::nullopt;
}

TEST(BoSolScreen, DragDropUndoRedoAndKeys) {
    BonusScreen s(1, 7);  // FreeCell: every card face up, many moves
    BoSolGame& g = s.Load();
    s.Settle(g);
    auto m = TableauMove(g);
    ASSERT_TRUE(m);
    const int from = g.logic->pileOf(m->card);
    // Held for half a second: a drag, dropped where the pointer leaves it.
    s.Drag(g.GrabPoint(m->card), g.DropPoint(m->pile), 30);
    s.Settle(g);
    EXPECT_EQ(g.logic->pileOf(m->card), m->pile);
    g.GoUndo();
    s.Settle(g);
    EXPECT_EQ(g.logic->pileOf(m->card), from);
    s.h.backend.PressKey(Key::SHIFT);
    s.h.Frames(1);
    s.h.backend.TapKey(Key::Z);
    s.h.Frames(2);
    s.h.backend.ReleaseKey(Key::SHIFT);
    s.h.Frames(1);
    s.Settle(g);
    EXPECT_EQ(g.logic->pileOf(m->card), m->pile) << "Shift+Z redoes";
    s.h.backend.TapKey(Key::Z);
    s.h.Frames(2);
    s.Settle(g);
    EXPECT_EQ(g.logic->pileOf(m->card), from) << "Z undoes";

    // A drop where nothing accepts the card puts it back and records nothing.
    const size_t records = g.undo.undos.size();
    s.Drag(g.GrabPoint(m->card), {0, -4.6f}, 30);
    s.Settle(g);
    EXPECT_EQ(g.logic->pileOf(m->card), from);
    EXPECT_EQ(g.undo.undos.size(), records);
}

TEST(BoSolScreen, ShortPressSendsTheCardToTheFirstMatchingPile) {
    BonusScreen s(1, 7);
    BoSolGame& g = s.Load();
    s.Settle(g);
    auto m = TableauMove(g);
    ASSERT_TRUE(m);
    const int target = g.logic->FindMatchingPile(m->card);
    // Released over another place within a quarter second: still a click.
    s.Drag(g.GrabPoint(m->card), {0, -4.6f}, 8);
    s.Settle(g);
    EXPECT_EQ(g.logic->pileOf(m->card), target);
}

TEST(BoSolScreen, KeyboardPicksAPileAndSendsItsCard) {
    BonusScreen s(0, 3);  // Klondike
    BoSolGame& g = s.Load();
    s.Settle(g);
    const int stockBefore = g.logic->count(g.variant->stockPile);
    s.h.backend.TapKey(Key::SPACE);
    s.h.Frames(2);
    s.Settle(g);
    EXPECT_EQ(g.logic->count(g.variant->stockPile), stockBefore - 1) << "Space presses the stock";
    s.h.backend.TapKey(Key::TAB);
    s.h.Frames(2);
    EXPECT_GE(g.focusPile, 0);
    s.h.backend.TapKey(Key::H);
    s.h.Frames(2);
    EXPECT_NE(g.hint.type, BoSolHintType::NONE);
}

TEST(BoSolScreen, DeadEndShowsTheLosePopUpUntilIgnored) {
    BonusScreen s(5, 4);  // Aces Up
    BoSolGame& g = s.Load();
    s.Settle(g);
    EXPECT_FALSE(g.losePopUp->isShowed()) << "the first settle after the deal never loses";
    // A dead end: the stock spent, four tops of four suits, no empty pile.
    BoSolLogic& l = *g.logic;
    const int stock = g.variant->stockPile;
    ASSERT_FALSE(l.isEmpty(stock));
    l.MoveCard(l.cards(stock).front(), g.variant->wastePile);
    for (int t = 0; t < 4; ++t) {
        BoSolCard& c =
            l.table.cards[static_cast<size_t>(l.top(g.variant->tabPiles[static_cast<size_t>(t)]))];
        c.color = t;
        c.seq = 5 + t;
    }
    g.isAnythingGoingOn = true;
    s.h.Frames(90);
    ASSERT_TRUE(g.losePopUp->isShowed());
    EXPECT_TRUE(g.isLost());
    g.losePopUp->buttonIgnore->onClick();
    s.h.Frames(90);
    EXPECT_FALSE(g.losePopUp->isShowed());
    EXPECT_TRUE(g.ignoreLose);
    g.isAnythingGoingOn = true;
    s.h.Frames(90);
    EXPECT_FALSE(g.losePopUp->isShowed()) << "an ignored loss is not shown again";
}

// The bot wins a deal of every game through the screen, by pointer, and its best time is in
// the file, field by field.
class BoSolBotWins : public ::testing::TestWithParam<int> {};

TEST_P(BoSolBotWins, ThroughTheScreen) {
    const int index = GetParam();
    // Deals of each game that the bot wins (the solver finds them within its limit).
    const uint64_t seeds[18] = {2, 1, 1, 1, 7, 18, 1, 1, 1, 3, 2, 2, 3, 3, 1, 4, 1, 1};
    const uint64_t seed = seeds[index];
    BonusScreen s(index, seed);
    BoSolBot& bot =
        s.h.engine.persistent().AddChild("Bot").Add<BoSolBot>(index, seed, &s.h.backend);
    bot.nodeLimit = 100000;
    BoSolGame& g = s.Load();
    // Whenever the table is at rest, every card lies whole between the bars: long piles close
    // up instead of running under the buttons or off the window.
    const Camera& cam = s.h.engine.camera();
    const float halfW = g.cardWidth() / 2, halfH = g.cardWidth() * 0.7f;
    int checks = 0;
    for (int i = 0; i < 60 * 60 * 10 && !bot.isDone(); ++i) {
        s.h.Frames(1);
        if (i % 20 != 0 || !g.isFullyStarted || !g.isAtRest()) continue;
        ++checks;
        for (int id = 0; id < static_cast<int>(g.logic->table.cards.size()); ++id) {
            if (g.logic->pileOf(id) < 0) continue;
            const Vec2 c = g.CardWorldPosition(id);
            ASSERT_GE(c.y - halfH, -cam.height / 2 + BoSolGame::kBottomBar - 0.01f)
                << "card " << id << " at frame " << i;
            ASSERT_LE(c.y + halfH, cam.height / 2 - BoSolGame::kTopBar + 0.01f) << id;
            ASSERT_GE(c.x - halfW, -cam.width() / 2) << id;
            ASSERT_LE(c.x + halfW, cam.width() / 2) << id;
        }
    }
    EXPECT_GT(checks, 3);
    ASSERT_TRUE(bot.isDone());
    EXPECT_TRUE(bot.result().won) << bot.result().ToJson();
    EXPECT_TRUE(g.isWon());
    EXPECT_EQ(s.profile.bonusGamesWon, 1);
    auto bytes = s.h.engine.storage().Read(BonusHighscores::kFile);
    ASSERT_TRUE(bytes);
    BonusHighscoreContainer c;
    ASSERT_TRUE(serial::Decode(*bytes, c));
    ASSERT_EQ(c.solitaires.size(), 18u);
    ASSERT_EQ(c.solitaires[static_cast<size_t>(index)]->records.size(), 1u);
    const auto& r = *c.solitaires[static_cast<size_t>(index)]->records[0];
    EXPECT_EQ(r.profileName, "Tester");
    EXPECT_GT(r.timer, 0);
    EXPECT_EQ(r.time, GameTimer::Format(r.timer));
    s.h.engine.Destroy(&bot.node());
    s.h.Frames(1);
}

INSTANTIATE_TEST_SUITE_P(EveryGame, BoSolBotWins, ::testing::Range(0, 18));

// Cards as large as the window allows: a game of seven columns is sized by its deal, not by
// the longest pile it could ever hold.
TEST(BoSolScreen, CardsAreSizedForTheDealAndTheWindow) {
    BonusScreen s(0, 3);  // Klondike
    BoSolGame& g = s.Load();
    s.Settle(g);
    const float card = g.cardWidth() * 1.4f / s.h.engine.camera().height;
    EXPECT_GT(card, 0.2f) << "a card is more than a fifth of the window's height";
    EXPECT_LE(card, 0.25f + 1e-4f) << "and at most a quarter";
}

}  // namespace
}  // namespace ks
