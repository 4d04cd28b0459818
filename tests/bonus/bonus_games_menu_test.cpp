// The bonus games menu: locks and prices, starting a game, and coming back to the menu.
#include <gtest/gtest.h>

#include <chrono>

#include "bonus/bo_sol_solver.h"
#include "bonus/bonus_games_pop_up.h"
#include "bonus/bonus_highscores.h"
#include "bonus/screen/bo_sol_bot.h"
#include "bonus/screen/bo_sol_game.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "engine/random.h"
#include "engine_test_util.h"
#include "profile/game_options.h"
#include "profile/global_object.h"
#include "profile/profile_manager.h"
#include "profile/records/profile.h"
#include "serial/record_codec.h"
#include "ui/button.h"
#include "ui/darker.h"
#include "ui/info_pop_up.h"
#include "ui/tick_box.h"
#include "ui/ui_container.h"
#include "ui/ui_hooks.h"

namespace ks {
namespace {

// MenuScreen is registered as a bare function and takes only the scene, so this flag is how a test
// tells it which menu to build. It is read while the scene is built; ~MenuRun resets it for the
// next test.
bool collectorsMenu = false;

// Builds the menu scene for both registered names. The way out passed to the pop-up is MAIN_MENU
// even for "CEScreen", so the scene's name does not decide where a game returns to.
void MenuScreen(Scene& scene) {
    Node& canvas = scene.root().AddChild("Canvas");
    canvas.SetLayer("UI");
    UIContainer& c = canvas.Add<UIContainer>();
    c.darker = &Darker::Create(canvas, -0.005f);
    InfoPopUp::Create(canvas, c);
    BonusGamesPopUp::Create(canvas, c, BonusScreenOut::MAIN_MENU, collectorsMenu);
}

// Member order matters here: the engine is built from the save folder's path and the backend, so
// both are declared before it and outlive it. The player manager uses the engine's storage and is
// therefore destroyed before the engine.
struct MenuRun : ::testing::Test {
    test::TempDir saves;
    HeadlessBackend backend{1920, 1080};
    Engine engine{backend, Resources(KS_BUILD_DATA_DIR), Storage(saves.path)};
    std::unique_ptr<ProfileManager> players;
    // Copied before the constructor body runs, so the destructor can put back the shared hooks
    // whatever set-up or a test did to them.
    UiHooks savedHooks = UiHooks::Shared();

    MenuRun() {
        SceneRegistry::Shared().Clear();
        SceneRegistry::Shared().Register("TitleScreen", &MenuScreen);
        SceneRegistry::Shared().Register("CEScreen", &MenuScreen);
        BoSolGame::Register();
        GlobalObject::Create(engine.persistent());
        players = std::make_unique<ProfileManager>(engine.storage());
        players->Awake();
        players->Start("Anna");
        // A static flag outlives each test. Starting from false lets a test attribute a later true
        // to its own button press.
        GlobalObject::showBonusGamesWindowOnMainMenu = false;
    }
    ~MenuRun() override {
        UiHooks::Shared() = savedHooks;
        SceneRegistry::Shared().Clear();
        collectorsMenu = false;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }
    void Load(const char* screen) {
        engine.LoadScene(screen);
        Frames(130);  // the run starts dark and clears
    }
    // Needs a scene from Load first, because the pop-up's instance is dereferenced unchecked. The
    // 70 frames give it time to open before isWorking is checked.
    BonusGamesPopUp& OpenMenu() {
        BonusGamesPopUp& m = *BonusGamesPopUp::instance;
        m.Show();
        Frames(70);
        EXPECT_TRUE(m.isWorking());
        return m;
    }
    // Searches by game index because a button's place in the list can differ from it: the
    // collectors' list begins with game 12. Returns null if the menu does not list the game.
    BonusGameButton* ButtonOf(BonusGamesPopUp& m, int index) {
        for (BonusGameButton* b : m.gamesButtons)
            if (b->bonusGameIndex == index) return b;
        return nullptr;
    }
    // Clicks through the backend at the button's projected position, so the press takes the same
    // route as a real pointer instead of calling the handler directly.
    void Press(BonusGameButton& b) {
        const Vec3 w = b.button->node().WorldPosition();
        backend.Click(engine.camera().WorldToScreen({w.x, w.y}));
        Frames(4);
    }
};

TEST_F(MenuRun, LockedGameShowsItsPriceAndDoesNothing) {
    Load("TitleScreen");
    Profile& p = *ProfileManager::profile;
    // Game 0 is chosen so that a press on game 5 which wrongly started it would show as a changed
    // index.
    p.currBonusSolitaireLogic = 0;
    BonusGamesPopUp& m = OpenMenu();
    ASSERT_EQ(m.gamesButtons.size(), 12u);
    BonusGameButton& b = *ButtonOf(m, 5);
    EXPECT_TRUE(b.isLocked);
    EXPECT_TRUE(b.lockedImage->isActiveSelf());
    EXPECT_EQ(b.priceLabel->text()->text,
              std::to_string(GlobalObject::instance->bonusSolitairePrice[5]) + " \u2605");
    EXPECT_EQ(b.gameTitle->text()->text, UiHooks::Text("MiniSol_5"));
    Press(b);
    Frames(150);
    EXPECT_EQ(engine.scene()->name(), "TitleScreen");
    EXPECT_EQ(p.currBonusSolitaireLogic, 0);
}

TEST_F(MenuRun, StartingAndLeavingReturnsToTheMenu) {
    Load("TitleScreen");
    Profile& p = *ProfileManager::profile;
    // Unlocked after the scene is built but before the menu opens, so the button has to reflect
    // the profile as it stands at opening.
    p.unlockedBonusSolitaires.push_back(3);
    BonusGamesPopUp& m = OpenMenu();
    BonusGameButton& b = *ButtonOf(m, 3);
    EXPECT_FALSE(b.isLocked);
    EXPECT_FALSE(b.lockedImage->isActiveSelf());
    Press(b);
    EXPECT_EQ(p.currBonusSolitaireLogic, 3);
    EXPECT_EQ(p.bonusSolitaireOut, BonusScreenOut::MAIN_MENU);
    EXPECT_TRUE(GlobalObject::showBonusGamesWindowOnMainMenu);
    EXPECT_FALSE(GlobalObject::showBonusGamesWindowOnMap);
    Frames(200);
    ASSERT_EQ(engine.scene()->name(), "BonusSolitaires");
    ASSERT_TRUE(BoSolGame::instance);
    EXPECT_EQ(BoSolGame::instance->index, 3);
    // The press has already set this flag. Clearing it by hand means the last check passes only if
    // leaving the game sets it again.
    GlobalObject::showBonusGamesWindowOnMainMenu = false;
    BoSolGame::instance->GoBack();
    Frames(70);
    // GoBack does not leave at once: it asks through the info pop-up, and the scene changes after
    // ClickOK.
    ASSERT_TRUE(InfoPopUp::instance && InfoPopUp::instance->isWorking());
    InfoPopUp::instance->ClickOK();
    Frames(200);
    EXPECT_EQ(engine.scene()->name(), "TitleScreen");
    EXPECT_TRUE(GlobalObject::showBonusGamesWindowOnMainMenu) << "the menu reopens";
}

TEST_F(MenuRun, CollectorsMenuListsTheCollectorsGames) {
    // Must be set before Load, since the pop-up is created during scene building.
    collectorsMenu = true;
    Load("CEScreen");
    BonusGamesPopUp& m = OpenMenu();
    ASSERT_EQ(m.gamesButtons.size(), 6u);
    EXPECT_EQ(m.gamesButtons.front()->bonusGameIndex, 12);
    BonusGameButton& b = *ButtonOf(m, 14);
    EXPECT_EQ(b.icon->sprite()->image->key(), BonusGamesPopUp::Icon(14)->key());
    // Counting from 12, game 14 sits at place 2. An icon chosen by place instead of game index
    // would be game 2's, which this rules out.
    EXPECT_NE(BonusGamesPopUp::Icon(14)->svg(), BonusGamesPopUp::Icon(2)->svg());
}

// With the timer off a win pays and counts but keeps no best time.
TEST_F(MenuRun, WinWithTheTimerOffAddsNoBestTime) {
    GlobalObject::instance->isBonusSolitaireTimer = false;
    Profile& p = *ProfileManager::profile;
    p.currBonusSolitaireLogic = 2;  // Spider: the bot wins seed 1 quickly
    const int cash = p.cash;
    // The same seed goes to the shared generator and to the bot, so the bot's game 2, seed 1
    // describes the deal on the table. The bot hangs under the persistent node because it is added
    // before the scene is loaded.
    Random::Shared().Seed(1);
    BoSolBot& bot = engine.persistent().AddChild("Bot").Add<BoSolBot>(2, 1, &backend);
    bot.nodeLimit = 100000;
    engine.LoadScene("BonusSolitaires");
    // Ends as soon as the bot is done, or after 60 * 60 * 5 = 18,000 frames, so a stuck game
    // cannot hang the run.
    for (int i = 0; i < 60 * 60 * 5 && !bot.isDone(); ++i) Frames(1);
    ASSERT_TRUE(bot.result().won) << bot.result().ToJson();
    EXPECT_EQ(p.bonusGamesWon, 1);
    EXPECT_EQ(p.cash, cash + 20);
    auto bytes = engine.storage().Read(BonusHighscores::kFile);
    ASSERT_TRUE(bytes);
    BonusHighscoreContainer c;
    ASSERT_TRUE(serial::Decode(*bytes, c));
    EXPECT_TRUE(c.solitaires[2]->records.empty());
    engine.Destroy(&bot.node());
    Frames(1);
}

// "Winnable deals only": the tick box stores the option in the options file, and a game
// started with it on deals the seed the solver looked at; with it off, the plain deal.
TEST_F(MenuRun, WinnableDealsOnlyIsStoredAndDealsTheSolversDeal) {
    Load("TitleScreen");
    Profile& p = *ProfileManager::profile;
    p.unlockedBonusSolitaires.push_back(1);
    BonusGamesPopUp& m = OpenMenu();
    ASSERT_TRUE(m.winnableOnly);
    EXPECT_FALSE(m.winnableOnly->isOn);
    const Vec3 w = m.winnableOnly->node().WorldPosition();
    backend.Click(engine.camera().WorldToScreen({w.x, w.y}));
    Frames(4);
    EXPECT_TRUE(m.winnableOnly->isOn);
    // Loads the options afresh from storage, which proves the click wrote the file and did not
    // just change the box.
    EXPECT_TRUE(
        GameOptions::Load(engine.storage()).GetBool(GameOptions::kBonusWinnableDealsOnly, false));
    Press(*ButtonOf(m, 1));
    Frames(200);
    ASSERT_EQ(engine.scene()->name(), "BonusSolitaires");
    BoSolGame& g = *BoSolGame::instance;
    for (int i = 0; i < 900 && !(g.isFullyStarted && g.isAtRest()); ++i) Frames(1);
    ASSERT_TRUE(g.winnableDealsOnly);
    // The table is that seed's deal, card for card.
    const BoSolLogic expected = DealBoSol(*g.variant, g.dealSeed);
    // Piles hold card ids, so equal piles only show that the same ids lie in the same places. The
    // loop below compares colour and rank to show that each id is also the same card.
    ASSERT_EQ(g.logic->table.piles, expected.table.piles);
    for (size_t id = 0; id < expected.table.cards.size(); ++id) {
        EXPECT_EQ(g.logic->table.cards[id].color, expected.table.cards[id].color);
        EXPECT_EQ(g.logic->table.cards[id].seq, expected.table.cards[id].seq);
    }
    // The search can run out of time and fall back to a plain seed. Then only the match with
    // dealSeed is checked, and no win is claimed.
    if (g.dealIsWon) {
        BoSolSolver solver;
        solver.nodeLimit = 20000;
        EXPECT_EQ(solver.Solve(*g.logic, g.dealSeed).result, BoSolSolveResult::WON);
    }
    // Off again: the next game is a plain deal.
    ASSERT_TRUE(GameOptions::Store(engine.storage(), GameOptions::kBonusWinnableDealsOnly, false));
    engine.LoadScene("BonusSolitaires");
    Frames(2);
    ASSERT_TRUE(BoSolGame::instance);
    EXPECT_FALSE(BoSolGame::instance->winnableDealsOnly);
}

// Leaving the screen while its search for a winnable deal still runs stops the search.
TEST_F(MenuRun, LeavingDuringTheWinnableSearchStopsIt) {
    // Stored before the load, because the screen takes the option when it starts.
    ASSERT_TRUE(GameOptions::Store(engine.storage(), GameOptions::kBonusWinnableDealsOnly, true));
    ProfileManager::profile->currBonusSolitaireLogic = 9;  // Forty Thieves: searches long
    engine.LoadScene("BonusSolitaires");
    // A single frame is enough to create the screen, while the search for this game is still
    // going.
    Frames(1);
    ASSERT_TRUE(BoSolGame::instance && BoSolGame::instance->winnableDealsOnly);
    // Real time is measured, since a wait that blocks inside a step would not show in the frame
    // count. The clock starts before LoadScene so that a wait anywhere in leaving is included.
    const auto t0 = std::chrono::steady_clock::now();
    engine.LoadScene("TitleScreen");
    Frames(2);
    EXPECT_EQ(engine.scene()->name(), "TitleScreen");
    EXPECT_FALSE(BoSolGame::instance);
    // Without the stop it would wait out most of the search's bound.
    using Ms = std::chrono::duration<double, std::milli>;
    const double waited = Ms(std::chrono::steady_clock::now() - t0).count();
    EXPECT_LT(waited, BoSolGame::kWinnableSearchMs / 2);
}

}  // namespace
}  // namespace ks
