// The debug mode: the cheats change only what a player could have earned, and the panel and
// its keys are there only after the access code was typed as a name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <tuple>

#include "app/screens.h"
#include "campaign_fixture.h"
#include "debug/cheats.h"
#include "debug/cheats_panel.h"
#include "features/summary.h"
#include "game_screens.h"
#include "maingame/board.h"
#include "maingame/debug_win.h"
#include "maingame/game_logic.h"
#include "maingame/main_game_ui.h"
#include "maingame/play_rules.h"
#include "maingame/records/level.h"
#include "maingame/records/level_res.h"
#include "maingame/wild_card_row.h"
#include "map/map_level.h"
#include "map/map_manager.h"
#include "profile/title/enter_name_pop_up.h"
#include "profile/title/players_pop_up.h"
#include "serial/record_codec.h"
#include "texts/text_format.h"

namespace ks {
namespace {

using test::CampaignScreens;

// Builds a picture's path from its name and size, so two sizes of one view never overwrite each
// other: "cheats" at 800 by 600 becomes extras_cheats_800x600.png. The folder is created first;
// one that already exists is no error.
std::string Shot(const std::string& what, int w, int h) {
    const auto dir = std::filesystem::path(KS_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    return (dir / ("extras_" + what + "_" + std::to_string(w) + "x" + std::to_string(h) + ".png"))
        .string();
}

// Returned by value, so every test changes its own copy of a newly started game.
Profile Player() {
    Profile p = test::Named("Anna");
    p.StartNewGame();
    return p;
}

// One profile runs through all the cheats in turn, so later counts build on what earlier steps
// left in it. Keep the order when adding a step.
TEST(Cheats, GiveOnlyWhatPlayingCouldHaveGiven) {
    const Resources resources(KS_BUILD_DATA_DIR);
    Profile p = Player();
    const int cash = p.cash;
    Cheats::GiveGold(p);
    EXPECT_EQ(p.cash, cash + Cheats::kGold);

    // Emeralds: real ones of real levels, never one twice.
    std::set<int> real;
    // Gathers the emerald ids straight from the level files, independently of the cheat under
    // test. A level that is missing or does not decode is passed over, and the set keeps an id
    // once even if several levels hold it.
    for (int n = 1; n <= 200; ++n) {
        auto bytes = resources.ReadBytes("Levels/Level-" + std::to_string(n));
        Level l;
        // The dynamic_cast gives null for cards that are not resources, and of the resources only
        // those of type 1 are taken.
        if (bytes && serial::Decode(*bytes, l))
            for (const auto& c : l.cards)
                if (const auto* e = dynamic_cast<const LevelRes*>(c.get()); e && e->type == 1)
                    real.insert(e->resId);
    }
    // Since unreadable levels are skipped silently above, this stops the test when too few ids
    // were found for the checks below to mean anything.
    ASSERT_GT(real.size(), 40u);
    const int before = p.CountEmeralds();
    // Counts the real emeralds held before the cheat, so that the later check compares a
    // difference and does not depend on the profile starting with none.
    int realBefore = 0;
    for (int id : real) realBefore += p.isEmeraldCollected(id);
    // Called twice on purpose: the second call has to pass over what the first one gave and still
    // find a full batch.
    EXPECT_EQ(Cheats::GiveEmeralds(p, resources, ProfileFlow::STANDARD), Cheats::kEmeralds);
    EXPECT_EQ(Cheats::GiveEmeralds(p, resources, ProfileFlow::STANDARD), Cheats::kEmeralds);
    EXPECT_EQ(p.CountEmeralds(), before + 2 * Cheats::kEmeralds);
    // Each id in the set adds at most one here. An emerald given twice, or one that no level
    // holds, would leave this sum short even if the profile's own count came out right.
    int collected = 0;
    for (int id : real) collected += p.isEmeraldCollected(id);
    EXPECT_EQ(collected, realBefore + 2 * Cheats::kEmeralds)
        << "every emerald given is a level's own";

    // The return value is the number of levels newly opened: 200 levels less the one already open
    // gives 199, and a repeat finds nothing to do and gives 0.
    EXPECT_EQ(Cheats::UnlockEveryLevel(p, ProfileFlow::STANDARD), 199) << "level 1 was open";
    EXPECT_EQ(Cheats::UnlockEveryLevel(p, ProfileFlow::STANDARD), 0);
    for (int n : {1, 2, 100, 200}) {
        const ProfileLevel* l = p.GetProfileLevel(n, ProfileFlow::STANDARD);
        ASSERT_NE(l, nullptr);
        EXPECT_TRUE(l->isUnlocked);
        EXPECT_FALSE(l->isPlayed) << "unlocked, not played";
    }

    // One card is held beforehand, so the cheat has one place fewer to fill and returns the number
    // of cards it added, not the size of the row.
    p.wildCards.push_back(4);
    EXPECT_EQ(Cheats::FillWildCards(p), Constants::maxWildCards - 1);
    EXPECT_EQ(static_cast<int>(p.wildCards.size()), Constants::maxWildCards);
    EXPECT_EQ(p.wildCards[0], 4) << "the cards held stay";
    EXPECT_EQ(Cheats::FillWildCards(p), 0);

    const std::vector<int> ids = Cheats::AwardIds(resources);
    ASSERT_GE(ids.size(), 25u) << "the packaged award definitions";
    EXPECT_EQ(ids.front(), 1);
    // Award 1 is owned and award 2 is waiting to be shown. Both count as given, so the first grant
    // has to be 3.
    p.awards.push_back(1);
    p.awaitingAwards.push_back(2);
    EXPECT_EQ(Cheats::GrantNextAward(p, ids), 3);
    EXPECT_EQ(Cheats::GrantNextAward(p, ids), 4);
    // The list begins 1, 2, 3, 4 and those are used up by now, so the rest starts at index 4. Each
    // call must return the next id in list order.
    for (size_t i = 4; i < ids.size(); ++i) EXPECT_EQ(Cheats::GrantNextAward(p, ids), ids[i]);
    EXPECT_EQ(Cheats::GrantNextAward(p, ids), 0) << "none left";

    // Marks a tip as shown first, so the check after the reset has something to detect.
    p.AddShowedTip(3);
    Cheats::ShowEveryTipAgain(p);
    EXPECT_FALSE(p.isTipShowed(3));

    // And it all saves and loads as any profile does.
    Profile back;
    ASSERT_TRUE(serial::Decode(serial::Encode(p), back));
    EXPECT_EQ(back.cash, p.cash);
    EXPECT_EQ(back.CountEmeralds(), p.CountEmeralds());
}

// A run from the start of the game with one saved profile. The profile is written before Run() so
// that the game starts with it, and the debug tools are connected without the cheats being
// switched on.
struct DebugRun : CampaignScreens {
    DebugRun() {
        Profile p = Player();
        p.currStandardScreen = ProfileScreen::CASTLE_SCREEN;
        WriteProfiles({p}, 0);
        Run();
        ConnectDebugTools(*engine);
    }
    // Enters a name the way a player does, through the players pop-up and its add button. It needs
    // the title menu on screen. The 70 frames after each click give a pop-up time to open or close
    // before the next click or the caller's checks.
    void TypeName(const std::string& name) {
        ClickPath("Canvas/Menu/Players");
        Frames(70);
        ClickPath("Canvas/PlayersPopUp/add");
        Frames(70);
        Type(name);
        ClickPath("Canvas/EnterNamePopUp/ok");
        Frames(70);
    }
    // Asks for the scene and then runs frames until it is there, so callers can look up its nodes
    // straight away.
    void ToTheCastle() {
        GlobalObject::instance->ChangeScene("CastleScreen");
        UntilScene("CastleScreen");
    }
};

TEST(DebugMode, NoPanelAndNoKeysWithoutTheCode) {
    DebugRun s;
    s.TypeName("W5T2N9M");  // one letter short: an ordinary name
    EXPECT_FALSE(Constants::isCheatsOn);
    s.ToTheCastle();
    EXPECT_EQ(s.Find("Canvas/CheatsPanel"), nullptr);
    const int cash = s.Current().cash;
    // These are the keys that open the panel and give gold once the cheats are on. Unchanged cash
    // shows that the second did nothing here.
    s.Key(Key::F2);
    s.Key(Key::F3);
    EXPECT_EQ(s.Current().cash, cash);
}

TEST(DebugMode, TheCodeAsALowerCaseNameWithALeadingBlankOpensThePanel) {
    DebugRun s;
    // Taken before typing, to show below that the code is not kept as a new player.
    const size_t players = s.players->profiles.size();
    s.TypeName(" w5t2n9mb");
    EXPECT_TRUE(Constants::isCheatsOn);
    s.UntilScene("TitleScreen");
    EXPECT_EQ(s.players->profiles.size(), players);
    s.ToTheCastle();
    ASSERT_NE(CheatsPanel::instance, nullptr);
    CheatsPanel& panel = *CheatsPanel::instance;
    // The panel is attached to the scene as soon as the cheats are on, but it stays hidden until
    // its key is pressed.
    EXPECT_EQ(panel.state, PopUpState::HIDDEN);

    const int cash = s.Current().cash;
    s.Key(Key::F3);  // a debug key with the panel closed
    EXPECT_EQ(s.Current().cash, cash + Cheats::kGold);
    s.Key(Key::F2);
    s.Frames(70);
    ASSERT_TRUE(panel.isWorking());
    const int emeralds = s.Current().CountEmeralds();
    s.ClickPath("Canvas/CheatsPanel/Emeralds");
    EXPECT_EQ(s.Current().CountEmeralds(), emeralds + Cheats::kEmeralds);
    // The status line is filled with two numbers: the emeralds just given, then the player's new
    // total.
    EXPECT_EQ(panel.status->text, FormatText(UiHooks::Text("CheatEmeraldsDone"),
                                             {std::to_string(Cheats::kEmeralds),
                                              std::to_string(s.Current().CountEmeralds())}));
    s.Key(Key::ESCAPE);
    s.Frames(70);
    EXPECT_EQ(panel.state, PopUpState::HIDDEN);
    EXPECT_EQ(s.SceneName(), "CastleScreen") << "Escape closed the panel first";
}

// --- Winning a level now ------------------------------------------------------------------

// A row of outlines, each one overlapping the one before it and no other.
std::vector<CardOutline> Row(const std::vector<bool>& pieces) {
    std::vector<CardOutline> out;
    for (size_t i = 0; i < pieces.size(); ++i) {
        CardOutline o;
        // Cards are 1.0 wide and 0.6 apart, so neighbours share a strip of 0.4, while cards two
        // places apart are 1.2 from each other and leave a gap of 0.2.
        o.m = Affine2::Translate(static_cast<float>(i) * 0.6f, 0);
        o.size = {1.0f, 1.4f};
        o.isPiece = pieces[i];
        out.push_back(o);
    }
    return out;
}

TEST(DebugWinPlan, TakesCardsFromTheTopAndCountsThePiecesTheyUncover) {
    // Cards stacked left to right, a coin under the third card.
    const auto cards = Row({false, true, false, false, false, false});
    // An empty list means nothing taken. All six outlines count, the coin too, because card 2
    // still lies on it.
    EXPECT_EQ(DebugWin::ObjectsLeft(cards, {}), 6) << "the coin is covered";
    const struct {
        int left;
        std::vector<size_t> taken;
    } cases[] = {
        {6, {}},
        {5, {5}},
        {3, {3, 4, 5}},
        // Taking card 2 would uncover the coin and leave one: the bottom card goes instead.
        {2, {0, 3, 4, 5}},
        {1, {2, 3, 4, 5}},
        {0, {0, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        const auto plan = DebugWin::PlanClearing(cards, c.left);
        // A plan is a list of card indices in rising order. For 1 left it takes 2, 3, 4 and 5:
        // that uncovers the coin, which leaves by itself, and only card 0 stays.
        EXPECT_EQ(plan, c.taken) << c.left;
        // Turns the plan into one flag per card, the form ObjectsLeft takes, so that the count is
        // worked out again from the plan and not just compared with the table.
        std::vector<bool> taken(cards.size(), false);
        for (size_t i : plan) taken[i] = true;
        EXPECT_EQ(DebugWin::ObjectsLeft(cards, taken), c.left) << c.left;
    }
    // More than the board holds cannot stay.
    EXPECT_TRUE(DebugWin::PlanClearing(cards, 9).empty());
}

// Starts directly in the main game with the cheats switched on by flag, without typing the code.
// The flag is set before the scene loads. The constructor waits at most 600 frames and reports
// nothing if the level is not ready, so tests that depend on it check isInPlay() themselves.
struct LevelRun : test::GameScreens {
    explicit LevelRun(int w = 800, int h = 600, const std::string& language = "en")
        : GameScreens(w, h, language) {
        Constants::isCheatsOn = true;
        ConnectDebugTools(*engine);
        Load("MainGame");
        for (int i = 0; i < 600 && !isInPlay(); ++i) Frames(1);
    }
    // The flag is static and outlives the run, so it is cleared here for whatever test comes next.
    ~LevelRun() { Constants::isCheatsOn = false; }
    // The normal state alone is not enough: cards or pieces may still be in flight, and counts
    // taken then would change a moment later.
    static bool isInPlay() {
        const GameLogic* g = GameLogic::instance;
        return g && g->state == GameState::NORMAL && !g->isAnyCardFlying() &&
               g->effects.flyingPieces == 0;
    }
    // Runs frames until the summary is up. After 900 frames it gives up and returns false, so a
    // win that never ends fails the test instead of hanging it.
    bool UntilSummary() {
        for (int i = 0; i < 900; ++i) {
            if (Summary::instance && Summary::instance->isWorking()) return true;
            Frames(1);
        }
        return false;
    }
    Profile& player() { return *ProfileManager::profile; }
};

// The win goes through the game's own end: the stars stored, the summary's stars and the
// card gold paid for the cards taken, the next level unlocked, and a save that loads.
TEST(DebugMode, WinningALevelNowGivesWhatARealWinWithThoseStarsGives) {
    // Each star count gets a new run, which is torn down before the next one starts. The trace
    // adds the star count to any failure message.
    for (int stars : {3, 2, 1, 0}) {
        SCOPED_TRACE(stars);
        LevelRun run;
        ASSERT_TRUE(LevelRun::isInPlay());
        ASSERT_NE(CheatsPanel::instance, nullptr);
        CheatsPanel& panel = *CheatsPanel::instance;
        ASSERT_TRUE(panel.winLevel) << "the main game's panel wins";
        GameLogic& g = *GameLogic::instance;
        const int onBoard = g.CardsLeftOnBoard();
        // A win without stars has to leave more cards than one star allows, so the board must
        // start with more than that.
        ASSERT_GT(onBoard, g.MaxCardsFor1Stars) << "level 1 has cards enough for every case";
        const int cash = run.player().cash;
        const int emeralds = run.player().CountEmeralds();
        // Noted before the win, so the lookups below stay on the level that was played even if the
        // win moves the current level on.
        const int level = run.player().currStandardLevel;
        // The star counts also cover the ways to ask for a win: three stars by key with the panel
        // closed, two by a digit key in the open panel, one and none by clicking its buttons.
        if (stars == 3) {
            run.Key(Key::F9);  // with nothing open
        } else {
            run.Key(Key::F2);
            run.Frames(70);
            ASSERT_TRUE(panel.isWorking());
            if (stars == 2)
                run.Key(Key::DIGIT2);
            else
                run.Click(run.ScreenOf(
                    *run.root().Find("Canvas/CheatsPanel/Win" + std::to_string(stars))));
            EXPECT_EQ(panel.status->text,
                      FormatText(UiHooks::Text("CheatWinDone"), {std::to_string(stars)}));
        }
        ASSERT_TRUE(run.UntilSummary());
        EXPECT_EQ(panel.state, PopUpState::HIDDEN) << "the panel made way for the summary";
        Summary& summary = *Summary::instance;
        EXPECT_EQ(summary.shownStars(), stars);
        EXPECT_EQ(g.CountStars(), stars);
        EXPECT_EQ(g.isVictory, stars == 3) << "only a cleared board is the perfect win";
        ASSERT_TRUE(summary.level);
        // What left the board must show up as cards played, with room for two objects that did not
        // count. With 30 at the start and 10 left, at least 18 are needed.
        EXPECT_GE(summary.level->cardsPlayed, onBoard - g.CardsLeftOnBoard() - 2);
        EXPECT_EQ(summary.cardGold(), Summary::CountCardsEarnedCash(*summary.level));
        EXPECT_GT(summary.cardGold(), 0);
        // A lower bound only, as the player may gain other gold besides the card gold.
        EXPECT_GE(run.player().cash, cash + summary.cardGold());
        EXPECT_EQ(run.player().CountEmeralds(), emeralds) << "level 1 holds no emeralds";
        const ProfileLevel* won = run.player().GetProfileLevel(level, ProfileFlow::STANDARD);
        ASSERT_NE(won, nullptr);
        EXPECT_TRUE(won->isPlayed);
        EXPECT_EQ(won->stars, stars);
        const ProfileLevel* next = run.player().GetProfileLevel(level + 1, ProfileFlow::STANDARD);
        ASSERT_NE(next, nullptr);
        EXPECT_TRUE(next->isUnlocked);

        // Saving must succeed with the win in the profile; the encode and decode below then show
        // that the stars survive the format.
        ASSERT_TRUE(run.players->Save());
        Profile back;
        ASSERT_TRUE(serial::Decode(serial::Encode(run.player()), back));
        const ProfileLevel* saved = back.GetProfileLevel(level, ProfileFlow::STANDARD);
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->stars, stars);
    }
}

// The relaxed mode counts its stars by redeals: the win clears the board after as many
// redeals as that many stars allow.
TEST(DebugMode, ARelaxedWinCountsTheRedealsOfItsStars) {
    LevelRun run;
    // The mode is changed after the level has loaded but before the win begins, so the win is
    // planned by the relaxed rules.
    run.player().gameMode = ProfileGameMode::RELAXED;
    GameLogic& g = *GameLogic::instance;
    ASSERT_EQ(DebugWin::Begin(g, 1).outcome, WinNowResult::Outcome::WON);
    // The first win is still running, as no frame has passed since it began, so a second request
    // is turned down and the star count stays at the first one's.
    EXPECT_EQ(DebugWin::Begin(g, 2).outcome, WinNowResult::Outcome::NOT_NOW) << "one win at a time";
    ASSERT_TRUE(run.UntilSummary());
    EXPECT_EQ(g.CardsLeftOnBoard(), 0);
    EXPECT_EQ(g.level->redeals, 2);
    EXPECT_EQ(Summary::instance->shownStars(), 1);
}

TEST(DebugMode, NoWinWhileTheLevelIsNotInPlayOrWithTooFewCards) {
    LevelRun run;
    GameLogic& g = *GameLogic::instance;
    // Too few cards for no star at all: the board holds no more than one star's worth.
    const int left = g.MaxCardsFor1Stars;
    // A copy of the list, so freeing cards inside the loop cannot disturb the walk over it.
    std::vector<Card*> cards = g.board->boardCards;
    // Walks from the last card down to index 0 and stops as soon as the count reaches the limit.
    // Testing i before lowering it keeps the unsigned index from wrapping round.
    for (size_t i = cards.size(); i-- > 0 && g.CardsLeftOnBoard() > left;) {
        // Resource pieces are not freed by hand; they leave the board once nothing covers them.
        if (cards[i]->isResource()) continue;
        cards[i]->Free();
        cards[i]->node().SetActive(false);
    }
    // The cards were removed behind the board's back, so it has to work out again what is now
    // uncovered.
    g.board->CheckCover(false);
    run.Frames(200);  // pieces uncovered fly to their counters
    const WinNowResult r = DebugWin::Begin(g, 0);
    EXPECT_EQ(r.outcome, WinNowResult::Outcome::TOO_FEW_CARDS);
    // A refused win must leave the level playable, in the state it was in.
    EXPECT_EQ(g.state, GameState::NORMAL);

    // Three stars would not fail for lack of cards, so the refusal here comes from the state
    // alone.
    g.SetState(GameState::WAIT_TIME, 1.f);
    EXPECT_EQ(DebugWin::Begin(g, 3).outcome, WinNowResult::Outcome::NOT_NOW);
    // Neither refused request may leave a node behind that would carry on with a win.
    EXPECT_EQ(g.node().Child("DebugWin"), nullptr);
}

// On a level, the gold counter and the wild-card row show a cheat's change at once.
TEST(DebugMode, TheLevelShowsNewGoldAndAFilledWildCardRowAtOnce) {
    LevelRun run;
    MainGameUI* ui = GameLogic::instance->ui;
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->wildCards, nullptr);
    ASSERT_NE(ui->coinsLabel, nullptr);
    run.Key(Key::F3);
    // Read right after the key, without waiting for a scene change: the label must already match
    // the profile.
    EXPECT_EQ(ui->coinsLabel->text()->text, std::to_string(run.player().cash));
    run.Key(Key::F6);
    EXPECT_EQ(static_cast<int>(ui->wildCards->shown().size()), Constants::maxWildCards);
}

// The map shows the unlocked levels and the new gold at once, not on its next opening.
TEST(DebugMode, TheMapShowsUnlockedLevelsAndGoldAtOnce) {
    // Uses the plain screens and not LevelRun, which would load the main game, so the flag is set
    // and cleared by hand here.
    test::GameScreens run(800, 600, "en");
    Constants::isCheatsOn = true;
    ConnectDebugTools(*run.engine);
    run.Load("MapScreen");
    MapManager* map = MapManager::instance;
    ASSERT_NE(map, nullptr);
    ASSERT_NE(CheatsPanel::instance, nullptr);
    MapLevel* far = map->FindLevel(150);
    ASSERT_NE(far, nullptr);
    // Checked before the cheat, or an already open level would let the later check pass without
    // proving anything.
    EXPECT_EQ(far->look(), MapLevel::Look::LOCKED);
    run.Key(Key::F5);
    EXPECT_EQ(far->look(), MapLevel::Look::OPEN);
    run.Key(Key::F3);
    ASSERT_NE(map->cashLabel, nullptr);
    EXPECT_EQ(map->cashLabel->text()->text, std::to_string(ProfileManager::profile->cash));
    Constants::isCheatsOn = false;
}

// The screen the panel lies on shows a cheat's change at once.
TEST(DebugMode, TheCastleScreenShowsACheatsEmeraldsAtOnce) {
    DebugRun s;
    s.TypeName(" w5t2n9mb");
    s.UntilScene("TitleScreen");
    s.ToTheCastle();
    ASSERT_NE(CheatsPanel::instance, nullptr);
    ASSERT_NE(CastleManager::instance, nullptr);
    Node* label = CastleManager::instance->emeraldsLabel;
    ASSERT_NE(label, nullptr);
    // The label was found before the key is pressed, so the change has to reach the very node
    // already on screen.
    s.Key(Key::F4);
    EXPECT_EQ(label->text()->text, std::to_string(s.Current().CountEmeralds()));
}

TEST(DebugMode, ThePanelAtTwoSizes) {
    for (const auto& [w, h] : {std::pair{800, 600}, std::pair{1920, 1080}}) {
        CampaignScreens s(w, h, true);
        Profile p = Player();
        s.WriteProfiles({p}, 0);
        Constants::isCheatsOn = true;
        s.Run("CastleScreen");
        // This run does not connect the debug tools, so the panel is attached to the scene's root
        // by hand.
        ASSERT_NE(CheatsPanel::AttachTo(s.engine->scene()->root()), nullptr);
        s.Key(Key::F2);
        s.Frames(70);
        // Clicking the button gives the picture a status line as well as the buttons.
        s.ClickPath("Canvas/CheatsPanel/Gold");
        // The repaint is asked for first and one frame is run to carry it out, so the picture
        // shows the current state.
        s.engine->ForceRepaint();
        s.Frames(1);
        ASSERT_TRUE(s.backend.SaveScreenshot(Shot("cheats", w, h)));
        s.Stop();
    }
}

// On a level the panel offers the win; after it, the level's own summary.
TEST(DebugMode, TheMainGamesPanelAndAWinAtTwoSizes) {
    for (const auto& [w, h, lang] : {std::tuple{800, 600, "pl"}, std::tuple{1920, 1080, "en"}}) {
        LevelRun run(w, h, lang);
        ASSERT_TRUE(LevelRun::isInPlay());
        run.Key(Key::F2);
        run.Frames(70);
        ASSERT_TRUE(CheatsPanel::instance->isWorking());
        run.Key(Key::F3);  // a status line to see
        run.engine->ForceRepaint();
        run.Frames(1);
        ASSERT_TRUE(run.Save(Shot(std::string("cheats_main_game_") + lang, w, h)));
        // The panel is still open, so the digit asks for a win with two stars.
        run.Key(Key::DIGIT2);
        ASSERT_TRUE(run.UntilSummary());
        run.Frames(240);  // the stars fly in
        run.engine->ForceRepaint();
        run.Frames(1);
        ASSERT_TRUE(run.Save(Shot(std::string("cheats_won_") + lang, w, h)));
    }
}

}  // namespace
}  // namespace ks
