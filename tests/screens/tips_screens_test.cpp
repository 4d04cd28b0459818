// The tutorial tips on the real screens: which tip comes first when two could, a tip cut
// short, the stock tip, the record of what was shown, a click while a tip fades in, the map
// holding its tips while it scrolls, the castle's arrow at a part the player can buy, and the
// bot playing through tips as before. The pictures are saved for looking at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <tuple>

#include "castles/screen/castle_buy_panel.h"
#include "castles/screen/castle_manager.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "features/tutorial_manager.h"
#include "game_screens.h"
#include "maingame/board.h"
#include "maingame/card.h"
#include "maingame/deck.h"
#include "maingame/game_logic.h"
#include "maingame/main_game_bot.h"
#include "maingame/main_game_profile.h"
#include "maingame/player_actions.h"
#include "map/map_manager.h"
#include "map/map_scroll.h"
#include "profile/settings_pop_up.h"
#include "ui/tick_box.h"

namespace ks {
namespace {

std::string Shot(const std::string& name) {
    const auto dir = std::filesystem::path(KS_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    return (dir / (name + ".png")).string();
}

// A player on a standard level who has seen every tip but those listed.
void Prepare(test::GameScreens& run, int level, std::set<int> unseen,
             ProfileGameMode mode = ProfileGameMode::NORMAL) {
    run.tipsSeen = false;
    Profile& p = *ProfileManager::profile;
    p.flowType = ProfileFlow::STANDARD;
    p.StartNewGame();
    p.currStandardScreen = ProfileScreen::MAP_SCREEN;  // a game under way: Load keeps it
    p.currStandardLevel = level;
    p.gameMode = mode;
    for (const TutorialTipDef& t : TutorialManager::LoadTable(run.resources))
        if (!unseen.count(t.tipId)) p.AddShowedTip(t.tipId);
}

TutorialManager& Tips() {
    return *TutorialManager::instance;
}

// Frames until the test holds, at most `limit`.
template <class F>
bool Until(test::GameScreens& run, F holds, int limit = 900) {
    for (int i = 0; i < limit && !holds(); ++i) run.Frames(1);
    return holds();
}

bool UntilTip(test::GameScreens& run, int id) {
    return Until(run, [&] { return TutorialManager::instance && Tips().currTipId() == id; });
}

bool UntilWaiting(test::GameScreens& run) {
    return Until(run, [] { return TutorialManager::instance && Tips().isWaitingForPlayer(); });
}

// A click on the text box, then frames until the tip has gone (another may follow).
bool ClickAway(test::GameScreens& run) {
    const int id = Tips().currTipId();
    run.Click(run.ScreenOf(*Tips().displayer.node));
    return Until(
        run, [id] { return Tips().currTipId() != id; }, 120);
}

int Count(const Profile& p, int id) {
    return static_cast<int>(std::count(p.tipsShowed.begin(), p.tipsShowed.end(), id));
}

TEST(Tips, TwoAtOnceShowTheEarlierFirstAndTheOtherAfterIt) {
    test::GameScreens run(1280, 720, "en");
    // Tip 1 (the play rule) and tip 22 (the timed mode) both hold from the first frame.
    Prepare(run, 1, {1, 22}, ProfileGameMode::TIMED);
    run.Load("MainGame");
    ASSERT_TRUE(UntilTip(run, 1)) << Tips().currTipId();
    const Profile& p = *ProfileManager::profile;
    EXPECT_EQ(Count(p, 1), 1) << "recorded as soon as chosen";
    EXPECT_EQ(Count(p, 22), 0) << "the later one waits";
    EXPECT_FALSE(Tips().isWaitingForPlayer()) << "its delay runs first";
    EXPECT_FALSE(Tips().displayer.node->isActiveSelf());
    ASSERT_TRUE(UntilWaiting(run));
    EXPECT_EQ(Tips().displayer.text->text, TextManager::GetText("Tip1"));
    // While it shows the game waits: no card, no stock, and the move timer stands still.
    GameLogic& g = *GameLogic::instance;
    const int seconds = g.timerSeconds;
    run.Frames(150);
    EXPECT_EQ(g.timerSeconds, seconds) << "the move timer waits for the tip";
    EXPECT_FALSE(PlayerActions::Perform(PlayerAction::TurnStock()));
    ASSERT_TRUE(ClickAway(run));
    ASSERT_TRUE(UntilTip(run, 22)) << "the other follows";
    EXPECT_EQ(Count(p, 22), 1);
    ASSERT_TRUE(UntilWaiting(run));
    ASSERT_TRUE(ClickAway(run));
    run.Frames(120);
    EXPECT_FALSE(Tips().isTutorialNow()) << "nothing else is left to show";
    EXPECT_TRUE(PlayerActions::Perform(PlayerAction::TurnStock()));
}

TEST(Tips, ATipCutShortIsNotShownAgain) {
    test::GameScreens run(1280, 720, "en");
    Prepare(run, 1, {1, 2});
    run.Load("MainGame");
    ASSERT_TRUE(UntilWaiting(run));
    ASSERT_EQ(Tips().currTipId(), 1);
    // Switched off in the settings while it shows: it goes at once, arrows too.
    SettingsPopUp& settings = *SettingsPopUp::instance;
    ASSERT_TRUE(run.Open(settings));
    run.Click(run.ScreenOf(settings.tutorialTick->node()));
    EXPECT_FALSE(GlobalObject::instance->isTutorial);
    EXPECT_FALSE(Tips().isTutorialNow()) << "dropped as the switch went off";
    EXPECT_TRUE(Tips().arrows.empty());
    run.Click(run.ScreenOf(settings.tutorialTick->node()));
    EXPECT_TRUE(GlobalObject::instance->isTutorial);
    run.Close(settings);
    // On again: the next tip comes (tip 2 follows tip 1), never tip 1 again.
    ASSERT_TRUE(UntilTip(run, 2));
    ASSERT_TRUE(UntilWaiting(run));
    ASSERT_TRUE(ClickAway(run));
    run.Frames(300);
    EXPECT_EQ(Count(*ProfileManager::profile, 1), 1);
    EXPECT_NE(Tips().currTipId(), 1);
}

TEST(Tips, TheStockTipLetsTheStockBePressedAndEndsWithIt) {
    test::GameScreens run(1280, 720, "en");
    Prepare(run, 3, {4});
    run.Load("MainGame");
    ASSERT_TRUE(Until(run, [] { return GameLogic::instance->state == GameState::NORMAL; }));
    run.Frames(10);
    // Turn the stock until no board card fits, with tips off meanwhile.
    GlobalObject::instance->isTutorial = false;
    for (int i = 0; i < 40 && !Board::instance->GetPlayableCards().empty(); ++i) {
        ASSERT_TRUE(PlayerActions::Perform(PlayerAction::TurnStock()));
        run.Frames(30);
    }
    ASSERT_TRUE(Board::instance->GetPlayableCards().empty());
    GlobalObject::instance->isTutorial = true;
    ASSERT_TRUE(UntilTip(run, 4));
    ASSERT_TRUE(UntilWaiting(run));
    ASSERT_EQ(Tips().arrows.size(), 1u);
    const Node& arrow = *Tips().arrows[0].point;
    EXPECT_TRUE(arrow.sprite()->visible) << "it points at the stock's next card";
    // Beside it, clear of the combo panel that stands above the stock.
    const Vec3 card = Deck::instance->GetLastCard()->node().WorldPosition();
    EXPECT_GT(arrow.WorldPosition().x, card.x);
    EXPECT_NEAR(arrow.WorldPosition().y, card.y, 0.01f);
    EXPECT_TRUE(Tips().isTutorialNow());
    EXPECT_FALSE(Tips().isTutorialNotAllowingToPlayDeckCard());
    ASSERT_TRUE(run.Save(Shot("tip_stock_1280x720")));
    // A card press waits; the stock does not, and it ends the tip.
    CardList open = Board::instance->GetUncoveredCards();
    ASSERT_FALSE(open.empty());
    EXPECT_FALSE(PlayerActions::Perform(PlayerAction::PressCard(PlayerActions::IndexOf(*open[0]))));
    const size_t stock = Deck::instance->deckCards.size();
    EXPECT_TRUE(PlayerActions::Perform(PlayerAction::TurnStock()));
    EXPECT_EQ(Deck::instance->deckCards.size(), stock - 1);
    EXPECT_FALSE(Tips().isWaitingForPlayer()) << "hiding";
    EXPECT_TRUE(Until(
        run, [] { return !Tips().isTutorialNow(); }, 60));
}

TEST(Tips, OtherTipsKeepTheStockShut) {
    test::GameScreens run(1280, 720, "en");
    Prepare(run, 1, {1});
    run.Load("MainGame");
    ASSERT_TRUE(UntilTip(run, 1));
    EXPECT_TRUE(Tips().isTutorialNotAllowingToPlayDeckCard());
    EXPECT_FALSE(PlayerActions::Perform(PlayerAction::TurnStock())) << "during the delay";
    ASSERT_TRUE(UntilWaiting(run));
    EXPECT_FALSE(PlayerActions::Perform(PlayerAction::TurnStock())) << "while it shows";
}

TEST(Tips, TheWildCardTipPointsAtTheRowAndEndsWhenItIsPressed) {
    test::GameScreens run(1280, 720, "en");
    Prepare(run, 1, {19});
    for (int v : {2, 6, 10}) ProfileManager::profile->wildCards.push_back(v);
    run.Load("MainGame");
    ASSERT_TRUE(UntilTip(run, 19)) << "a held wild card fits an open card";
    ASSERT_TRUE(Until(run, [] { return Tips().displayer.isWorking; }));
    run.Frames(2);
    ASSERT_EQ(Tips().arrows.size(), 1u);
    const Node* held = run.root().FindDeep("HeldWildCard");
    ASSERT_NE(held, nullptr);
    const Vec3 arrow = Tips().arrows[0].point->WorldPosition();
    EXPECT_TRUE(Tips().arrows[0].point->sprite()->visible);
    EXPECT_GT(arrow.y, held->WorldPosition().y) << "above the row's first card";
    EXPECT_LT(std::abs(arrow.x - held->WorldPosition().x), 0.6f);
    // Pressed while the text still fades in, when a click elsewhere would not count.
    ASSERT_LT(Tips().displayer.alpha.value, 0.5f);
    const size_t before = ProfileManager::profile->wildCards.size();
    run.Click(run.ScreenOf(*held));
    EXPECT_FALSE(Tips().isWaitingForPlayer());
    EXPECT_TRUE(Until(
        run, [] { return !Tips().isTutorialNow(); }, 60))
        << "the press ends it";
    EXPECT_EQ(ProfileManager::profile->wildCards.size(), before) << "and plays nothing yet";
}

TEST(Tips, TipShowedWaitsForTheTipItNames) {
    test::GameScreens run(1280, 720, "en");
    // Tip 2 asks for tip 1 shown; tip 24 (level 6 is past 5) for nothing but comes later.
    Prepare(run, 6, {2, 1});
    run.Load("MainGame");
    ASSERT_TRUE(UntilTip(run, 1)) << "tip 2 is not eligible before tip 1 was chosen";
    const Profile& p = *ProfileManager::profile;
    EXPECT_TRUE(p.isTipShowed(1));
    EXPECT_FALSE(p.isTipShowed(2));
    const TutorialTipDef* two = nullptr;
    for (const TutorialTipDef& t : Tips().tips)
        if (t.tipId == 2) two = &t;
    ASSERT_NE(two, nullptr);
    EXPECT_TRUE(Tips().isTipToBeShowed(*two)) << "eligible from the moment tip 1 was chosen";
    ASSERT_TRUE(UntilWaiting(run));
    ASSERT_TRUE(ClickAway(run));
    ASSERT_TRUE(UntilTip(run, 2));
}

TEST(Tips, AClickWhileTheTextFadesInDoesNotHideIt) {
    test::GameScreens run(1280, 720, "en");
    Prepare(run, 1, {1});
    run.Load("MainGame");
    ASSERT_TRUE(UntilTip(run, 1));
    ASSERT_TRUE(Until(run, [] { return Tips().displayer.isWorking; }));
    EXPECT_LT(Tips().displayer.alpha.value, 0.5f);
    run.Click(run.ScreenOf(*Tips().displayer.node));  // four frames: still fading in
    EXPECT_TRUE(Tips().isTutorialNow());
    ASSERT_TRUE(UntilWaiting(run)) << "the click did not start hiding it";
    EXPECT_FLOAT_EQ(Tips().displayer.alpha.value, 1.f);
    run.Frames(30);
    EXPECT_TRUE(Tips().isWaitingForPlayer()) << "it waits for the player";
    // Enter ends it too, as a click does.
    run.Key(Key::ENTER);
    EXPECT_TRUE(Until(
        run, [] { return !Tips().isTutorialNow(); }, 60));
}

TEST(Tips, ArrowsAndLightersOnABushLevel) {
    for (const auto& [lang, w, h] :
         {std::tuple{"en", 800, 600}, std::tuple{"en", 1920, 1080}, std::tuple{"pl", 1280, 720}}) {
        test::GameScreens run(w, h, lang);
        Prepare(run, 11, {11});
        run.Load("MainGame");
        ASSERT_TRUE(UntilTip(run, 11));
        ASSERT_TRUE(UntilWaiting(run));
        TutorialManager& m = Tips();
        ASSERT_EQ(m.arrows.size(), 1u);
        const Card* sickle = Board::instance->GetSickleCard();
        ASSERT_NE(sickle, nullptr);
        const Vec3 at = m.arrows[0].point->WorldPosition(), card = sickle->node().WorldPosition();
        EXPECT_NEAR(at.x, card.x, 0.01f) << "above the sickle";
        EXPECT_GT(at.y, card.y);
        ASSERT_EQ(m.lighters.size(), 1u);
        EXPECT_GE(m.lighters[0].cards.size(), 2u) << "every bushed card, face and back";
        // The box stands where it hides the sickle not at all and the bushes least.
        const Vec3 box = m.displayer.node->WorldPosition();
        auto underBox = [&](const TipTarget& t) {
            return std::abs(t.at.x - box.x) < t.half.x + TutorialManager::kBoxWidth / 2 &&
                   std::abs(t.at.y - box.y) < t.half.y + TutorialManager::kBoxHeight / 2;
        };
        EXPECT_FALSE(underBox(TipTargetOf(sickle->node()))) << lang << " " << w;
        EXPECT_FALSE(underBox(TipTargetOf(*m.arrows[0].point))) << "nor its arrow " << w;
        int hidden = 0;
        for (const NodeRef& bush : m.lighters[0].cards)
            hidden += underBox(TipTargetOf(*bush.get()));
        // At the tip's own height it would hide two thirds of them.
        EXPECT_LE(hidden * 3, static_cast<int>(m.lighters[0].cards.size())) << lang << " " << w;
        // The bushes blink three times (red channel 1 - value), then their colour is back.
        const Sprite& bushed = *m.lighters[0].cards[0]->sprite();
        ASSERT_TRUE(Until(
            run, [&] { return bushed.color.r < 0.05f; }, 60));
        EXPECT_LT(bushed.color.g, 0.6f);
        run.Save(Shot(std::string("tip_arrow_lighted_") + lang + "_" + std::to_string(w) + "x" +
                      std::to_string(h)));
        ASSERT_TRUE(Until(
            run, [&] { return !m.lighters[0].active; }, 300));
        EXPECT_FLOAT_EQ(bushed.color.r, 1.f);
        EXPECT_FLOAT_EQ(bushed.color.g, 1.f);
        EXPECT_TRUE(m.isWaitingForPlayer()) << "the text stays after the blinking";
    }
}

// On level 12 at 800x600 the sickle stands at the window's top, its arrow below it, and every
// height of the box hides something: it hides a bush rather than the arrow it speaks of.
TEST(Tips, TheBoxHidesALightedCardRatherThanTheArrow) {
    test::GameScreens run(800, 600, "en");
    Prepare(run, 12, {11});
    run.Load("MainGame");
    ASSERT_TRUE(UntilTip(run, 11));
    ASSERT_TRUE(UntilWaiting(run));
    TutorialManager& m = Tips();
    ASSERT_EQ(m.arrows.size(), 1u);
    const Vec3 box = m.displayer.node->WorldPosition();
    auto underBox = [&](const TipTarget& t) {
        return std::abs(t.at.x - box.x) < t.half.x + TutorialManager::kBoxWidth / 2 &&
               std::abs(t.at.y - box.y) < t.half.y + TutorialManager::kBoxHeight / 2 + 0.3f;
    };
    EXPECT_FALSE(underBox(TipTargetOf(*m.arrows[0].point)));
    EXPECT_FALSE(underBox(TipTargetOf(Board::instance->GetSickleCard()->node())));
}

// The emerald tip's arrow is authored to stand below the counter, which sits on the window's
// bottom edge: there it would be cut off, so it turns and points down from above.
TEST(Tips, AnArrowThatWouldLeaveTheWindowStandsOnTheOtherSide) {
    for (const auto& [w, h] : {std::pair{800, 600}, std::pair{1920, 1080}}) {
        test::GameScreens run(w, h, "en");
        Prepare(run, 12, {23});
        run.Load("MainGame");
        ASSERT_TRUE(UntilTip(run, 23));
        ASSERT_TRUE(UntilWaiting(run));
        TutorialManager& m = Tips();
        ASSERT_EQ(m.arrows.size(), 1u);
        const Sprite& arrow = *m.arrows[0].point->sprite();
        ASSERT_TRUE(arrow.visible);
        const Camera& cam = Engine::Get().camera();
        const Vec3 at = m.arrows[0].point->WorldPosition();
        const float half = arrow.size.y / 2;
        EXPECT_LE(std::abs(at.x - cam.position.x) + half, cam.width() / 2) << w;
        EXPECT_LE(std::abs(at.y - cam.position.y) + half, cam.height / 2) << w;
        EXPECT_FLOAT_EQ(m.arrows[0].node->transform.rotation, 0) << "pointing down";
    }
}

// The play rule's tip keeps off the cards that can be taken next, so the player sees what it
// is about while reading it.
TEST(Tips, TheBoxKeepsOffTheCardsInPlay) {
    for (const auto& [w, h] : {std::pair{800, 600}, std::pair{1280, 720}}) {
        test::GameScreens run(w, h, "en");
        Prepare(run, 1, {1});
        run.Load("MainGame");
        ASSERT_TRUE(UntilTip(run, 1));
        ASSERT_TRUE(UntilWaiting(run));
        const Vec3 box = Tips().displayer.node->WorldPosition();
        for (const Card* c : Board::instance->GetUncoveredCards()) {
            const TipTarget t = TipTargetOf(c->node(), c->OutlineSize());
            EXPECT_FALSE(std::abs(t.at.x - box.x) < t.half.x + TutorialManager::kBoxWidth / 2 &&
                         std::abs(t.at.y - box.y) < t.half.y + TutorialManager::kBoxHeight / 2)
                << w << "x" << h << ": card " << c->seq << " under the box";
        }
    }
}

TEST(Tips, NoTipIsChosenWhileTheMapScrolls) {
    test::GameScreens run(1280, 720, "en");
    run.tipsSeen = false;
    Profile& p = *ProfileManager::profile;
    p.flowType = ProfileFlow::STANDARD;
    p.StartNewGame();  // a new player: the first opening scrolls across the map
    run.Load("MapScreen");
    MapManager& map = *MapManager::instance;
    int framesScrolling = 0;
    for (int i = 0; i < 1200; ++i) {
        const MapScroll& s = *map.mapScroller;
        const bool moving = s.isScrolling() || s.isOpeningScroll() || map.isLocked;
        if (!moving && i > 0) break;
        ++framesScrolling;
        EXPECT_FALSE(TutorialManager::instance && Tips().isTutorialNow()) << "frame " << i;
        run.Frames(1);
    }
    EXPECT_GT(framesScrolling, 30) << "the opening scroll ran";
    ASSERT_TRUE(UntilTip(run, 25));
    ASSERT_TRUE(UntilWaiting(run));
    EXPECT_TRUE(Tips().arrows[0].point->sprite()->visible) << "points at the current level";
    run.Save(Shot("tip_map_1280x720"));
    ASSERT_TRUE(ClickAway(run));
    // A scroll started with a tip eligible: it waits for the scroll's end.
    p.cash = 500;  // tip 27
    map.mapScroller->ScrollTo({3000, 540});
    run.Frames(1);
    ASSERT_TRUE(map.mapScroller->isScrolling());
    while (map.mapScroller->isScrolling()) {
        EXPECT_FALSE(Tips().isTutorialNow());
        run.Frames(1);
    }
    EXPECT_TRUE(UntilTip(run, 27));
}

TEST(Tips, TheCastleTipPointsAtAPartThePlayerCanBuy) {
    for (const auto& [lang, w, h] : {std::tuple{"en", 1280, 720}, std::tuple{"de", 800, 600}}) {
        test::GameScreens run(w, h, lang);
        run.tipsSeen = false;
        Profile& p = *ProfileManager::profile;
        p.flowType = ProfileFlow::STANDARD;
        p.StartNewGame();
        p.currStandardCastle = 1;
        for (int i = 1; i <= 40; ++i) p.AddEmerald(i * 100 + 1);
        run.Load("CastleScreen");
        ASSERT_TRUE(UntilTip(run, 28));
        ASSERT_TRUE(UntilWaiting(run));
        ASSERT_TRUE(ClickAway(run));
        ASSERT_TRUE(UntilTip(run, 29));
        ASSERT_TRUE(UntilWaiting(run));
        CastleButton* first = nullptr;
        for (CastleButton* b : CastleManager::instance->panel->buttons)
            if (!first && b && b->isAvailable()) first = b;
        ASSERT_NE(first, nullptr);
        const Vec3 at = Tips().arrows[0].point->WorldPosition();
        EXPECT_NEAR(at.x, first->icon->WorldPosition().x, 0.01f);
        EXPECT_GT(at.y, first->icon->WorldPosition().y);
        run.Save(Shot(std::string("tip_castle_") + lang + "_" + std::to_string(w) + "x" +
                      std::to_string(h)));
        ASSERT_TRUE(ClickAway(run));
    }
}

// The level bot meets the tips as a player would: reads each, clicks it away, and plays on
// to the same end; only the frames grow.
TEST(Tips, TheBotPlaysThroughTipsToTheSameEnd) {
    for (ProfileGameMode mode : {ProfileGameMode::NORMAL, ProfileGameMode::TIMED}) {
        std::string lines[2];
        uint64_t frames[2] = {0, 0};
        for (int withTips = 0; withTips < 2; ++withTips) {
            test::GameScreens run(800, 600, "en");
            Random::Shared().Seed(1001);
            MainGameBot::Options o;
            o.level = 1;
            o.mode = mode;
            o.seed = 1001;
            o.tips = withTips == 1;
            Profile p = MainGameBot::MakeProfile(o);
            EXPECT_EQ(p.tipsShowed.empty(), o.tips);
            MainGameProfile::SetOverride(&p);
            MainGameBot& bot =
                run.engine->persistent().AddChild("Bot").Add<MainGameBot>(*run.backend, o);
            run.engine->LoadScene("MainGame");
            for (int i = 0; i < 20000 && !bot.isDone(); ++i) run.Frames(1);
            BotResult r = bot.result();
            MainGameProfile::SetOverride(nullptr);
            EXPECT_TRUE(r.finished) << r.ToJson();
            if (o.tips) {
                EXPECT_GE(p.tipsShowed.size(), 2u) << "it met tips";
            }
            frames[withTips] = r.frames;
            r.frames = 0;
            lines[withTips] = r.ToJson();
            Engine::Get().Destroy(&bot.node());
        }
        EXPECT_EQ(lines[0], lines[1]);
        EXPECT_GT(frames[1], frames[0]) << "the tips waited for their clicks";
    }
}

}  // namespace
}  // namespace ks

namespace ks {
namespace {

// Every tip's text in every language stays between the box's heading and its last line, and
// within its sides, at the smallest window.
TEST(Tips, EveryTipTextFitsItsBoxInEveryLanguage) {
    for (const char* lang : {"en", "de", "fr", "es", "pl"}) {
        test::GameScreens run(800, 600, lang);
        run.Load("MainGame");
        TutorialManager& m = Tips();
        Text& text = *m.displayer.text;
        const Node& box = *m.displayer.node;
        const float top = box.Child("heading")->transform.localPosition.y - 0.65f * 0.62f;
        const Node& hint = *box.Child("hint");
        const float bottom = hint.transform.localPosition.y + hint.text()->size * 0.6f;
        const float at = box.Child("text")->transform.localPosition.y;
        float tallest = 0;
        for (const TutorialTipDef& t : TutorialManager::LoadTable(run.resources)) {
            text.text = TextManager::GetText(t.tipTextTag);
            const Vec2 size = run.engine->MeasureText(text, 1);
            tallest = std::max(tallest, size.y);
            EXPECT_LE(at + size.y / 2, top) << lang << " " << t.tipTextTag << ": " << text.text;
            EXPECT_GE(at - size.y / 2, bottom) << lang << " " << t.tipTextTag << ": " << text.text;
            EXPECT_LE(size.x, TutorialManager::kBoxWidth - 0.6f) << lang << " " << t.tipTextTag;
        }
        EXPECT_GT(tallest, 2.5f * text.size) << lang << ": the longest tips take three lines";
    }
}

}  // namespace
}  // namespace ks
