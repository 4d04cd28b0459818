// The "Mahjong" screen driven headless through the pointer and the keys: selecting and
// matching, undo and redo, hints, shuffles, winning a layout, a dead end, best times.
#include <gtest/gtest.h>

#include "bonus/bonus_pop_ups.h"
#include "bonus/game_timer.h"
#include "engine/random.h"
#include "engine_test_util.h"
#include "mahjong/mahjong_highscores.h"
#include "mahjong/mahjong_settings.h"
#include "mahjong/mahjong_solver.h"
#include "mahjong/screen/mahjong_bot.h"
#include "mahjong/screen/mahjong_game.h"
#include "profile/profile_manager.h"
#include "profile/records/profile.h"
#include "serial/record_codec.h"
#include "ui/ui_hooks.h"

namespace ks {
namespace {

// Puts a profile, text hooks and a deal setting of its own into the shared state for as long as
// the object lives, and runs the game on a headless engine. One object must be gone before the
// next is made, or the saved values would be restored in the wrong order.
struct MahjongScreen {
    test::HeadlessEngine h;
    Profile profile;
    // This and the saved hooks are member initialisers, so they take the old values before the
    // constructor body overwrites them.
    Profile* previous = ProfileManager::profile;
    UiHooks previousHooks = UiHooks::Shared();

    MahjongScreen(int layout, uint64_t seed, bool solvable) {
        profile.profileName = "Tester";
        profile.currMahjongLevel = layout;
        ProfileManager::profile = &profile;
        MahjongSettings::dealSolvableForRun = solvable;
        MahjongGame::Register();
        // Keys without a template come back as themselves. The two counters need a {0} so that
        // tests can look for the number in the label.
        UiHooks::Shared().text = [](std::string_view key) -> std::string {
            if (key == "MiniPairs") return "Pairs: {0}";
            if (key == "MiniTiles") return "Tiles: {0}";
            return std::string(key);
        };
        // Seeding comes before Load, so a deal drawn from the shared generator repeats on each
        // run.
        Random::Shared().Seed(seed);
    }
    ~MahjongScreen() {
        ProfileManager::profile = previous;
        // The setting ends up false whatever it was before, unlike the profile and the hooks,
        // which get their earlier values back.
        MahjongSettings::dealSolvableForRun = false;
        UiHooks::Shared() = previousHooks;
    }
    MahjongGame& Load() {
        h.engine.LoadScene(MahjongGame::kName);
        h.Frames(2);
        return *MahjongGame::instance;
    }
    // Takes the way of a real player, from world position through the pointer, whereas
    // TokenClicked and Perform call the game directly.
    void ClickTile(MahjongGame& g, int tile) { h.ClickWorld(g.TileWorldPosition(tile)); }
};

// Lists the kinds by tile index, the order in which the solver expects them for a layout built
// from the same places.
std::vector<int> Kinds(const MahjongBoard& b) {
    std::vector<int> k;
    for (int i = 0; i < b.size(); ++i) k.push_back(b.tile(i).kind);
    return k;
}

TEST(MahjongScreen, PointerSelectsMatchesAndUndoes) {
    MahjongScreen s(1, 3, false);
    MahjongGame& g = s.Load();
    ASSERT_EQ(g.board.tilesLeft(), 144);
    ASSERT_FALSE(g.board.pairs().empty());
    const MahjongPair p = g.board.pairs().front();
    // Clicking the same tile twice clears the selection.
    s.ClickTile(g, p.t1);
    // The picked tile is given by its index, and -1 stands for no selection.
    EXPECT_EQ(g.board.picked(), p.t1);
    s.ClickTile(g, p.t1);
    EXPECT_EQ(g.board.picked(), -1);
    s.ClickTile(g, p.t1);
    s.ClickTile(g, p.t2);
    EXPECT_FALSE(g.board.isPresent(p.t1));
    EXPECT_FALSE(g.board.isPresent(p.t2));
    EXPECT_EQ(g.board.tilesLeft(), 142);
    EXPECT_NE(g.TilesLabel().find("142"), std::string::npos);
    // Z undoes, Shift+Z redoes.
    s.h.backend.TapKey(Key::Z);
    s.h.Frames(2);
    EXPECT_EQ(g.board.tilesLeft(), 144);
    EXPECT_TRUE(g.board.isPresent(p.t1));
    // Shift has to be down while the game handles Z, or the key would count as an undo, so it is
    // let go only after the frames have run.
    s.h.backend.PressKey(Key::SHIFT);
    s.h.backend.TapKey(Key::Z);
    s.h.Frames(4);
    s.h.backend.ReleaseKey(Key::SHIFT);
    s.h.Frames(2);
    EXPECT_EQ(g.board.tilesLeft(), 142);
}

// Every move the pointer and the keys make is told as an action (the lines a recording
// writes); Perform refuses what cannot be done now and tells nothing of it.
TEST(MahjongScreen, MovesAreToldAsActionsAndPerformRefusesTheImpossible) {
    MahjongScreen s(1, 3, false);
    std::vector<MahjongAction> told;
    // Connected before the scene loads, so an action told during loading would show up in the list
    // too.
    const int token = MahjongGame::actions.performed.Connect(
        [&](const MahjongAction& a, uint64_t) { told.push_back(a); });
    MahjongGame& g = s.Load();
    const MahjongPair p = g.board.pairs().front();
    int blocked = 0;
    while (g.board.isFree(blocked)) ++blocked;
    // The indices -1 and size() lie just outside the board, the blocked tile is on it but not
    // free, and with no move made there is nothing to undo or redo.
    for (const MahjongAction& a :
         {MahjongAction::ClickTile(-1), MahjongAction::ClickTile(g.board.size()),
          MahjongAction::ClickTile(blocked), MahjongAction::Of(MahjongActionKind::UNDO),
          MahjongAction::Of(MahjongActionKind::REDO)})
        EXPECT_FALSE(g.Perform(a)) << a.Describe();
    EXPECT_TRUE(told.empty());
    // One tile goes through the pointer and its partner through Perform, which shows that both
    // ways tell the same kind of action.
    s.ClickTile(g, p.t1);
    ASSERT_TRUE(g.Perform(MahjongAction::ClickTile(p.t2)));
    EXPECT_EQ(g.board.tilesLeft(), 142);
    s.h.backend.TapKey(Key::Z);
    s.h.Frames(2);
    s.h.backend.TapKey(Key::H);
    s.h.Frames(2);
    s.h.backend.TapKey(Key::S);
    s.h.Frames(2);
    const std::vector<MahjongAction> expected = {
        MahjongAction::ClickTile(p.t1), MahjongAction::ClickTile(p.t2),
        MahjongAction::Of(MahjongActionKind::UNDO), MahjongAction::Of(MahjongActionKind::HINT),
        MahjongAction::Of(MahjongActionKind::SHUFFLE)};
    EXPECT_EQ(told, expected);
    // The signal is static and the handler refers to the local list, so it must be disconnected
    // before that list goes out of scope.
    MahjongGame::actions.performed.Disconnect(token);
}

TEST(MahjongScreen, KeysTravelPickHintAndShuffle) {
    MahjongScreen s(2, 5, false);
    MahjongGame& g = s.Load();
    s.h.backend.TapKey(Key::RIGHT);
    s.h.Frames(2);
    ASSERT_GE(g.focusTile, 0);
    EXPECT_TRUE(g.board.isFree(g.focusTile));
    const int first = g.focusTile;
    s.h.backend.TapKey(Key::RIGHT);
    s.h.Frames(2);
    EXPECT_NE(g.focusTile, first);
    EXPECT_TRUE(g.board.isFree(g.focusTile));
    s.h.backend.TapKey(Key::ENTER);
    s.h.Frames(2);
    EXPECT_EQ(g.board.picked(), g.focusTile);
    s.h.backend.TapKey(Key::H);
    s.h.Frames(2);
    ASSERT_TRUE(g.hint);
    EXPECT_TRUE(
        MahjongBoard::AreTokensMatch(g.board.tile(g.hint->t1).kind, g.board.tile(g.hint->t2).kind));
    // A shuffle keeps the set and the places; the pairs counter follows the new kinds.
    auto before = Kinds(g.board);
    s.h.backend.TapKey(Key::S);
    s.h.Frames(2);
    auto after = Kinds(g.board);
    // The kinds are compared in place order first, since sorting them would hide that the shuffle
    // moved anything.
    EXPECT_NE(before, after);
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(before, after);
    EXPECT_NE(g.PairsLabel().find(std::to_string(g.board.pairs().size())), std::string::npos);
    // No pair was removed in this test, so this shows that the shuffle itself is not a step that
    // can be undone.
    EXPECT_FALSE(g.board.canUndo());
}

TEST(MahjongScreen, WinningLayoutThreeKeepsTheRecord) {
    MahjongScreen s(3, 9, true);
    MahjongGame& g = s.Load();
    // The layout is rebuilt from the board's own places in index order, so the tile numbers in the
    // solver's moves are valid on the board.
    std::vector<MahjongLayoutTile> places;
    for (int i = 0; i < g.board.size(); ++i) places.push_back(g.board.tile(i).place);
    const MahjongLayout layout(places);
    const auto r = MahjongSolver(layout).Solve(Kinds(g.board));
    ASSERT_EQ(r.outcome, MahjongSolveOutcome::SOLVED);
    s.h.Frames(60);  // a second on the clock
    // The order matters: a later pair may be free only once the earlier ones are gone.
    for (const auto& [a, b] : r.moves) {
        s.ClickTile(g, a);
        s.ClickTile(g, b);
    }
    EXPECT_TRUE(g.isWon());
    EXPECT_FALSE(g.isLost());
    EXPECT_TRUE(g.summary->isShowed());
    EXPECT_FALSE(g.losePopUp->isShowed());
    EXPECT_TRUE(s.profile.mahjongLevelsPlayed[2]);
    EXPECT_EQ(s.profile.bonusGamesWon, 1);
    // The record is in list element 2, in the file too.
    const auto bytes = s.h.engine.storage().Read(MahjongHighscores::kFile);
    ASSERT_TRUE(bytes);
    MahjongHighscoreContainer c;
    ASSERT_TRUE(serial::Decode(*bytes, c));
    // Layout 3 sits at index 2, and the other lists must stay empty, so a record filed under the
    // wrong layout is caught.
    for (int i = 0; i < MahjongHighscoreContainer::kLayouts; ++i)
        EXPECT_EQ(c.mahjongs[static_cast<size_t>(i)]->records.size(), i == 2 ? 1u : 0u) << i;
    // A new deal: the timer starts again and there is nothing to undo.
    g.StartGameAgain();
    EXPECT_EQ(g.timer->timer, 0);
    EXPECT_FALSE(g.board.canUndo());
    EXPECT_EQ(g.board.tilesLeft(), 144);
}

TEST(MahjongScreen, ADeadEndShowsTheLosePopUp) {
    // Greedy play (always the first pair) runs into a dead end on some plain deal.
    bool lost = false;
    // Stops at the first lost deal. Deals that the greedy play happens to clear are skipped, and
    // the test fails if none of the 30 seeds is lost.
    for (uint64_t seed = 1; seed <= 30 && !lost; ++seed) {
        MahjongScreen s(1, seed, false);
        MahjongGame& g = s.Load();
        // Each round takes away two tiles, so the loop ends after at most 72 rounds, with the
        // table cleared or with no pair left.
        while (!g.board.pairs().empty() && !g.isWon()) {
            const MahjongPair p = g.board.pairs().front();
            g.TokenClicked(p.t1);
            g.TokenClicked(p.t2);
        }
        s.h.Frames(2);
        if (g.isWon()) continue;
        lost = true;
        EXPECT_TRUE(g.isLost());
        EXPECT_TRUE(g.losePopUp->isShowed());
        EXPECT_FALSE(g.summary->isShowed());
        EXPECT_EQ(s.profile.bonusGamesWon, 0);
    }
    EXPECT_TRUE(lost);
}

TEST(MahjongScreen, ResettingLayoutSevenEmptiesItsListOnly) {
    MahjongScreen s(7, 1, false);
    MahjongHighscoreContainer c;
    // The neighbours 6 and 8 get a record as well, so a reset that is off by one would empty the
    // wrong list and be noticed.
    for (int n : {6, 7, 8}) {
        auto rec = std::make_shared<BonusHighscoreRecord>();
        rec->time = "01:00";
        rec->timer = 60;
        MahjongHighscores::Of(c, n).records.push_back(rec);
    }
    // Saved before the scene loads, so that the game starts with these records in its storage.
    ASSERT_TRUE(MahjongHighscores::Save(s.h.engine.storage(), c));
    MahjongGame& g = s.Load();
    g.GoReset();
    s.h.Frames(2);
    g.ResetTheHighscores();
    const auto bytes = s.h.engine.storage().Read(MahjongHighscores::kFile);
    ASSERT_TRUE(bytes);
    MahjongHighscoreContainer after;
    ASSERT_TRUE(serial::Decode(*bytes, after));
    // Layout n is element n - 1, so layouts 6, 7 and 8 are read at 5, 6 and 7.
    EXPECT_EQ(after.mahjongs[5]->records.size(), 1u);
    EXPECT_EQ(after.mahjongs[6]->records.size(), 0u);
    EXPECT_EQ(after.mahjongs[7]->records.size(), 1u);
}

TEST(MahjongScreen, TheSolvableSettingIsOffByDefaultAndKeptInItsFile) {
    MahjongScreen s(4, 13, false);
    MahjongGame& g = s.Load();
    EXPECT_FALSE(g.solvableDeal);
    // The switch is in the file at once, but the test starts a new deal before it expects the
    // table to be a solvable one.
    g.SwitchSolvable();
    EXPECT_TRUE(MahjongSettings::Load(s.h.engine.storage()).isSolvableOnly);
    g.StartGameAgain();
    EXPECT_TRUE(g.solvableDeal);
    std::vector<MahjongLayoutTile> places;
    for (int i = 0; i < g.board.size(); ++i) places.push_back(g.board.tile(i).place);
    const MahjongLayout layout(places);
    EXPECT_EQ(MahjongSolver(layout).Solve(Kinds(g.board)).outcome, MahjongSolveOutcome::SOLVED);
    g.SwitchSolvable();
    EXPECT_FALSE(MahjongSettings::Load(s.h.engine.storage()).isSolvableOnly);
}

TEST(MahjongScreen, TheBotClearsASolvableDealWithThePointer) {
    MahjongScreen s(5, 21, true);
    // The bot hangs under the persistent node and is added before the scene loads. It gets the
    // same layout and seed as the screen, and the backend through which it moves the pointer.
    MahjongBot& bot = s.h.engine.persistent().AddChild("Bot").Add<MahjongBot>(5, 21, &s.h.backend);
    MahjongGame& g = s.Load();
    // The limit of 5000 frames makes a bot that gets stuck fail the test instead of running
    // forever.
    for (int i = 0; i < 5000 && !bot.isDone(); ++i) s.h.Frames(1);
    ASSERT_TRUE(bot.isDone());
    EXPECT_EQ(bot.result().error, "");
    EXPECT_TRUE(bot.result().won);
    // A full table of 144 tiles is cleared in 72 pairs.
    EXPECT_EQ(bot.result().pairs, 72);
    EXPECT_TRUE(g.summary->isShowed());
    EXPECT_TRUE(s.profile.mahjongLevelsPlayed[4]);
    EXPECT_NE(bot.result().ToJson().find("\"won\":true"), std::string::npos);
}

}  // namespace
}  // namespace ks
